/*
 * Reads a server's status line and header lines into an AnswerHead, which records whether the
 * answer looks like a caster, a web page or a source table. TakeStatusLine is called once with the
 * first line and TakeHeader with each header line after it. TakeLine cuts those lines off the
 * front of a receive buffer. BodyStartOf looks at the first body bytes and returns Unknown while
 * later bytes could still change its answer.
 */
#include "caster/AnswerHead.h"

#include <QList>

#include <array>

namespace {
// Gives the trimmed, lowercased value only when the text before the first colon equals `name`,
// which must be lowercase; otherwise it is empty, so an empty value reads like a missing header.
QByteArray HeaderValue(const QByteArray &line, const char *name)
{
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || line.left(colon).trimmed().toLower() != name)
        return {};
    return line.mid(colon + 1).trimmed().toLower();
}
} // namespace

void AnswerHead::TakeStatusLine(const QByteArray &line)
{
    statusLine = line;
    const bool http = line.startsWith("HTTP/");
    const bool table = line.startsWith("SOURCETABLE ");
    if (!http && !table)
        return;
    bool ok = false;
    // simplified() merges runs of blanks, so "HTTP/1.1  404 Not Found" still gives 404 as its
    // second word; a missing or non-numeric word leaves status 0.
    const int code = line.simplified().split(' ').value(1).toInt(&ok);
    status = ok ? code : 0;
    if (table) {
        ntrip = true;
        sourceTable = true;
    }
}

void AnswerHead::TakeHeader(const QByteArray &line)
{
    // Adds two bytes for the line end that TakeLine stripped, so a bare LF ending is counted one
    // byte high.
    headerBytes += line.size() + 2;
    if (!HeaderValue(line, "ntrip-version").isEmpty())
        ntrip = true;
    if (HeaderValue(line, "server").startsWith("ntrip"))
        ntrip = true;
    const QByteArray type = HeaderValue(line, "content-type");
    if (type.isEmpty())
        return;
    if (type.startsWith("gnss/"))
        ntrip = true;
    if (type.startsWith("gnss/sourcetable"))
        sourceTable = true;
    // Each content-type header sets html again, so the last one decides.
    html = type.startsWith("text/html") || type.startsWith("application/xhtml");
}

std::optional<QByteArray> TakeLine(QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    QByteArray line = buffer.left(end);
    buffer.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

BodyStart BodyStartOf(const QByteArray &start, bool bodyEnded)
{
    static const std::array<QByteArray, 6> kMarks{"<!doctype html", "<html", "<head", "<body", "<?xml", "<!--"};
    qsizetype i = 0;
    // Skips a UTF-8 byte order mark before the blanks.
    if (start.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < start.size()
           && (start.at(i) == ' ' || start.at(i) == '\t' || start.at(i) == '\r' || start.at(i) == '\n'))
        ++i;
    const QByteArray rest = start.mid(i).toLower();
    // Blanks alone stay Unknown until kBodyBytesLooked bytes of them have come.
    if (rest.isEmpty())
        return start.size() >= kBodyBytesLooked ? BodyStart::Other : BodyStart::Unknown;
    bool couldBecome = false;
    for (const QByteArray &mark : kMarks) {
        if (rest.startsWith(mark))
            return BodyStart::WebPage;
        // A start such as "<ht" is still a prefix of "<html", so it may become a page; "<x" is a
        // prefix of no mark and so is Other.
        if (mark.startsWith(rest))
            couldBecome = true;
    }
    if (!couldBecome)
        return BodyStart::Other;
    return bodyEnded ? BodyStart::WebPage : BodyStart::Unknown;
}
