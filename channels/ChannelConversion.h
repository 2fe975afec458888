#pragma once

#include "channels/ChannelRecord.h"

class ChannelGridModel;

// Shows channels 0..count-1 of `freqs` in grid rows 1..count and empties the
// rows below. A count above 200 is cut to 200, one below 0 taken as 0.
void ChannelsToGrid(ChannelGridModel &grid, const tAFreqRec &freqs, int count);

// Fills `freqs` from the grid for sending and returns the channel count: the
// row number of the last row that holds a frequency (a digit 1-9 or the
// decimal separator in its TX or RX text), 0 when there is none. A row inside
// the count that holds no frequency becomes an all-zero record, so a stale
// channel from an earlier download is never sent; records beyond the count
// are left alone.
//
// A frequency that is negative or too large for the radio's record raises
// VexrError ("Range check error ...", naming the row and the text) and leaves
// `freqs` unchanged.
int GridToChannels(const ChannelGridModel &grid, tAFreqRec &freqs);
