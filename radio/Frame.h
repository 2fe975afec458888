#pragma once

#include <QByteArray>

// Frame layout: STX, payload, checksum of the payload, ETX.
constexpr char kSTX = 0x02;
constexpr char kETX = 0x03;

// Two's complement of the 8-bit sum of the bytes: bytes plus checksum add up
// to 0 mod 256.
quint8 CalcChecksum(const QByteArray &bytes);
void AppendChecksum(QByteArray &bytes);
// Turns a payload into a whole frame in place.
void FrameCommand(QByteArray &payload);

// True when `data` holds a whole, checksum-correct acknowledgement (full or
// short form) or read reply. `reply` always receives `data` without one
// leading CR LF; bytes before STX stay in it.
bool MessageComplete(const QByteArray &data, QByteArray &reply);
