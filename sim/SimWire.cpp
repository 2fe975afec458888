/*
 * Builds and checks the radio's frames (STX, payload, checksum, ETX) and composes its
 * acknowledgement and read replies from them. It also reads and writes single bytes and big-endian
 * 16-bit words.
 */
#include "sim/SimWire.h"

namespace sim {

quint8 Checksum(const QByteArray &bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    // The payload bytes plus the checksum sum to 0 mod 256: 'A' (0x41) + 'a' (0x61) = 0xA2, so the
    // checksum is 0x5E.
    return quint8(0u - sum);
}

QByteArray Frame(const QByteArray &payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + 3);
    frame.append(kStx);
    frame.append(payload);
    frame.append(char(Checksum(payload)));
    frame.append(kEtx);
    return frame;
}

bool FrameIsSound(const QByteArray &frame)
{
    // Three bytes is the smallest frame: STX, the checksum of an empty payload (0) and ETX.
    if (frame.size() < 3 || frame.front() != kStx || frame.back() != kEtx)
        return false;
    return Checksum(PayloadOf(frame)) == quint8(frame.at(frame.size() - 2));
}

QByteArray PayloadOf(const QByteArray &frame)
{
    return frame.size() < 3 ? QByteArray() : frame.mid(1, frame.size() - 3);
}

QByteArray FullAck(char status, char detail1, char detail2)
{
    return Frame(QByteArray() + kKindAck + status + detail1 + detail2);
}

QByteArray ShortAck()
{
    return Frame(QByteArray() + kKindAck + 'a');
}

// The body is the letter, the announced word and the value, and the outer length word counts the
// body as built. A 3-byte value thus gives a count of 6, even if `announced` says 10.
QByteArray ReadReply(char letter, quint16 announced, const QByteArray &value)
{
    QByteArray body;
    body.append(letter);
    AppendWord(body, announced);
    body.append(value);

    QByteArray payload;
    payload.append(kKindRead);
    payload.append(kReadHeader1);
    payload.append(kReadHeader2);
    AppendWord(payload, quint16(body.size()));
    payload.append(body);
    return Frame(payload);
}

char ByteAt(const QByteArray &bytes, int offset)
{
    return offset >= 0 && offset < bytes.size() ? bytes.at(offset) : char(0);
}

void AppendWord(QByteArray &bytes, quint16 word)
{
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

quint16 WordAt(const QByteArray &bytes, int offset)
{
    // Needs two bytes at `offset`, unlike ByteAt; high byte first.
    return quint16((quint8(bytes.at(offset)) << 8) | quint8(bytes.at(offset + 1)));
}

} // namespace sim
