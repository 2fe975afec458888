#pragma once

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
