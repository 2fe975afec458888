/*
 * Moves channel tables between ChannelRecord form and the grid's texts. RowTextsOf and
 * ChannelsToGrid write every channel row. ChannelTableOfGrid reads the rows back, checks each
 * frequency cell with CellHz and collects one message per cell the radio cannot take.
 */
#include "channels/ChannelConversion.h"

#include "channels/ChannelGridModel.h"
#include "channels/ChannelTexts.h"
#include "config/ConfigurationCheck.h"
#include "config/FrequencyRange.h"
#include "config/RadioLimits.h"
#include "config/ValueText.h"
#include "util/TextHelpers.h"

#include <algorithm>

namespace {

constexpr double kHzPerMHz = 1000000.0;

QString HzToFrequencyText(quint64 hz)
{
    return MHzToFrequencyText(static_cast<double>(hz) / kHzPerMHz);
}

// The cell's Hz; an empty cell is 0. False, with the message, when the
// radio cannot take the text; with the radio's range known, the message
// names that range.
bool CellHz(const QString &text, const NumberFormat &format, const FrequencyRange *range, int channel,
            bool transmit, quint64 &hz, QStringList &errors)
{
    hz = 0;
    if (text.isEmpty())
        return true;
    // The text must read as MHz, fit within kHighestWireHz and, when a range is given, lie inside
    // it.
    if (ReadMHz(text, format, hz) && hz <= kHighestWireHz && (range == nullptr || range->Holds(hz)))
        return true;
    errors << CannotSend(FieldName::Frequency(channel, transmit), text,
                         range != nullptr ? AllowedRadioFrequencies(*range) : AllowedFrequencies());
    return false;
}

} // namespace

ChannelRowTexts RowTextsOf(const ChannelRecord &record)
{
    return {HzToFrequencyText(record.txHz), HzToFrequencyText(record.rxHz), BandwidthCodeText(record.bandwidth)};
}

void ChannelsToGrid(ChannelGridModel &grid, const ChannelRecords &freqs, int count)
{
    count = std::clamp(count, 0, kChannelCount);
    ChannelGridModel::Batch batch(grid);
    // Every channel row is written, so rows past `count` and empty slots are cleared. Row 0 holds
    // the headings, hence row = i + 1.
    for (int i = 0; i < kChannelCount; ++i) {
        const int row = i + 1;
        if (i < count && !IsEmptySlot(freqs[i])) {
            grid.SetRowTexts(row, RowTextsOf(freqs[i]));
        } else {
            grid.EmptyRow(row);
        }
    }
}

GridChannels ChannelTableOfGrid(const ChannelGridModel &grid, const NumberFormat &format,
                                const FrequencyRange *radioRange)
{
    GridChannels result;
    ChannelTable &table = result.table;
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row) {
        const int channel = row - 1;
        const QString tx = TrimBlanks(grid.Cell(row, ChannelGridModel::kTxColumn));
        const QString rx = TrimBlanks(grid.Cell(row, ChannelGridModel::kRxColumn));
        if (tx.isEmpty() && rx.isEmpty())
            continue;
        ChannelRecord record;
        // Both cells are checked in separate statements, so a row with two bad cells adds two
        // messages.
        const bool txOk = CellHz(tx, format, radioRange, channel, true, record.txHz, result.errors);
        const bool rxOk = CellHz(rx, format, radioRange, channel, false, record.rxHz, result.errors);
        // A row whose texts both read as 0 carries no channel and does not move the count.
        if (!txOk || !rxOk || (record.txHz == 0 && record.rxHz == 0))
            continue;
        record.bandwidth = BandwidthCodeOfText(grid.Cell(row, ChannelGridModel::kBandwidthColumn));
        table.records[channel] = record;
        // Rows are read in rising order, so the last row with a channel sets the count. Channels
        // in rows 3 and 7 give a count of 7, with records 0, 1, 3, 4 and 5 left as they were made.
        table.count = row;
    }
    return result;
}
