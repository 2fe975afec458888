/*
 * Builds outgoing frames and checks whether received bytes hold one whole reply. FrameCommand adds
 * the checksum and STX/ETX; MessageComplete skips to the first STX and picks a reply shape by the
 * letter after it, and each shape counts only with its ETX in place and a matching checksum.
 */
#include "radio/Frame.h"

#include "radio/HexText.h"
#include "util/LogSink.h"

namespace {

quint8 ByteAt(const QByteArray &bytes, qsizetype pos)
{
    return static_cast<quint8>(bytes.at(pos));
}

bool IsFullAcknowledgement(const QByteArray &msg)
{
    // Shape: STX, 'A', three more bytes, the checksum of indexes 1 to 4 at index 5, ETX at 6;
    // bytes after the ETX do not prevent a match.
    return msg.size() >= 7 && msg.at(6) == kETX && CalcChecksum(msg.mid(1, 4)) == ByteAt(msg, 5);
}

bool IsShortAcknowledgement(const QByteArray &msg)
{
    // Shape: STX, 'A', 'a', the checksum of those two letters at index 3, ETX at 4.
    return msg.size() >= 5 && msg.at(2) == 'a' && CalcChecksum(msg.mid(1, 2)) == ByteAt(msg, 3)
           && msg.at(4) == kETX;
}

bool IsReadReply(const QByteArray &msg)
{
    if (msg.size() < 7)
        return false;
    // Big-endian data length; for n = 3 the checksum sits at index 9 and ETX at 10, so at least 11
    // bytes are needed.
    const qsizetype n = ByteAt(msg, 4) * 256 + ByteAt(msg, 5);
    if (msg.size() < n + 8 || msg.at(n + 7) != kETX || CalcChecksum(msg.mid(1, n + 5)) != ByteAt(msg, n + 6))
        return false;
    LogToMainForm(QStringLiteral("RMessageComplete: Len %1  N %2 %3, ETX@ %4, ChkSum%5 @ %6")
                      .arg(msg.size())
                      .arg(HexBytes(msg.mid(4, 2)))
                      .arg(n)
                      .arg(n + 8)
                      .arg(HexBytes(msg.mid(n + 6, 1)))
                      .arg(n + 7));
    return true;
}

} // namespace

quint8 CalcChecksum(const QByteArray &bytes)
{
    quint8 sum = 0;
    for (const char b : bytes)
        sum = static_cast<quint8>(sum + static_cast<quint8>(b));
    // Example: bytes 0x4D and 0x61 sum to 0xAE, so the checksum is 0x52.
    return static_cast<quint8>(0x100 - sum);
}

void AppendChecksum(QByteArray &bytes)
{
    bytes.append(static_cast<char>(CalcChecksum(bytes)));
}

void FrameCommand(QByteArray &payload)
{
    // The checksum is taken before STX is prepended, so STX is not in it.
    AppendChecksum(payload);
    payload.prepend(kSTX);
    payload.append(kETX);
}

bool MessageComplete(const QByteArray &data, QByteArray &reply)
{
    // Set on every path, even when false is returned.
    reply = data.startsWith("\r\n") ? data.mid(2) : data;

    const qsizetype stx = data.indexOf(kSTX);
    if (stx < 0)
        return false;
    const QByteArray msg = data.mid(stx);
    if (msg.size() < 4)
        return false;

    switch (msg.at(1)) {
    case 'A':
        if (IsFullAcknowledgement(msg))
            return true;
        if (IsShortAcknowledgement(msg)) {
            LogToMainForm(QStringLiteral("AMessageComplete: Len %1  ETX@ 5  ChkSum%2 @ 4")
                              .arg(msg.size())
                              .arg(HexBytes(msg.mid(3, 1))));
            return true;
        }
        return false;
    case 'R':
        return IsReadReply(msg);
    default:
        return false;
    }
}
