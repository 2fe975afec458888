/*
 * Holds the one table of run endings and the functions its rows point to. Each row pairs an
 * ending, and whether a whole read's file was left unwritten, with a closing-sentence function, a
 * box builder for the window, a fixed word, JSON code and exit status, and optional functions for
 * a word or status that depend on the run. EndingRowOf picks the row for an outcome. The sentence
 * functions share the helpers above them for counting writes, the backup note and the 'nothing was
 * written/read' wording. Box builders receive `extra`, a run of paragraphs each led by a blank
 * line, and add it to their own text.
 */
#include "app/core/RunEndings.h"

#include "app/core/ExitStatus.h"

namespace {

// Separates paragraphs in box text: a blank line between CRLF-ended lines.
const QString kParagraph = QStringLiteral("\r\n\r\n");

bool IsUpload(const RunOutcome &o)
{
    return o.kind == RunKind::Upload;
}

int WritesSent(const RunOutcome &o)
{
    // Writes that reached the radio are counted from the size of the outcome's written list.
    return static_cast<int>(o.written.size());
}

// An upload that changed the radio without saving leaves it between its
// earlier values and the new ones: its sentence names the backup.
bool SentenceNamesBackup(const RunOutcome &o)
{
    // Only an upload that wrote at least one value and did not send the save leaves the radio
    // half-changed; BackupLine uses the same test to decide where the backup is named.
    return IsUpload(o) && !o.written.isEmpty() && !o.saveSent;
}

QString BackupNote(const RunOutcome &o)
{
    // Empty when the backup belongs on its own line or there is no path; otherwise a sentence that
    // begins with a blank so it follows the ending's sentence.
    if (!SentenceNamesBackup(o) || o.backupPath.isEmpty())
        return QString();
    return QStringLiteral(" The radio's earlier values are in %1.").arg(o.backupPath);
}

QString NotReached(const RunOutcome &o, const QString &what)
{
    // The run kind picks the wording: an upload says nothing was written, a download that nothing
    // was read.
    return (IsUpload(o) ? QStringLiteral("Nothing was written: %1.") : QStringLiteral("Nothing was read: %1."))
        .arg(what);
}

// The sentences, one for each row (some rows share one).

QString DoneSentence(const RunOutcome &o)
{
    // A dry run reports its planned changes, or that there are none, instead of an error count: 3
    // changes give 'Dry run: 3 changes to write; nothing was written.'
    if (o.dryRun) {
        return o.changes.isEmpty()
                   ? QStringLiteral("Dry run: the radio already holds this configuration; nothing was written.")
                   : QStringLiteral("Dry run: %1 changes to write; nothing was written.").arg(o.changes.size());
    }
    return IsUpload(o) ? QStringLiteral("Radio updated with %1 errors.").arg(o.errors)
                       : QStringLiteral("Radio configuration downloaded with %1 errors.").arg(o.errors);
}

QString FileNotWrittenSentence(const RunOutcome &o)
{
    // Serves a clean read and one with errors alike; the error count tells them apart.
    return QStringLiteral("Radio configuration downloaded with %1 errors, but %2 could not be written: %3.")
        .arg(QString::number(o.errors), o.unwrittenFile, o.unwrittenReason);
}

QString BusySentence(const RunOutcome & /*o*/)
{
    return QStringLiteral("A transfer with the radio is running; wait until it has finished.");
}

QString RefusedSentence(const RunOutcome & /*o*/)
{
    return QStringLiteral("Nothing was written: values the radio cannot hold.");
}

QString DeclinedSentence(const RunOutcome &o)
{
    // A cause given with the decline replaces the default FCC wording.
    if (!o.cause.isEmpty())
        return QStringLiteral("Nothing was written: %1.").arg(o.cause);
    return QStringLiteral("Nothing was written: the FCC liability question was declined.");
}

QString PortNotOpenedSentence(const RunOutcome &o)
{
    // IsNone() picks 'no port is chosen'; otherwise the port's log name fills the sentence.
    return NotReached(o, o.port.IsNone() ? QStringLiteral("no port is chosen")
                                         : QStringLiteral("%1 could not be opened").arg(o.port.LogName()));
}

QString NoAnswerSentence(const RunOutcome &o)
{
    return NotReached(o, QStringLiteral("no radio answered on %1").arg(o.port.LogName()));
}

QString WentSilentSentence(const RunOutcome &o)
{
    const QString port = o.port.LogName();
    // A download wrote nothing, so its sentence only counts steps; an upload also counts writes
    // sent against those planned and may add the backup note.
    if (!IsUpload(o))
        return QStringLiteral("The radio on %1 went silent after %2 of %3 steps; nothing was saved.")
            .arg(port)
            .arg(o.step)
            .arg(o.steps);
    return QStringLiteral("The radio on %1 went silent after %2 of %3 steps: %4 of %5 writes had reached the "
                          "radio; settings not saved.")
               .arg(port)
               .arg(o.step)
               .arg(o.steps)
               .arg(WritesSent(o))
               .arg(o.writesPlanned)
           + BackupNote(o);
}

QString StoppedSentence(const RunOutcome &o)
{
    if (!IsUpload(o))
        return QStringLiteral("Download stopped after %1 of %2 steps; nothing was saved.").arg(o.step).arg(o.steps);
    // An upload stopped before its first write reports the radio unchanged and names no backup,
    // since SentenceNamesBackup is false for an empty written list.
    if (o.written.isEmpty())
        return QStringLiteral("Upload stopped after %1 of %2 steps before any write; the radio was not changed.")
            .arg(o.step)
            .arg(o.steps);
    return QStringLiteral("Upload stopped after %1 of %2 steps: %3 of %4 writes reached the radio; settings not saved.")
               .arg(o.step)
               .arg(o.steps)
               .arg(WritesSent(o))
               .arg(o.writesPlanned)
           + BackupNote(o);
}

QString DisconnectedSentence(const RunOutcome &o)
{
    const QString port = o.port.LogName();
    if (!IsUpload(o))
        return QStringLiteral("%1 was disconnected after %2 of %3 steps; nothing was saved.")
            .arg(port)
            .arg(o.step)
            .arg(o.steps);
    return QStringLiteral("%1 was disconnected after %2 of %3 steps; %4 writes had reached the radio; settings "
                          "not saved.")
               .arg(port)
               .arg(o.step)
               .arg(o.steps)
               .arg(WritesSent(o))
           + BackupNote(o);
}

QString NotWrittenSentence(const RunOutcome &o)
{
    // The cause fills the sentence as it stands; NotWrittenBox adds the problems beneath it.
    return QStringLiteral("Nothing was written: %1.").arg(o.cause);
}

QString WritesRefusedSentence(const RunOutcome &o)
{
    // Here o.errors is the number of writes the radio refused.
    return QStringLiteral("The radio refused %1 writes: %2 of %3 writes were sent; settings not saved.")
               .arg(o.errors)
               .arg(WritesSent(o))
               .arg(o.writesPlanned)
           + BackupNote(o);
}

QString ReadBackDiffersSentence(const RunOutcome &o)
{
    return QStringLiteral("Upload not saved: the radio does not hold what was sent.") + BackupNote(o);
}

QString FailedSentence(const RunOutcome &o)
{
    if (!IsUpload(o))
        return QStringLiteral("Download failed after %1 of %2 steps; nothing was saved.").arg(o.step).arg(o.steps);
    return QStringLiteral("Upload failed after %1 of %2 steps: %3 of %4 writes were sent; settings not saved.")
               .arg(o.step)
               .arg(o.steps)
               .arg(WritesSent(o))
               .arg(o.writesPlanned)
           + BackupNote(o);
}

// The boxes.

using Form = ClosingMessage::Form;

// For a download, the leading paragraph break of `extra` is cut so the note opens the warning:
// '\r\n\r\nThe radio reported…' becomes 'The radio reported…'. An upload's notice keeps the break
// to set `extra` apart from its own text.
ClosingMessage DoneBox(const RunOutcome &o, const QString &extra)
{
    // The sentence is the whole report; the changes are listed apart.
    if (o.dryRun)
        return {};
    // Only a note of channel records beyond the table can follow a
    // download that read everything.
    if (!IsUpload(o))
        return extra.isEmpty() ? ClosingMessage{} : ClosingMessage{Form::Warning, extra.mid(kParagraph.size())};
    // "Succesful" is the radio maker's own spelling, kept on purpose.
    return {Form::Notice, QStringLiteral("Upload Succesful\r\n\r\nPlease cycle the power on radio") + extra};
}

ClosingMessage DoneWithErrorsBox(const RunOutcome &o, const QString &extra)
{
    if (!IsUpload(o))
        return {Form::Information,
                QStringLiteral("Warning! There were %1 errors while downloading.").arg(o.errors) + extra};
    return {Form::Information, QStringLiteral("Warning!\r\n\r\nThere were %1 error(s) while uploading.\r\n\r\n"
                                              "Please check radio configuration.")
                                       .arg(o.errors)
                                   + extra};
}

// The file is reported apart; the box is the read's.
ClosingMessage ReadWholeBox(const RunOutcome &o, const QString &extra)
{
    // The file-failure row stands for both a clean read and one with errors, so the outcome's own
    // ending picks the box.
    return o.ending == RunEnding::DoneWithErrors ? DoneWithErrorsBox(o, extra) : DoneBox(o, extra);
}

ClosingMessage NoBox(const RunOutcome & /*o*/, const QString & /*extra*/)
{
    // Busy and declined runs close without a box; their sentence alone reports them.
    return {};
}

// The cause says all there is: nothing happened on the radio.
ClosingMessage CauseBox(const RunOutcome &o, const QString & /*extra*/)
{
    // Without a cause the row's sentence is used instead, so the box still has a text.
    return {Form::Error, o.cause.isEmpty() ? EndingRowOf(o).sentence(o) : o.cause};
}

ClosingMessage StoppedBox(const RunOutcome &o, const QString &extra)
{
    return {Form::Information, StoppedSentence(o) + extra};
}

ClosingMessage ErrorBox(const RunOutcome &o, const QString &extra)
{
    // The ending's sentence comes first, then the cause as its own paragraph when there is one,
    // then `extra`.
    QString text = EndingRowOf(o).sentence(o);
    if (!o.cause.isEmpty())
        text += kParagraph + o.cause;
    return {Form::Error, text + extra};
}

// What could not be written is the list of problems, not one cause.
ClosingMessage NotWrittenBox(const RunOutcome &o, const QString &extra)
{
    QString text = NotWrittenSentence(o);
    // The problems go one per line in a single paragraph after the sentence.
    if (!o.problems.isEmpty())
        text += kParagraph + o.problems.join(QStringLiteral("\r\n"));
    return {Form::Error, text + extra};
}

// The words and statuses that depend on the run.

bool DryRunWithChanges(const RunOutcome &o)
{
    return o.dryRun && !o.changes.isEmpty();
}

QString DoneWord(const RunOutcome &o)
{
    if (DryRunWithChanges(o))
        return QStringLiteral("changes");
    // Otherwise 'unchanged' when the outcome reports nothing changed, else 'ok'.
    return o.Unchanged() ? QStringLiteral("unchanged") : QStringLiteral("ok");
}

// As diff's: 1 says there is something to change.
int DoneStatus(const RunOutcome &o, int /*stopSignal*/)
{
    // A dry run that found changes exits with the counted-errors status even though nothing
    // failed; any other done run exits ok.
    return DryRunWithChanges(o) ? int(kExitCountedErrors) : int(kExitOk);
}

int StoppedStatus(const RunOutcome & /*o*/, int stopSignal)
{
    // A stop by signal exits as a shell reports a signalled process, 128 plus the signal: SIGINT
    // (2) gives 130. A stop without a signal uses the counted-errors status.
    return stopSignal != 0 ? 128 + stopSignal : int(kExitCountedErrors);
}

QString NotComparedSentence(const RunOutcome &o)
{
    // Only the DoneWithErrors row points here: a read with errors is not compared, and the
    // sentence gives the error count.
    return QStringLiteral("Nothing was compared: the radio was read with %1 errors.").arg(o.errors);
}

} // namespace

QString EndingRow::Word(const RunOutcome &outcome) const
{
    // A row with a word function ignores its fixed word, and Status below treats its fixed status
    // the same way.
    return wordOf != nullptr ? wordOf(outcome) : QString::fromUtf8(word);
}

int EndingRow::Status(const RunOutcome &outcome, int stopSignal) const
{
    return statusOf != nullptr ? statusOf(outcome, stopSignal) : status;
}

// Built once on first call and kept for the program's life, so callers may hold references into
// it. EndingRowOf returns the first matching row, so the order of rows matters.
const std::vector<EndingRow> &EndingRows()
{
    using E = RunEnding;
    // ending, file not written, sentence, word, code, status, box,
    // word and status that depend on the run, the comparison's sentence
    static const std::vector<EndingRow> rows{
        {E::Done, false, DoneSentence, "ok", "", kExitOk, DoneBox, DoneWord, DoneStatus, nullptr},
        {E::DoneWithErrors, false, DoneSentence, "errors", "counted-errors", kExitCountedErrors, DoneWithErrorsBox,
         nullptr, nullptr, NotComparedSentence},
        // A whole read (done, or done with errors) whose file was not
        // written; as for any output that cannot be written.
        {E::Done, true, FileNotWrittenSentence, "not-written", "file-not-written", kExitUsage, ReadWholeBox, nullptr,
         nullptr, nullptr},
        {E::Busy, false, BusySentence, "busy", "busy", kExitCountedErrors, NoBox, nullptr, nullptr, nullptr},
        {E::Refused, false, RefusedSentence, "file error", "value-cannot-be-sent", kExitUsage, CauseBox, nullptr,
         nullptr, nullptr},
        {E::Declined, false, DeclinedSentence, "declined", "fcc-declined", kExitFccFindings, NoBox, nullptr, nullptr,
         nullptr},
        {E::PortNotOpened, false, PortNotOpenedSentence, "no radio", "no-radio", kExitNoRadio, CauseBox, nullptr,
         nullptr, nullptr},
        {E::NoAnswer, false, NoAnswerSentence, "no radio", "no-radio", kExitNoRadio, CauseBox, nullptr, nullptr,
         nullptr},
        {E::WentSilent, false, WentSilentSentence, "went silent", "radio-went-silent", kExitNoRadio, ErrorBox, nullptr,
         nullptr, nullptr},
        {E::Stopped, false, StoppedSentence, "stopped", "stopped", kExitCountedErrors, StoppedBox, nullptr,
         StoppedStatus, nullptr},
        {E::Disconnected, false, DisconnectedSentence, "disconnected", "disconnected", kExitDisconnected, ErrorBox,
         nullptr, nullptr, nullptr},
        {E::NotWritten, false, NotWrittenSentence, "not written", "radio-refused", kExitCountedErrors, NotWrittenBox,
         nullptr, nullptr, nullptr},
        {E::WritesRefused, false, WritesRefusedSentence, "errors", "counted-errors", kExitCountedErrors, ErrorBox,
         nullptr, nullptr, nullptr},
        {E::ReadBackDiffers, false, ReadBackDiffersSentence, "errors", "read-back-differs", kExitCountedErrors,
         ErrorBox, nullptr, nullptr, nullptr},
        {E::Failed, false, FailedSentence, "failed", "transfer-failed", kExitCountedErrors, ErrorBox, nullptr, nullptr,
         nullptr},
    };
    return rows;
}

const EndingRow &EndingRowOf(const RunOutcome &outcome)
{
    // An outcome whose file was not written matches the file-failure row whatever its ending, even
    // though a plain Done row comes earlier; any other outcome matches the non-file-failure row of
    // its own ending.
    const bool fileNotWritten = outcome.FileNotWritten();
    // If no row matches, the last row, Failed, is returned.
    for (const EndingRow &row : EndingRows()) {
        if (fileNotWritten ? row.fileNotWritten : row.ending == outcome.ending && !row.fileNotWritten)
            return row;
    }
    // Every ending has its row: the table test walks them all.
    return EndingRows().back();
}

QString BackupLine(const RunOutcome &o)
{
    // Names the backup only where the sentence does not: for a download, or for an upload that
    // saved or wrote nothing, 'Backup: ' followed by the path.
    if (o.backupPath.isEmpty() || SentenceNamesBackup(o))
        return QString();
    return QStringLiteral("Backup: ") + o.backupPath;
}
