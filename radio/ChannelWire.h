#pragma once

#include "radio/ChannelRecord.h"

#include <QByteArray>
#include <QString>

// The channel table on the wire: 9 bytes a channel (TX and RX as 32-bit
// big-endian Hz, the bandwidth byte), no separators.

constexpr int kChannelRecordBytes = 9;

// The record's 9 bytes; only the low 32 bits of each frequency travel.
QByteArray ChannelRecordBytes(const ChannelRecord &record);
// The record whose 9 bytes start at `at`; the caller makes sure they are there.
ChannelRecord ChannelRecordAt(const QByteArray &bytes, qsizetype at);

// "25   KHz", "12.5 KHz" or "? KHz", as the log shows a bandwidth byte.
QString BandwidthLogText(quint8 bandwidth);

// What a read reply of the channel table holds.
struct ChannelTableReply {
    int payloadCount = 0;   // P, bytes 7-8: the channel bytes announced
    int announced = 0;      // P / 9, remainder dropped
    int count = 0;          // announced, cut to the table's 200 channels
    qsizetype present = 0;  // channel bytes that arrived, before the checksum
    // Fewer bytes arrived than the `count` channels need.
    bool Truncated() const { return present < qsizetype(count) * kChannelRecordBytes; }
};

// Reads the counts of a reply that passed the read-reply tests. The channel
// bytes end where the reply's body count puts the checksum, or where the
// received bytes end when that comes first.
ChannelTableReply ChannelTableOf(const QByteArray &reply);
