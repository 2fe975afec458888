#pragma once

#include "app/core/ReadBack.h"
#include "app/core/RunOutcome.h"
#include "app/core/UploadChanges.h"
#include "app/core/UploadWrites.h"
#include "radio/PortAddress.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Prompts;
class TavoRadio;

// Where a run finds its radio: the port and the cable rate to start at.
struct RunTarget {
    PortAddress port;
    qint32 baud = 0;
};

// The two long runs with the radio, Download and Upload, on values: a port,
// a cable rate and a configuration in, one RunOutcome out. The window, the
// command-line tool and the tests all run this same code, and each renders
// the outcome itself. While a run waits for the radio, events are
// processed, so a second request can arrive: it is refused as Busy.
class Workflows : public QObject {
    Q_OBJECT
public:
    Workflows(TavoRadio &radio, Prompts &prompts, QObject *parent = nullptr);

    // How the FCC liability question is answered: by the user, or by the
    // caller's own decision (the command-line tool's --accept-fcc).
    enum class FccAnswer { Ask, Accept, Decline };

    // What to do when the radio is silent at the chosen cable rate but
    // answers at another: ask the user, or the caller's own decision (the
    // command-line tool's --baud auto). Yes goes on at that rate; the
    // outcome's `baud` tells it.
    enum class BaudAnswer { Ask, Accept, Decline };
    void SetBaudAnswer(BaudAnswer answer) { m_baudAnswer = answer; }

    struct DownloadOptions {
        bool networkBridge = false; // read the network bridge's registers too
    };
    // Reads the radio's whole configuration into the outcome.
    RunOutcome Download(const RunTarget &target, const DownloadOptions &options);
    RunOutcome Download(const RunTarget &target) { return Download(target, DownloadOptions{}); }
    // Writes a configuration that has passed the upload checks. Empty
    // slots inside its channel table are named in the FCC question, or,
    // without findings, in a question of their own when `answer` is Ask.
    RunOutcome Upload(const RunTarget &target, const RadioConfiguration &configuration, FccAnswer answer);

    // What an upload does around its writes: a backup of the radio first,
    // a read-back of everything written before the save command. It reads
    // the radio before its first write (with or without a backup file) and
    // writes only what differs, unless it writes every setting. A dry run
    // reads the radio, finds the changes and ends there: no write, no save,
    // no backup file.
    struct UploadOptions {
        bool backup = true;
        bool verify = true;
        bool writeEverySetting = false;
        bool dryRun = false;
        QString backupFolder; // empty: BackupFolder()
    };
    void SetUploadOptions(const UploadOptions &options) { m_uploadOptions = options; }
    const UploadOptions &Options() const { return m_uploadOptions; }

    // Picks what an upload writes into the radio by the radio's serial
    // number, read right after the wake-up; each radio of a plan can get its
    // own values. No value, with the reason in `problem`, ends the upload
    // before anything is written. The configuration it gives must have
    // passed the upload checks and have the shape of the one it replaces.
    using RadioChoice =
        std::function<std::optional<RadioConfiguration>(const QString &serialNumber, QString *problem)>;
    void SetRadioChoice(RadioChoice choice) { m_radioChoice = std::move(choice); }

    // What an upload is about to do, shown before its first write: the
    // changes (none known when every setting is written without reading
    // the radio), the radio they go to, and the empty slots of the table
    // when no other question named them.
    struct PlannedWrites {
        const UploadChanges *changes = nullptr; // null when the radio was not read
        bool everySetting = false;              // every setting is written, changed or not
        QString radio; // "{model} {serial}", or "the radio on {port}" when it was not read
        QString emptySlots;
    };
    // Answers whether the planned writes go ahead; false ends the upload
    // with nothing written. Without one, an upload goes ahead.
    using WriteConfirmation = std::function<bool(const PlannedWrites &planned)>;
    void SetWriteConfirmation(WriteConfirmation confirm) { m_confirmWrites = std::move(confirm); }

    // Asks the running transfer to stop. It stops between two transactions,
    // never inside a frame, and closes the port as it unwinds; a call
    // arrives from inside the transfer's waits, so it only sets a flag.
    void RequestStop();

    bool Running() const { return m_running; }

    static QString BusyText();

Q_SIGNALS:
    // Steps done of steps to do; (0, 0) when the run has ended.
    void ProgressChanged(int done, int total);
    // A run started or ended.
    void RunningChanged(bool running);

private:
    // Marks a run as going on for its lifetime, so a nested request is
    // refused, and closes the port however the run ends.
    class RunGuard {
    public:
        explicit RunGuard(Workflows &owner);
        ~RunGuard();
        RunGuard(const RunGuard &) = delete;
        RunGuard &operator=(const RunGuard &) = delete;

    private:
        Workflows &m_owner;
    };

    // One step of a transfer (DownloadSteps.h); a write of the upload
    // (UploadWrites.h).
    using Step = std::function<bool()>;
    using Write = UploadWrite;
    // A radio in network-bridge mode is read whole: its bridge registers are
    // read after the other steps when they were not among them. False when
    // the run must end here; `failed` counts the reads that went wrong.
    bool ReadBridgeOfBridgeRadio(RadioConfiguration &c, bool unknownFails, RunOutcome &outcome, int &failed);
    bool AskFcc(const QString &findings, const QString &emptySlots, FccAnswer answer);

    // Opens the port and wakes the radio, retrying once, then looks for it
    // at the other cable rates; false, with the ending and its cause in the
    // outcome, when there is no radio to talk to.
    bool OpenAndWake(const RunTarget &target, RunOutcome &outcome);
    bool WakeAtChosenRate();
    bool UseOtherBaud(qint32 chosen, qint32 found);
    QString WakeFailureText(const RunOutcome &outcome, bool bytesArrived) const;
    // Runs one step with what every step needs around it: a stop asked for
    // before it, a device gone or a radio fallen silent after it. `ok` tells
    // how the step itself went (a failure is counted); false when the run
    // must end here, with its ending set.
    bool RunStep(const Step &step, RunOutcome &outcome, bool &ok);
    bool RunStep(const Step &step, RunOutcome &outcome);
    // After two exchanges in a row without a byte back, one wake-up: a
    // radio may lack a register, but one that sleeps through the wake-up
    // has gone.
    bool RadioStillThere(RunOutcome &outcome);
    void StepDone();
    void StartProgress(int total);
    // Steps found to be needed on the way lengthen the bar.
    void ExtendProgress(int more);
    // Reads what the radio holds before the first write; false, with the
    // ending set, when the upload must not go on.
    bool ReadRadioBeforeWrites(RunOutcome &outcome, RadioConfiguration &held);
    // Checks the configuration against what the radio holds (its table,
    // its frequency range); false, with the ending set, when it cannot go.
    bool FitsRadio(RunOutcome &outcome, const RadioConfiguration &held);
    // Asks the write confirmation; false, with the ending set, when it says no.
    bool ConfirmWrites(RunOutcome &outcome, const UploadChanges *changes, const RadioConfiguration *held,
                       const QString &emptySlots);
    // Sends the writes, in order; false, with the ending set, when the run
    // must end (too many refused, stopped, the radio gone).
    bool SendWrites(RunOutcome &outcome, const std::vector<Write> &writes);
    // Reads back everything an upload that wrote `written` covers, writes
    // once more what the radio changed without being written, and reads it
    // all back again; false, with the ending set, when the radio does not
    // hold what the upload means it to hold (nothing may be saved then).
    bool ReadBackWhole(RunOutcome &outcome, const WriteSelection &written);
    bool RunReadBack(RunOutcome &outcome, const WriteSelection &written, ReadBackTally &tally);
    // How many reads the read-back after the writes of `written` takes.
    int ReadBackCount(const RadioConfiguration &sent, const WriteSelection &written);
    // Puts the configuration the radio choice picks into the outcome; false,
    // with the ending set, when there is none.
    bool ChooseForRadio(RunOutcome &outcome);
    // Runs the exchanges of a download or an upload, then finishes the
    // run. An error raised in them ends the run: a device gone is a
    // disconnection, anything else a failure with the error's text.
    RunOutcome RunExchanges(RunOutcome &outcome, const std::function<void()> &exchanges);
    void EndWithRaised(RunOutcome &outcome, const QString &text);
    // Closes the port and completes the outcome: counts, codes, the log's
    // closing line.
    RunOutcome Finish(RunOutcome &outcome);

    TavoRadio &m_radio;
    Prompts &m_prompts;
    UploadOptions m_uploadOptions;
    RadioChoice m_radioChoice;
    WriteConfirmation m_confirmWrites;
    bool m_running = false;
    bool m_stopRequested = false;
    BaudAnswer m_baudAnswer = BaudAnswer::Ask;
    int m_done = 0;
    int m_total = 0;
    int m_silentSteps = 0;
};
