#include "radio/SecretDump.h"

#include "radio/Frame.h"
#include "radio/HexText.h"

#include <QStringList>

#include <algorithm>

namespace {
// HexDump's fixed layout: 16 bytes a line, the first byte's two digits at
// column 8, one more blank after the eighth byte, the text from column 58.
constexpr qsizetype kBytesPerLine = 16;
constexpr qsizetype kFirstHexColumn = 8;
constexpr qsizetype kTextColumn = 58;
const QString kLineBreak = QStringLiteral("\r\n");

qsizetype HexColumn(qsizetype indexInLine)
{
    return kFirstHexColumn + 3 * indexInLine + (indexInLine >= 8 ? 1 : 0);
}
} // namespace

QString HexDumpMasked(const QByteArray &bytes, qsizetype from, qsizetype count)
{
    const qsizetype first = std::max<qsizetype>(from, 0);
    const qsizetype end = std::min<qsizetype>(from + count, bytes.size());
    if (first >= end)
        return HexDump(bytes);
    QStringList lines = HexDump(bytes).split(kLineBreak);
    for (qsizetype k = first; k < end; ++k) {
        QString &line = lines[k / kBytesPerLine];
        const qsizetype j = k % kBytesPerLine;
        line.replace(HexColumn(j), 2, QStringLiteral("**"));
        line[kTextColumn + j] = QLatin1Char('*');
    }
    return lines.join(kLineBreak);
}

QString SentDump(const QByteArray &frame, const LogSecrets &secrets)
{
    return HexDumpMasked(frame, secrets.sentFrom, secrets.sentCount);
}

QString ReceivedDump(const QByteArray &received, const LogSecrets &secrets)
{
    const qsizetype stx = received.indexOf(kSTX);
    if (secrets.replyFrom < 0 || stx < 0)
        return HexDump(received);
    const qsizetype from = stx + secrets.replyFrom;
    return HexDumpMasked(received, from, received.size() - from);
}
