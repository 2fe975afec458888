#include "channels/ChannelConversion.h"

#include "channels/ChannelGridModel.h"
#include "channels/ChannelTexts.h"
#include "util/Error.h"
#include "util/NumberFormat.h"
#include "util/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHzPerMHz = 1000000.0;
// 2^63: the first value beyond the signed 64-bit range.
constexpr double kFirstHzOutOfRange = 9223372036854775808.0;

QString HzToFrequencyText(quint64 hz)
{
    return MHzToFrequencyText(static_cast<double>(hz) / kHzPerMHz);
}

QString BandwidthCodeText(quint8 code)
{
    switch (code) {
    case 0:
        return kBandwidth25Text;
    case 1:
        return kBandwidth125Text;
    default:
        return kBandwidthQuestionableText;
    }
}

bool HoldsFrequency(const QString &trimmedText)
{
    return !KeepOnlyChars(trimmedText, QStringLiteral("123456789") + CurrentNumberFormat().DS).isEmpty();
}

// MHz text to Hz, rounded half to even (the default rounding mode).
quint64 FrequencyTextToHz(const QString &text, int row, const char *which)
{
    const double hz = std::nearbyint(FrequencyTextToMHz(text) * kHzPerMHz);
    if (!std::isfinite(hz) || hz < 0 || hz >= kFirstHzOutOfRange) {
        throw VexrError(QStringLiteral("Range check error in row CH %1: %2 frequency \"%3\" is not a frequency "
                                       "the radio can hold.")
                            .arg(IntToZeroPadded(row - 1, 3), QLatin1String(which), text));
    }
    return static_cast<quint64>(hz);
}

} // namespace

void ChannelsToGrid(ChannelGridModel &grid, const tAFreqRec &freqs, int count)
{
    count = std::clamp(count, 0, kChannelCount);
    ChannelGridModel::Batch batch(grid);
    for (int i = 0; i < kChannelCount; ++i) {
        const int row = i + 1;
        if (i < count) {
            grid.SetRowTexts(row, {HzToFrequencyText(freqs[i].TX), HzToFrequencyText(freqs[i].RX),
                                   BandwidthCodeText(freqs[i].BW)});
        } else {
            grid.EmptyRow(row);
        }
    }
}

int GridToChannels(const ChannelGridModel &grid, tAFreqRec &freqs)
{
    tAFreqRec converted = freqs;
    std::array<bool, kChannelCount> taken{};
    int count = 0;
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row) {
        const QString tx = TrimBlanks(grid.Cell(row, ChannelGridModel::kTxColumn));
        const QString rx = TrimBlanks(grid.Cell(row, ChannelGridModel::kRxColumn));
        if (!HoldsFrequency(tx) && !HoldsFrequency(rx))
            continue;
        tFreqRec &record = converted[row - 1];
        record.TX = FrequencyTextToHz(tx, row, "TX");
        record.RX = FrequencyTextToHz(rx, row, "RX");
        record.BW = IsWideBandwidthText(grid.Cell(row, ChannelGridModel::kBandwidthColumn)) ? 0 : 1;
        taken[row - 1] = true;
        count = row;
    }
    for (int i = 0; i < count; ++i) {
        if (!taken[i])
            converted[i] = tFreqRec();
    }
    freqs = converted;
    return count;
}
