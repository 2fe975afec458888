#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Register values on the wire: the tests a read reply must pass, the
// decoding of its value, and the encoding of a value to write.
//
// A read reply, byte 0 being STX: "R", 0x01, "z", the body count (2 bytes),
// the register letter, the value length L (2 bytes), the value, checksum,
// ETX. Nothing here ever reads past the bytes it is given.

// A read reply is at least this long.
constexpr int kShortestReadReply = 11;
// The value of a read reply starts here.
constexpr int kReadValueOffset = 9;

// The reply holds at least 11 bytes, 0x01 and "z" at bytes 2 and 3, and the
// letter asked for at byte 6.
bool IsReadReplyFor(const QByteArray &reply, char letter);

// Byte 9, unsigned.
quint8 ReplyByte(const QByteArray &reply);
// Bytes 9 and 10, big-endian.
quint16 ReplyWord(const QByteArray &reply);
// L, bytes 7 and 8, big-endian: the announced value length.
quint16 ReplyValueLength(const QByteArray &reply);
// L bytes from byte 9, or fewer when fewer arrived: then everything from
// byte 9 on, checksum and ETX included.
QByteArray ReplyTextBytes(const QByteArray &reply);

// Texts on the wire are single-byte characters of the system's code page
// (Latin-1 outside Windows): every byte becomes one character, so nothing
// read is lost, and a character the code page cannot hold is sent as "?".
QString AnsiToText(const QByteArray &bytes);
QByteArray TextToAnsi(const QString &text);
// The text cut to `maxLength` characters (0: not cut), in single bytes.
QByteArray TextValue(const QString &text, int maxLength);

// The low 8 bits of `value` as one byte.
QByteArray ByteValue(int value);

// Volts as the radio takes them: one decimal, "." as decimal point whatever
// the user's number format, left-filled with blanks to four characters and
// never cut (11.5 -> "11.5", 9.46 -> " 9.5", 100 -> "100.0").
QString VoltageText(double volts);
