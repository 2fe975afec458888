/*
 * Writes a comment line and then one state-file line per channel: transmit from 450.0125 MHz in 50
 * kHz steps, receive 5 MHz above, and a last field alternating 0 and 1. The second channel reads
 * "ch=450062500 455062500 1".
 */
#include "bench/BenchRadio.h"

#include "radio/ChannelRecord.h"

namespace {
constexpr quint32 kFirstTxHz = 450012500;
constexpr quint32 kStepHz = 50000;
constexpr quint32 kRxOffsetHz = 5000000;
} // namespace

QString FullRadioStateText()
{
    QString text = QStringLiteral("# 200 channels, 12.5 and 25 KHz in turn\n");
    for (int i = 0; i < kChannelCount; ++i) {
        const quint32 tx = kFirstTxHz + quint32(i) * kStepHz;
        text += QStringLiteral("ch=%1 %2 %3\n").arg(tx).arg(tx + kRxOffsetHz).arg(i % 2);
    }
    return text;
}
