#pragma once

#include <QtGlobal>

#include <array>

// One channel as the radio stores it.
struct ChannelRecord {
    quint64 txHz = 0;
    quint64 rxHz = 0;
    quint8 bandwidth = 0; // 0 = 25 KHz, 1 = 12.5 KHz; any other code is kept as the radio's unknown value

    bool operator==(const ChannelRecord &o) const
    {
        return txHz == o.txHz && rxHz == o.rxHz && bandwidth == o.bandwidth;
    }
    bool operator!=(const ChannelRecord &o) const { return !(*this == o); }
};

constexpr int kChannelCount = 200;
constexpr quint8 kBandwidthCode25 = 0;
constexpr quint8 kBandwidthCode12_5 = 1;

// A code other than these two is one the program does not know: it is shown,
// saved and compared as that code, never sent until the user picks one.
inline bool IsKnownBandwidthCode(quint8 code)
{
    return code == kBandwidthCode25 || code == kBandwidthCode12_5;
}
// A frequency travels as 32 bits of Hz; anything above would arrive wrapped.
constexpr quint64 kHighestWireHz = 0xFFFFFFFFULL;

inline bool FitsOnWire(const ChannelRecord &record)
{
    return record.txHz <= kHighestWireHz && record.rxHz <= kHighestWireHz;
}

// A record without frequencies is an empty slot of the table: a blank row
// in the grid, whatever its bandwidth byte.
inline bool IsEmptySlot(const ChannelRecord &record)
{
    return record.txHz == 0 && record.rxHz == 0;
}

// The whole channel table, indexed by channel number 0..199.
using ChannelRecords = std::array<ChannelRecord, kChannelCount>;
