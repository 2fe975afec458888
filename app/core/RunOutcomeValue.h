#pragma once

#include "config/RadioConfiguration.h"
#include "files/ConfigurationDiff.h"
#include "radio/PortAddress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// How one download or upload with one radio ended, and everything the
// window, the command-line tool, the fleet table and JSON say about it. Every
// surface renders this value and nothing else, so they cannot disagree.

enum class RunKind { Download, Upload };

enum class RunEnding {
    Done, // download: the whole radio read; upload: written, read back and saved
    DoneWithErrors, // the same, with errors counted on the way
    Busy, // refused: a transfer with the radio is running
    Refused, // refused before the port was opened: values that cannot be sent
    Declined, // the FCC liability question (or the empty slots' one: see cause) was answered No,
              // the port never opened; or the writes shown were not confirmed, nothing written
    PortNotOpened, // the port could not be opened
    NoAnswer, // no radio answered the wake-up
    WentSilent, // the radio answered, then fell silent and did not wake again
    Stopped, // stopped by the user between two exchanges
    Disconnected, // the device went away during the run
    NotWritten, // upload: the radio was read but nothing was written (see cause)
    WritesRefused, // upload: the radio refused more than five writes; not saved
    ReadBackDiffers, // upload: the radio does not hold what was written; not saved
    Failed, // an error raised during the run ended it (see cause)
};

// A value the read-back found different from what was sent; both texts
// empty when it could not be read back at all.
struct ReadBackDifference {
    ReadBackDifference() = default;
    ReadBackDifference(QString fieldName, QString sentText, QString heldText, bool wasWritten = true)
        : field(std::move(fieldName))
        , sent(std::move(sentText))
        , held(std::move(heldText))
        , written(wasWritten)
    {
    }

    QString field;
    QString sent; // as the log shows it, secrets masked
    QString held;
    // False for a value the upload did not write: the radio changed it when
    // another was written, or another hand did since it was read.
    bool written = true;
};

// One thing that went wrong, with a stable code for scripts.
struct RunError {
    QString code;
    QString message;
};

struct RunOutcome {
    RunKind kind = RunKind::Download;
    RunEnding ending = RunEnding::Done;
    // What ended the run, for the endings that have a cause: the reason
    // nothing was written, the open failure, the wake-up's finding, the
    // raised error.
    QString cause;
    PortAddress port;
    qint32 baud = 0; // the cable rate of the run
    qint32 answeringBaud = 0; // another rate the radio answered at; 0 when none
    bool radioAnswered = false;
    int step = 0; // steps done when it ended
    int steps = 0; // steps planned
    int errors = 0; // errors counted
    QList<RunError> errorList;
    QStringList problems; // values that cannot be sent; a choice that failed
    QString fccFindings;
    // Download: what was read (whole only when ReadWhole()); upload: what
    // was, or was to be, sent.
    RadioConfiguration configuration;
    QString serialNumber; // the radio's, when it told it
    int writesPlanned = 0;
    QStringList written; // the writes sent, by field, in order
    bool saveSent = false;
    QString backupPath;
    bool readBackRan = false;
    int readBackChecked = 0;
    std::vector<ReadBackDifference> differences;
    // Values the upload did not write that the radio changed, written once
    // more after the first read-back, by label.
    QStringList rewritten;
    int announcedChannels = 0; // the channel count the radio reported, when above 200
    // Upload: the radio was read before the writes and compared with what
    // is sent; the changes (a: the radio's value, b: the new one) are what
    // was written, or for a dry run what would have been.
    bool changesKnown = false;
    QList<ConfigurationDifference> changes;
    bool dryRun = false;
    // Download: a file the run was to leave (the configuration file or the
    // listing) that could not be written, as messages show its path, and
    // why; empty when none failed. The radio was read all the same.
    QString unwrittenFile;
    QString unwrittenReason;

    bool Succeeded() const { return ending == RunEnding::Done; }
    // An upload that found the radio already holding what it sends.
    bool Unchanged() const { return kind == RunKind::Upload && changesKnown && changes.isEmpty(); }
    bool Stopped() const { return ending == RunEnding::Stopped; }
    // A download that read every step (whatever errors it counted).
    bool ReadWhole() const
    {
        return kind == RunKind::Download && (ending == RunEnding::Done || ending == RunEnding::DoneWithErrors);
    }
    // A download that read the whole radio but could not leave a file.
    bool FileNotWritten() const { return ReadWhole() && !unwrittenFile.isEmpty(); }
    void AddError(const QString &code, const QString &message) { errorList.append({code, message}); }
};

// The box a run ends with, when it has one.
struct ClosingMessage {
    enum class Form { None, Notice, Information, Warning, Error };
    Form form = Form::None;
    QString text;
};
