#pragma once

class ChannelGridModel;

// The editing commands of the channel table. Each works on the TX, RX and
// bandwidth texts of grid rows 1..200 around the current row, completes at
// once and asks nothing; none touches the headings, the labels or the
// channel records.

// Exchanges the current row with the one above (below) and follows it with
// the cursor; nothing happens on the first (last) row.
void MoveChannelUp(ChannelGridModel &grid);
void MoveChannelDown(ChannelGridModel &grid);

// Logs "User deletes all frequencies." and empties every row.
void ClearAllChannels(ChannelGridModel &grid);

// Shifts the current row and all below it down by one (the last row falls
// off) and leaves the current row empty.
void InsertChannelRow(ChannelGridModel &grid);

// Shifts the rows below the current one up by one over it and empties the
// last row.
void DeleteChannelRow(ChannelGridModel &grid);

// Log a line, then give every filled row "12.5 KHz" ("25 KHz") and empty the
// bandwidth of every blank row.
void ForceBandwidth12k5(ChannelGridModel &grid);
void ForceBandwidth25(ChannelGridModel &grid);
