#pragma once

#include "util/NumberFormat.h"

#include <QString>

class ChannelGridModel;

// A rectangle of editable cells in grid addressing (rows 1..200, columns
// 1..3), both corners included.
struct CellBlock {
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;

    bool IsEmpty() const { return bottom < top || right < left; }
};

// The block as spreadsheets paste it: cells separated by tabs, every line
// ended by CR LF, and numbers as spreadsheets read them: a frequency that
// reads as MHz in `format` becomes a plain number with `format`'s decimal
// separator, no groups and no trailing zeros ("461.025"), a bandwidth "25"
// or "12.5". Any other text goes as it stands.
QString CopyCellBlock(const ChannelGridModel &grid, const CellBlock &block, const NumberFormat &format);

// Empties every cell of the block.
void ClearCellBlock(ChannelGridModel &grid, const CellBlock &block);

// Puts tab-separated text (comma-separated when it holds no tab and the
// decimal separator is not the comma) into the grid from (row, column)
// rightwards and downwards. Each cell takes its text as if typed, blanks
// around it trimmed and spreadsheet quotes removed. Text that would run past
// the last channel or the bandwidth column is refused whole: the grid stays
// as it was and the message says why. Empty on success.
QString PasteCellText(ChannelGridModel &grid, int row, int column, const QString &text, QChar decimalSeparator);
