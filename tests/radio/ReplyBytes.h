#pragma once

#include "QtPrinters.h"
#include "radio/Frame.h"

#include <QByteArray>

// Bytes written as hex pairs, blanks allowed: "02 41 61 5E 03".
inline QByteArray Bytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// A full acknowledgement with the status letter, as the radio sends it.
inline QByteArray Ack(char status)
{
    QByteArray frame("A", 1);
    frame.append(status);
    frame.append(2, '\0');
    FrameCommand(frame);
    return frame;
}

// A read reply for the register `letter` carrying `value`, as the radio
// sends it: "R" 01 "z", the body count, the letter, the value length and the
// value. `announced` puts another value length in bytes 7-8.
inline QByteArray ReadReply(char letter, const QByteArray &value, int announced = -1)
{
    const int length = announced >= 0 ? announced : int(value.size());
    const int body = 3 + int(value.size());
    QByteArray frame("R\x01z", 3);
    frame.append(char(body >> 8)).append(char(body & 0xFF));
    frame.append(letter);
    frame.append(char(length >> 8)).append(char(length & 0xFF));
    frame.append(value);
    FrameCommand(frame);
    return frame;
}

// The read request for `letter`, worked out by hand: "R" 01 letter framed.
inline QByteArray ReadRequest(char letter)
{
    const char checksum = char(0x100 - ((0x52 + 0x01 + quint8(letter)) & 0xFF));
    return QByteArray("\x02R\x01", 3) + letter + checksum + '\x03';
}

// The write frame for `code` and `value`, worked out by hand.
inline QByteArray WriteFrame(char code, const QByteArray &value)
{
    QByteArray payload("W", 1);
    const int count = value.isEmpty() ? 2 : int(value.size()) + 4;
    payload.append(char(count >> 8)).append(char(count & 0xFF)).append('\x01').append(code);
    if (!value.isEmpty())
        payload.append(char(value.size() >> 8)).append(char(value.size() & 0xFF)).append(value);
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    return '\x02' + payload + char(quint8(0x100 - sum)) + '\x03';
}
