#pragma once

#include "channels/ChannelGridModel.h"

#include <array>

// Everything of the channel grid that an editing step can change: the texts
// of the 200 channel rows and the cell cursor. Restoring one puts the grid
// back exactly as it was.
struct GridTexts {
    std::array<ChannelRowTexts, ChannelGridModel::kLastChannelRow> rows;
    int currentRow = ChannelGridModel::kFirstChannelRow;
    int currentColumn = ChannelGridModel::kTxColumn;

    // Compares the texts only: moving the cursor alone is no change.
    bool SameTexts(const GridTexts &other) const { return rows == other.rows; }
};

GridTexts TakeGridTexts(const ChannelGridModel &grid);
void RestoreGridTexts(ChannelGridModel &grid, const GridTexts &texts);
