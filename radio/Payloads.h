#pragma once

#include <QByteArray>
#include <QtGlobal>

// The command payloads the radio link sends, before FrameCommand frames them.

QByteArray WakeUpPayload();          // "M" "a" 00 01
QByteArray ProgrammingModePayload(); // "M" "a" 00 02
// "P" "b" 00 08 and the eight password digits.
QByteArray PasswordPayload(const QByteArray &digits);
// In the framed password command the digits start here, after STX and the
// four header bytes; the checksum follows them.
constexpr qsizetype kPasswordOffsetInFrame = 5;

// "R" 01 and the register's read letter.
QByteArray ReadRequestPayload(char readLetter);

// "W", the count of the bytes that follow (value length + 4), 01, the write
// code, the value length and the value; an empty value leaves out the length
// and sends the count 2. A value over 65531 bytes raises VexrError: its
// count would not fit the 16-bit field.
QByteArray WritePayload(quint8 writeCode, const QByteArray &value);
// In a framed write the value starts here, after STX and the six header
// bytes; the checksum follows it.
constexpr qsizetype kWriteValueOffsetInFrame = 8;
