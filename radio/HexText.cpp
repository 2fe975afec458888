/*
 * Renders bytes as text for logs: hex lists, printable characters, and a hex dump that combines
 * both, sixteen bytes a line; empty input gives an empty string.
 */
#include "radio/HexText.h"

#include <QStringList>

namespace {
constexpr int kBytesPerLine = 16;
constexpr int kTextColumn = 58;

QString Hex2(quint8 b)
{
    // Zero-padded to two digits, then upper-cased: 0x0a gives "0A".
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace

QString HexBytes(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char b : bytes)
        out += QLatin1Char(' ') + Hex2(static_cast<quint8>(b));
    return out;
}

QString PrintableText(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<quint8>(b);
        out.append(u >= 0x20 && u <= 0x7E ? QChar(u) : QChar(0x00B7));
    }
    return out;
}

QString HexDump(const QByteArray &bytes)
{
    QStringList lines;
    for (qsizetype lineStart = 0; lineStart < bytes.size(); lineStart += kBytesPerLine) {
        const QByteArray chunk = bytes.mid(lineStart, kBytesPerLine);
        QString line = QStringLiteral("  %1  ").arg(lineStart, 4, 16, QLatin1Char('0')).toUpper();
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            line += Hex2(static_cast<quint8>(chunk.at(i))) + QLatin1Char(' ');
            // An extra gap after the eighth byte, only when more bytes follow.
            if (i == 7 && lineStart + i + 1 < bytes.size())
                line += QLatin1Char(' ');
        }
        // A full line reaches column 57, so padding to 58 lines up the text of a short last line
        // with the others.
        line = line.leftJustified(kTextColumn, QLatin1Char(' '));
        lines.append(line + PrintableText(chunk));
    }
    return lines.join(QStringLiteral("\r\n"));
}
