/*
 * Reads the fields of a register read reply by fixed byte offsets and encodes values to write,
 * with text passing through a single-byte code page. Every byte read goes through At, which yields
 * 0 past the end, so a short reply gives zeros instead of reading out of range.
 */
#include "radio/ValueEncoding.h"

#include "util/NumberFormat.h"
#include "util/NumberText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {
constexpr char kReadHeader = 0x01;
constexpr char kReadSubHeader = 'z';
constexpr int kLetterOffset = 6;
constexpr int kValueLengthOffset = 7;
constexpr int kVoltageWidth = 4;

// Any offset at or past the end gives 0.
quint8 At(const QByteArray &bytes, int offset)
{
    return offset < bytes.size() ? static_cast<quint8>(bytes.at(offset)) : 0;
}
} // namespace

bool IsReadReplyFor(const QByteArray &reply, char letter)
{
    // The size test comes first, so the reads at bytes 2, 3 and 6 stay inside; bytes 0 and 1 and
    // the checksum are not looked at.
    return reply.size() >= kShortestReadReply && reply.at(2) == kReadHeader && reply.at(3) == kReadSubHeader
           && reply.at(kLetterOffset) == letter;
}

quint8 ReplyByte(const QByteArray &reply)
{
    return At(reply, kReadValueOffset);
}

quint16 ReplyWord(const QByteArray &reply)
{
    // Example: bytes 9 and 10 holding 0x01 and 0x2C give 1*256+44 = 300; a reply that ends at byte
    // 9 gives 0x01*256 = 256, its low byte read as 0.
    return static_cast<quint16>(At(reply, kReadValueOffset) * 256 + At(reply, kReadValueOffset + 1));
}

quint16 ReplyValueLength(const QByteArray &reply)
{
    return static_cast<quint16>(At(reply, kValueLengthOffset) * 256 + At(reply, kValueLengthOffset + 1));
}

QByteArray ReplyTextBytes(const QByteArray &reply)
{
    if (reply.size() <= kReadValueOffset)
        return QByteArray();
    const qsizetype arrived = reply.size() - kReadValueOffset;
    // Example: L announces 20 but only 8 bytes arrived from byte 9 on, so mid takes those 8.
    return reply.mid(kReadValueOffset, std::min<qsizetype>(ReplyValueLength(reply), arrived));
}

#ifdef Q_OS_WIN
QString AnsiToText(const QByteArray &bytes)
{
    QStringDecoder decode(QStringConverter::System);
    return decode(bytes);
}

QByteArray TextToAnsi(const QString &text)
{
    QStringEncoder encode(QStringConverter::System);
    return encode(text);
}
#else
QString AnsiToText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray TextToAnsi(const QString &text)
{
    // Qt writes "?" for every character beyond Latin-1.
    return text.toLatin1();
}
#endif

QByteArray TextValue(const QString &text, int maxLength)
{
    // A maxLength of 0 or less leaves the text whole; the cut counts characters before they are
    // encoded.
    return TextToAnsi(maxLength > 0 ? text.left(maxLength) : text);
}

QByteArray ByteValue(int value)
{
    // Example: 300 & 0xFF = 44, and -1 gives 0xFF.
    return QByteArray(1, static_cast<char>(value & 0xFF));
}

QString VoltageText(double volts)
{
    // The radio reads its thresholds with "." as decimal point and reports
    // them so; a "," from the user's number format would change the value.
    QString text = FloatToFixed(volts, 1);
    text.replace(CurrentNumberFormat().DS, QLatin1Char('.'));
    // rightJustified only pads on the left and does not truncate by default, so "100.0" stays five
    // characters.
    return text.rightJustified(kVoltageWidth, QLatin1Char(' '));
}
