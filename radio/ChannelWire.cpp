/*
 * Turns a channel record into its 9 wire bytes and back, gives the log's text for a bandwidth byte
 * and reads the size fields of a channel-table read reply. The big-endian helpers below write and
 * read exactly four bytes, so each record is a TX field, an RX field and one bandwidth byte.
 */
#include "radio/ChannelWire.h"

#include "radio/ValueEncoding.h"

#include <algorithm>

namespace {
// The body count sits at bytes 4-5 and counts from byte 6 up to the checksum.
constexpr int kBodyCountOffset = 4;
constexpr int kBodyStart = 6;

// Shifts 24, 16, 8 and 0 take only the low 32 bits, so 0x100000001 goes out as 00 00 00 01.
void AppendBigEndian32(QByteArray &bytes, quint64 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

// Uses QByteArray::at, which expects all four bytes to be there; ChannelRecordAt leaves that check
// to its caller.
quint32 BigEndian32At(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}
} // namespace

QByteArray ChannelRecordBytes(const ChannelRecord &record)
{
    QByteArray bytes;
    bytes.reserve(kChannelRecordBytes);
    AppendBigEndian32(bytes, record.txHz);
    AppendBigEndian32(bytes, record.rxHz);
    bytes.append(static_cast<char>(record.bandwidth));
    return bytes;
}

ChannelRecord ChannelRecordAt(const QByteArray &bytes, qsizetype at)
{
    ChannelRecord record;
    record.txHz = BigEndian32At(bytes, at);
    record.rxHz = BigEndian32At(bytes, at + 4);
    record.bandwidth = static_cast<quint8>(bytes.at(at + 8));
    return record;
}

QString BandwidthLogText(quint8 bandwidth)
{
    switch (bandwidth) {
    case kBandwidthCode25:
        return QStringLiteral("25   KHz");
    case kBandwidthCode12_5:
        return QStringLiteral("12.5 KHz");
    default:
        return QStringLiteral("? KHz");
    }
}

// With P = 18, announced and count are both 2; with P = 2250, announced is 250 and count 200. The
// body count comes from bytes 4-5 and is 0 when the reply is too short to hold them. `present` is
// clamped at 0, so a reply that ends before the value offset reads as nothing received.
ChannelTableReply ChannelTableOf(const QByteArray &reply)
{
    ChannelTableReply table;
    table.payloadCount = ReplyValueLength(reply);
    table.announced = table.payloadCount / kChannelRecordBytes;
    table.count = std::min(table.announced, kChannelCount);
    const qsizetype bodyCount = reply.size() > kBodyCountOffset + 1
                                    ? static_cast<quint8>(reply.at(kBodyCountOffset)) * 256
                                          + static_cast<quint8>(reply.at(kBodyCountOffset + 1))
                                    : 0;
    const qsizetype end = std::min<qsizetype>(reply.size(), kBodyStart + bodyCount);
    table.present = std::max<qsizetype>(0, end - kReadValueOffset);
    return table;
}
