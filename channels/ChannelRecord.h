#pragma once

#include <QtGlobal>

#include <array>

// One channel as the radio stores it.
struct tFreqRec {
    quint64 TX = 0; // transmit frequency, Hz
    quint64 RX = 0; // receive frequency, Hz
    quint8 BW = 0;  // 0 = 25 KHz, 1 = 12.5 KHz, anything else is shown as a questionable 12.5 KHz
};

constexpr int kChannelCount = 200;

// The whole channel table, indexed by channel number 0..199.
using tAFreqRec = std::array<tFreqRec, kChannelCount>;
