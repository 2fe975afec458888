#pragma once

// Frames written out by hand from the protocol tables, independent of the
// simulator's own wire code, so a mistake there cannot agree with itself.

#include <QByteArray>

namespace hand {

inline QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// STX, payload, (256 - sum mod 256) mod 256, ETX.
inline QByteArray Framed(const QByteArray &payload)
{
    unsigned sum = 0;
    for (char c : payload)
        sum += static_cast<unsigned char>(c);
    QByteArray f;
    f += '\x02';
    f += payload;
    f += char((256 - sum % 256) % 256);
    f += '\x03';
    return f;
}

inline QByteArray Be16(int n)
{
    QByteArray b;
    b += char((n >> 8) & 0xFF);
    b += char(n & 0xFF);
    return b;
}

// "R", 0x01, letter.
inline QByteArray ReadRequest(char letter)
{
    return Framed(QByteArray("R\x01", 2) + letter);
}

// "W", n + 4, 0x01, code, n, value; "W", 0x00 0x02, 0x01, code when empty.
inline QByteArray WriteRequest(char code, const QByteArray &value)
{
    if (value.isEmpty())
        return Framed(QByteArray("W\x00\x02\x01", 4) + code);
    return Framed("W" + Be16(int(value.size()) + 4) + '\x01' + code + Be16(int(value.size())) + value);
}

// "R", 0x01, "z", N, letter, L, value with N = 3 + L.
inline QByteArray ReadReply(char letter, const QByteArray &value)
{
    return Framed(QByteArray("R\x01z", 3) + Be16(int(value.size()) + 3) + letter + Be16(int(value.size())) + value);
}

// Full acknowledgement "A", status, two detail bytes.
inline QByteArray Ack(char status, char d1, char d2)
{
    return Framed(QByteArray("A") + status + d1 + d2);
}

// The worked frames of the protocol.
inline QByteArray WakeUp() { return Hex("024D6100015103"); }
inline QByteArray ProgramMode() { return Hex("024D6100025003"); }
inline QByteArray Password(const QByteArray &digits = "73150462")
{
    return Framed(QByteArray("Pb\x00\x08", 4) + digits);
}
inline QByteArray Save() { return Hex("02570002017A2C03"); }
inline QByteArray ShortAck() { return Hex("0241615E03"); }

// One 9-byte channel record: TX and RX big-endian Hz, bandwidth byte.
inline QByteArray Channel(quint32 tx, quint32 rx, quint8 bw)
{
    QByteArray r;
    for (quint32 f : {tx, rx})
        for (int shift = 24; shift >= 0; shift -= 8)
            r += char((f >> shift) & 0xFF);
    r += char(bw);
    return r;
}

} // namespace hand
