#include "app/core/RunOutcome.h"

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

bool IsUpload(const RunOutcome &o)
{
    return o.kind == RunKind::Upload;
}

int WritesSent(const RunOutcome &o)
{
    return static_cast<int>(o.written.size());
}

// An upload that changed the radio without saving names where its earlier
// values are.
QString BackupNote(const RunOutcome &o)
{
    if (!IsUpload(o) || o.written.isEmpty() || o.saveSent || o.backupPath.isEmpty())
        return QString();
    return QStringLiteral(" The radio's earlier values are in %1.").arg(o.backupPath);
}

QString StoppedSentence(const RunOutcome &o)
{
    if (!IsUpload(o))
        return QStringLiteral("Download stopped after %1 of %2 steps; nothing was saved.").arg(o.step).arg(o.steps);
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

QString NotReached(const RunOutcome &o, const QString &what)
{
    return (IsUpload(o) ? QStringLiteral("Nothing was written: %1.") : QStringLiteral("Nothing was read: %1.")).arg(what);
}

} // namespace

QString ClosingSentence(const RunOutcome &o)
{
    const QString port = o.port.LogName();
    switch (o.ending) {
    case RunEnding::Done:
    case RunEnding::DoneWithErrors:
        if (o.dryRun) {
            return o.changes.isEmpty()
                       ? QStringLiteral("Dry run: the radio already holds this configuration; nothing was written.")
                       : QStringLiteral("Dry run: %1 changes to write; nothing was written.").arg(o.changes.size());
        }
        if (o.FileNotWritten()) {
            return QStringLiteral("Radio configuration downloaded with %1 errors, but %2 could not be written: %3.")
                .arg(QString::number(o.errors), o.unwrittenFile, o.unwrittenReason);
        }
        return IsUpload(o) ? QStringLiteral("Radio updated with %1 errors.").arg(o.errors)
                           : QStringLiteral("Radio configuration downloaded with %1 errors.").arg(o.errors);
    case RunEnding::Busy:
        return QStringLiteral("A transfer with the radio is running; wait until it has finished.");
    case RunEnding::Refused:
        return QStringLiteral("Nothing was written: values the radio cannot hold.");
    case RunEnding::Declined:
        if (!o.cause.isEmpty())
            return QStringLiteral("Nothing was written: %1.").arg(o.cause);
        return QStringLiteral("Nothing was written: the FCC liability question was declined.");
    case RunEnding::PortNotOpened:
        return NotReached(o, o.port.IsNone() ? QStringLiteral("no port is chosen")
                                             : QStringLiteral("%1 could not be opened").arg(port));
    case RunEnding::NoAnswer:
        return NotReached(o, QStringLiteral("no radio answered on %1").arg(port));
    case RunEnding::WentSilent:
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
    case RunEnding::Stopped:
        return StoppedSentence(o);
    case RunEnding::Disconnected:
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
    case RunEnding::NotWritten:
        return QStringLiteral("Nothing was written: %1.").arg(o.cause);
    case RunEnding::WritesRefused:
        return QStringLiteral("The radio refused %1 writes: %2 of %3 writes were sent; settings not saved.")
                   .arg(o.errors)
                   .arg(WritesSent(o))
                   .arg(o.writesPlanned)
               + BackupNote(o);
    case RunEnding::ReadBackDiffers:
        return QStringLiteral("Upload not saved: the radio does not hold what was sent.") + BackupNote(o);
    case RunEnding::Failed:
        if (!IsUpload(o))
            return QStringLiteral("Download failed after %1 of %2 steps; nothing was saved.").arg(o.step).arg(o.steps);
        return QStringLiteral("Upload failed after %1 of %2 steps: %3 of %4 writes were sent; settings not saved.")
                   .arg(o.step)
                   .arg(o.steps)
                   .arg(WritesSent(o))
                   .arg(o.writesPlanned)
               + BackupNote(o);
    }
    return QString();
}

QString ReadBackLine(const RunOutcome &o)
{
    if (o.Unchanged() && o.saveSent)
        return QStringLiteral("The radio already holds this configuration; nothing needed writing.");
    if (!o.readBackRan)
        return QString();
    const auto differing = static_cast<int>(o.differences.size());
    if (differing == 0)
        return QStringLiteral("Read back: all %1 values match.").arg(o.readBackChecked);
    return QStringLiteral("Read back: %1 of %2 values differ; settings not saved.").arg(differing).arg(o.readBackChecked);
}

QString VerifyLine(const ReadBackDifference &d)
{
    if (d.sent.isEmpty() && d.held.isEmpty())
        return QStringLiteral("Verify: %1: could not be read back").arg(d.field);
    if (!d.written) {
        return QStringLiteral("Verify: %1 was not written by this upload and changed on the radio: meant %2, radio "
                              "holds %3")
            .arg(d.field, d.sent, d.held);
    }
    return QStringLiteral("Verify: %1: sent %2, radio holds %3").arg(d.field, d.sent, d.held);
}

QStringList RewrittenLines(const RunOutcome &o)
{
    QStringList lines;
    for (const QString &field : o.rewritten)
        lines << QStringLiteral("%1 was not written by this upload and changed on the radio; it was written again.")
                     .arg(field);
    return lines;
}

QStringList DifferenceLines(const RunOutcome &o)
{
    QStringList lines;
    for (const ReadBackDifference &d : o.differences)
        lines << VerifyLine(d);
    return lines;
}

QString TooManyChannelsNote(const RunOutcome &o)
{
    if (o.announcedChannels <= kChannelCount)
        return QString();
    return QStringLiteral("The radio reported %1 channel records; the program keeps the first %2.")
        .arg(o.announcedChannels)
        .arg(kChannelCount);
}

QStringList ReportLines(const RunOutcome &o)
{
    QStringList lines{ClosingSentence(o)};
    const QString readBack = ReadBackLine(o);
    if (!readBack.isEmpty())
        lines << readBack;
    return lines + RewrittenLines(o);
}

ClosingMessage ClosingMessageOf(const RunOutcome &o)
{
    using Form = ClosingMessage::Form;
    QString extra;
    const auto add = [&extra](const QString &text) {
        if (!text.isEmpty())
            extra += kParagraph + text;
    };
    add(TooManyChannelsNote(o));
    add(ReadBackLine(o));
    add(RewrittenLines(o).join(QStringLiteral("\r\n")));
    add(DifferenceLines(o).join(QStringLiteral("\r\n")));
    if (!o.backupPath.isEmpty() && (o.saveSent || o.written.isEmpty()))
        add(QStringLiteral("Backup: ") + o.backupPath);
    switch (o.ending) {
    case RunEnding::Done:
        // The sentence is the whole report; the changes are listed apart.
        if (o.dryRun)
            return {};
        // Only a note of channel records beyond the table can follow a
        // download that read everything.
        if (!IsUpload(o))
            return extra.isEmpty() ? ClosingMessage{} : ClosingMessage{Form::Warning, extra.mid(kParagraph.size())};
        // "Succesful" is the radio maker's own spelling, kept on purpose.
        return {Form::Notice, QStringLiteral("Upload Succesful\r\n\r\nPlease cycle the power on radio") + extra};
    case RunEnding::DoneWithErrors:
        if (!IsUpload(o))
            return {Form::Information, QStringLiteral("Warning! There were %1 errors while downloading.").arg(o.errors) + extra};
        return {Form::Information, QStringLiteral("Warning!\r\n\r\nThere were %1 error(s) while uploading.\r\n\r\n"
                                                  "Please check radio configuration.")
                                           .arg(o.errors)
                                       + extra};
    case RunEnding::Busy:
    case RunEnding::Declined:
        return {};
    case RunEnding::Refused:
    case RunEnding::PortNotOpened:
    case RunEnding::NoAnswer:
        // The cause says all there is: nothing happened on the radio.
        return {Form::Error, o.cause.isEmpty() ? ClosingSentence(o) : o.cause};
    case RunEnding::Stopped:
        return {Form::Information, ClosingSentence(o) + extra};
    case RunEnding::WentSilent:
    case RunEnding::Disconnected:
    case RunEnding::NotWritten:
    case RunEnding::WritesRefused:
    case RunEnding::ReadBackDiffers:
    case RunEnding::Failed:
        break;
    }
    QString text = ClosingSentence(o);
    if (!o.cause.isEmpty() && o.ending != RunEnding::NotWritten)
        text += kParagraph + o.cause;
    else if (o.ending == RunEnding::NotWritten && !o.problems.isEmpty())
        text += kParagraph + o.problems.join(QStringLiteral("\r\n"));
    return {Form::Error, text + extra};
}

QString ResultWord(const RunOutcome &o)
{
    if (o.FileNotWritten())
        return QStringLiteral("not-written");
    switch (o.ending) {
    case RunEnding::Done:
        if (o.dryRun && !o.changes.isEmpty())
            return QStringLiteral("changes");
        return o.Unchanged() ? QStringLiteral("unchanged") : QStringLiteral("ok");
    case RunEnding::DoneWithErrors:
    case RunEnding::WritesRefused:
    case RunEnding::ReadBackDiffers:
        return QStringLiteral("errors");
    case RunEnding::Busy:
        return QStringLiteral("busy");
    case RunEnding::Refused:
        return QStringLiteral("file error");
    case RunEnding::Declined:
        return QStringLiteral("declined");
    case RunEnding::PortNotOpened:
    case RunEnding::NoAnswer:
        return QStringLiteral("no radio");
    case RunEnding::WentSilent:
        return QStringLiteral("went silent");
    case RunEnding::Stopped:
        return QStringLiteral("stopped");
    case RunEnding::Disconnected:
        return QStringLiteral("disconnected");
    case RunEnding::NotWritten:
        return QStringLiteral("not written");
    case RunEnding::Failed:
        return QStringLiteral("failed");
    }
    return QString();
}

QString EndingCode(const RunOutcome &o)
{
    if (o.FileNotWritten())
        return QStringLiteral("file-not-written");
    switch (o.ending) {
    case RunEnding::Done:
        return QString();
    case RunEnding::DoneWithErrors:
    case RunEnding::WritesRefused:
        return QStringLiteral("counted-errors");
    case RunEnding::Busy:
        return QStringLiteral("busy");
    case RunEnding::Refused:
        return QStringLiteral("value-cannot-be-sent");
    case RunEnding::Declined:
        return QStringLiteral("fcc-declined");
    case RunEnding::PortNotOpened:
    case RunEnding::NoAnswer:
        return QStringLiteral("no-radio");
    case RunEnding::WentSilent:
        return QStringLiteral("radio-went-silent");
    case RunEnding::Stopped:
        return QStringLiteral("stopped");
    case RunEnding::Disconnected:
        return QStringLiteral("disconnected");
    case RunEnding::NotWritten:
        return QStringLiteral("radio-refused");
    case RunEnding::ReadBackDiffers:
        return QStringLiteral("read-back-differs");
    case RunEnding::Failed:
        return QStringLiteral("transfer-failed");
    }
    return QString();
}
