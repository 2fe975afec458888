#pragma once

#include <QByteArray>

// The radio's side of the wire format. Written on its own, apart from the
// programmer's frame code, so that a mistake on one side shows up as a
// disagreement instead of hiding in shared code.
namespace sim {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

// Reply kinds and the read-reply header the programmer insists on.
constexpr char kKindAck = 'A';
constexpr char kKindRead = 'R';
constexpr char kReadHeader1 = 0x01;
constexpr char kReadHeader2 = 'z';

// Two's complement of the 8-bit sum of `bytes`.
quint8 Checksum(const QByteArray &bytes);
// STX, payload, checksum of the payload, ETX.
QByteArray Frame(const QByteArray &payload);
// True when `frame` is STX, payload, matching checksum, ETX.
bool FrameIsSound(const QByteArray &frame);
// The payload of a frame of at least three bytes (between STX and checksum).
QByteArray PayloadOf(const QByteArray &frame);

// Full acknowledgement: 'A', status, two detail bytes.
QByteArray FullAck(char status, char detail1, char detail2);
// The five-byte acknowledgement some firmware sends: STX 'A' 'a' cs ETX.
QByteArray ShortAck();
// Read reply carrying `letter`, the announced value length `announced` and
// the `value` bytes actually present; the body count covers what is present.
QByteArray ReadReply(char letter, quint16 announced, const QByteArray &value);

// The byte at `offset`, 0 past the end.
char ByteAt(const QByteArray &bytes, int offset);
void AppendWord(QByteArray &bytes, quint16 word);
quint16 WordAt(const QByteArray &bytes, int offset);

} // namespace sim
