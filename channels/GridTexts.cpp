/*
 * Copies the channel rows' texts and the cell cursor out of the grid and writes them back. Grid
 * row `row` is kept at rows[row - 1], so the array is indexed from 0 while the grid's rows start
 * at kFirstChannelRow.
 */
#include "channels/GridTexts.h"

GridTexts TakeGridTexts(const ChannelGridModel &grid)
{
    GridTexts texts;
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row)
        texts.rows[row - 1] = grid.RowTexts(row);
    texts.currentRow = grid.CurrentRow();
    texts.currentColumn = grid.CurrentColumn();
    return texts;
}

void RestoreGridTexts(ChannelGridModel &grid, const GridTexts &texts)
{
    {
        ChannelGridModel::Batch batch(grid);
        for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row)
            grid.SetRowTexts(row, texts.rows[row - 1]);
    }
    // Runs after the batch's scope has ended.
    grid.SetCurrentCell(texts.currentRow, texts.currentColumn);
}
