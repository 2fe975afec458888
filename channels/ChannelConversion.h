#pragma once

#include "config/FrequencyRange.h"
#include "config/RadioConfiguration.h"
#include "util/NumberFormat.h"

#include <QStringList>

#include "channels/ChannelGridModel.h"

// The texts a grid row shows for a channel.
ChannelRowTexts RowTextsOf(const ChannelRecord &record);

// Shows channels 0..count-1 of `freqs` in grid rows 1..count and empties the
// rows below. An empty slot (0 Hz / 0 Hz) shows as a blank row, as the grid
// writes it. A count above 200 is cut to 200, one below 0 taken as 0.
void ChannelsToGrid(ChannelGridModel &grid, const ChannelRecords &freqs, int count);
inline void ChannelTableToGrid(ChannelGridModel &grid, const ChannelTable &table)
{
    ChannelsToGrid(grid, table.records, table.count);
}

// The grid's channels as the radio would get them, or what stops them.
struct GridChannels {
    ChannelTable table;
    // One message per cell the radio cannot take, naming the channel, the
    // text as typed and what is allowed; the table is not to be sent then.
    QStringList errors;
};

// Reads the channel table from the grid. A row with any text in its TX or
// RX cell is a channel; its texts must be whole numbers of MHz in `format`
// (an empty cell is 0) that fit the radio's 32-bit field. A row whose
// frequencies are both 0 carries no channel. The count is the row number of
// the last row that carries one; rows inside the count without a channel
// become empty slots, all-zero records. The bandwidth is 25 KHz when its text starts with
// "2", 12.5 KHz otherwise. With `radioRange`, a frequency outside the
// radio's own range cannot be sent either, and the messages name that range.
GridChannels ChannelTableOfGrid(const ChannelGridModel &grid, const NumberFormat &format,
                                const FrequencyRange *radioRange = nullptr);
