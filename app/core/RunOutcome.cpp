/*
 * Turns a finished RunOutcome into what each surface shows, reading the ending's row from
 * RunEndings for the sentence, box, word and code. ReportLines gives the command line's lines.
 * ClosingMessageOf gathers the channel note, read-back line, rewritten fields, differences and
 * backup into one `extra` text for the row's box. VerifyLine formats one read-back difference the
 * way the read-back logs it and both reports list it.
 */
#include "app/core/RunOutcome.h"

#include "app/core/RunEndings.h"

namespace {
const QString kParagraph = QStringLiteral("\r\n\r\n");
} // namespace

QString ClosingSentence(const RunOutcome &o)
{
    return EndingRowOf(o).sentence(o);
}

QString ReadBackLine(const RunOutcome &o)
{
    // An upload that found nothing to change and still sent the save reports that instead of a
    // read-back count, even if a read-back ran.
    if (o.Unchanged() && o.saveSent)
        return QStringLiteral("The radio already holds this configuration; nothing needed writing.");
    if (!o.readBackRan)
        return QString();
    // The differing count comes from the outcome's differences list, and the total compared from
    // readBackChecked.
    const auto differing = static_cast<int>(o.differences.size());
    if (differing == 0)
        return QStringLiteral("Read back: all %1 values match.").arg(o.readBackChecked);
    return QStringLiteral("Read back: %1 of %2 values differ; settings not saved.")
        .arg(differing)
        .arg(o.readBackChecked);
}

QString VerifyLine(const ReadBackDifference &d)
{
    // Both texts empty is how an unread value is recorded; a compared value always has a text,
    // since numbers are printed and texts and voltages are quoted.
    if (d.sent.isEmpty() && d.held.isEmpty())
        return QStringLiteral("Verify: %1: could not be read back").arg(d.field);
    // A setting the upload did not write is reported as changed on the radio, next to the value it
    // was meant to hold.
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
    // No note unless the radio announced more records than kChannelCount.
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
    // The read-back line is left out when empty; rewritten fields follow one per line.
    return lines + RewrittenLines(o);
}

ClosingMessage ClosingMessageOf(const RunOutcome &o)
{
    QString extra;
    // Each non-empty part is led by a paragraph break, so `extra` is either empty or starts with
    // one; DoneBox relies on that when it cuts the break.
    const auto add = [&extra](const QString &text) {
        if (!text.isEmpty())
            extra += kParagraph + text;
    };
    add(TooManyChannelsNote(o));
    add(ReadBackLine(o));
    add(RewrittenLines(o).join(QStringLiteral("\r\n")));
    add(DifferenceLines(o).join(QStringLiteral("\r\n")));
    add(BackupLine(o));
    return EndingRowOf(o).box(o, extra);
}

QString ResultWord(const RunOutcome &o)
{
    return EndingRowOf(o).Word(o);
}

QString EndingCode(const RunOutcome &o)
{
    return QString::fromUtf8(EndingRowOf(o).code);
}
