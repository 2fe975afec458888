/*
 * Implements the channel-table editing commands on the grid: exchanging rows, shifting rows to
 * insert or delete, clearing, and forcing one bandwidth text. Each command that touches several
 * cells opens a ChannelGridModel::Batch first, so the view gets one dataChanged over the changed
 * rectangle. The SetRowTexts calls nested inside that batch add to the same batch depth. Only the
 * TX, RX and bandwidth texts move. The " CH nnn" labels stay where they are, so a row's contents
 * change channel number when they move.
 */
#include "channels/ChannelEditing.h"

#include "channels/ChannelGridModel.h"
#include "channels/ChannelTexts.h"
#include "util/LogSink.h"

namespace {

void ExchangeRows(ChannelGridModel &grid, int first, int second)
{
    ChannelGridModel::Batch batch(grid);
    // The first row's texts are copied out before they are overwritten, because SetRowTexts
    // replaces them in place.
    const ChannelRowTexts kept = grid.RowTexts(first);
    grid.SetRowTexts(first, grid.RowTexts(second));
    grid.SetRowTexts(second, kept);
}

void ForceBandwidth(ChannelGridModel &grid, const QString &bandwidth)
{
    ChannelGridModel::Batch batch(grid);
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row)
        grid.SetCell(row, ChannelGridModel::kBandwidthColumn, IsBlankRow(grid, row) ? QString() : bandwidth);
}

} // namespace

void MoveChannelUp(ChannelGridModel &grid)
{
    const int row = grid.CurrentRow();
    // The model clamps CurrentRow to 1..200, so only the first row needs this guard.
    if (row == ChannelGridModel::kFirstChannelRow)
        return;
    ExchangeRows(grid, row, row - 1);
    grid.SetCurrentRow(row - 1);
}

void MoveChannelDown(ChannelGridModel &grid)
{
    const int row = grid.CurrentRow();
    if (row == ChannelGridModel::kLastChannelRow)
        return;
    ExchangeRows(grid, row, row + 1);
    grid.SetCurrentRow(row + 1);
}

void ClearAllChannels(ChannelGridModel &grid)
{
    LogToMainForm(QStringLiteral("User deletes all frequencies."));
    ChannelGridModel::Batch batch(grid);
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row)
        grid.EmptyRow(row);
}

void InsertChannelRow(ChannelGridModel &grid)
{
    const int current = grid.CurrentRow();
    ChannelGridModel::Batch batch(grid);
    // Copies from the bottom up so each row is read before it is overwritten, and the old row 200
    // is lost. When the current row is 200 the loop does nothing and only that row is emptied.
    for (int row = ChannelGridModel::kLastChannelRow; row > current; --row)
        grid.SetRowTexts(row, grid.RowTexts(row - 1));
    grid.EmptyRow(current);
}

void DeleteChannelRow(ChannelGridModel &grid)
{
    ChannelGridModel::Batch batch(grid);
    // Copies from the top down: row r takes row r+1 before row r+1 is itself overwritten.
    for (int row = grid.CurrentRow(); row < ChannelGridModel::kLastChannelRow; ++row)
        grid.SetRowTexts(row, grid.RowTexts(row + 1));
    grid.EmptyRow(ChannelGridModel::kLastChannelRow);
}

void ForceBandwidth12k5(ChannelGridModel &grid)
{
    LogToMainForm(QStringLiteral("Setting all frequencies to 12.5KHz bandwidth"));
    ForceBandwidth(grid, kBandwidth125Text);
}

void ForceBandwidth25(ChannelGridModel &grid)
{
    LogToMainForm(QStringLiteral("Setting all frequencies to 25KHz bandwidth"));
    ForceBandwidth(grid, kBandwidth25Text);
}
