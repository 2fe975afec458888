/*
 * Reads source table lines as they arrive, keeps the quoted names of the first STR entries and
 * counts the rest, and reports when ENDSOURCETABLE comes. A line that grows past
 * kLongestAnswerLine without a line end is dropped, and its tail is skipped.
 */
#include "caster/SourceTableReader.h"

#include "caster/AnswerHead.h"
#include "caster/AnswerLimits.h"

SourceTableReader::SourceTableReader(std::function<QString(const QByteArray &)> quote)
    : m_quote(std::move(quote))
{
}

void SourceTableReader::Reset()
{
    m_names.clear();
    m_more = 0;
    m_skippingLongLine = false;
}

bool SourceTableReader::Take(QByteArray &buffer)
{
    // The `::` calls the free TakeLine that splits one line off the buffer, not this class's own
    // TakeLine.
    while (std::optional<QByteArray> line = ::TakeLine(buffer)) {
        if (m_skippingLongLine) {
            // The end of a line too long to be an entry.
            m_skippingLongLine = false;
            continue;
        }
        if (TakeLine(*line))
            return true;
    }
    // There is no line end yet and the bytes are already too long. They are dropped so the buffer
    // stays bounded, and the rest of that line is ignored when its end comes.
    if (buffer.size() > kLongestAnswerLine) {
        buffer.clear();
        m_skippingLongLine = true;
    }
    return false;
}

void SourceTableReader::TakeRest(QByteArray &buffer)
{
    if (!m_skippingLongLine && !buffer.isEmpty())
        TakeLine(buffer);
    buffer.clear();
}

bool SourceTableReader::TakeLine(const QByteArray &raw)
{
    const QByteArray line = raw.trimmed();
    if (line == "ENDSOURCETABLE")
        return true;
    // STR;{mount point};{identifier};...
    if (!line.startsWith("STR;"))
        return false;
    // The name runs from after "STR;" to the next semicolon, or to the line's end: "STR;ABC1;x"
    // gives "ABC1".
    const qsizetype end = line.indexOf(';', 4);
    if (m_names.size() < kMostMountPointsKept)
        m_names << m_quote(end < 0 ? line.mid(4) : line.mid(4, end - 4));
    else
        ++m_more;
    return false;
}
