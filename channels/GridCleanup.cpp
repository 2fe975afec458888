/*
 * Normalises the channel grid's texts, closes its empty rows and copies TX into RX as the user
 * types. CleanupGrid rewrites each channel row's two frequency cells and its bandwidth cell;
 * CompactGrid runs CleanupGrid first and then moves the filled rows up over the empty ones.
 * GridKeyUp is separate and touches one cell of the current row. Both grid-wide passes do their
 * edits while a ChannelGridModel::Batch is held, and CompactGrid holds its own around the nested
 * CleanupGrid call.
 */
#include "channels/GridCleanup.h"

#include "channels/ChannelGridModel.h"
#include "channels/ChannelTexts.h"
#include "config/ValueText.h"
#include "radio/ChannelRecord.h"
#include "util/TextHelpers.h"

namespace {

// Both bounds are exclusive: a text reading exactly 200 or 500 MHz stays as typed.
constexpr double kLowestCleanedMHz = 200.0;
constexpr double kHighestCleanedMHz = 500.0;

// A cell of blanks is left as it is. Any other text is rewritten only when its value lies strictly
// between the two bounds, so "461.025" gets the grouped form and "150" stays as typed.
void CleanupFrequencyCell(ChannelGridModel &grid, int row, int column)
{
    const QString text = grid.Cell(row, column);
    if (TrimBlanks(text).isEmpty())
        return;
    const double mhz = FrequencyTextToMHz(text);
    if (mhz > kLowestCleanedMHz && mhz < kHighestCleanedMHz)
        grid.SetCell(row, column, MHzToFrequencyText(mhz));
}

// A blank row gets the empty text. A code outside the known ones keeps a text of its own from
// UnknownBandwidthText and is not forced to one of the two standard texts.
QString CleanBandwidthText(const ChannelGridModel &grid, int row)
{
    if (IsBlankRow(grid, row))
        return QString();
    const quint8 code = BandwidthCodeOfText(grid.Cell(row, ChannelGridModel::kBandwidthColumn));
    if (!IsKnownBandwidthCode(code))
        return UnknownBandwidthText(code);
    return code == kBandwidthCode25 ? kBandwidth25CleanText : kBandwidth125Text;
}

// Only the empty text counts here; a cell holding blanks keeps its row, unlike the trimmed test in
// CleanupFrequencyCell. The bandwidth text plays no part.
bool IsEmptyForCompacting(const ChannelGridModel &grid, int row)
{
    return grid.Cell(row, ChannelGridModel::kTxColumn).isEmpty()
           && grid.Cell(row, ChannelGridModel::kRxColumn).isEmpty();
}

} // namespace

void CleanupGrid(ChannelGridModel &grid)
{
    ChannelGridModel::Batch batch(grid);
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row) {
        CleanupFrequencyCell(grid, row, ChannelGridModel::kTxColumn);
        CleanupFrequencyCell(grid, row, ChannelGridModel::kRxColumn);
        // Runs after the row's frequency cells are cleaned, so IsBlankRow judges the cleaned
        // texts.
        grid.SetCell(row, ChannelGridModel::kBandwidthColumn, CleanBandwidthText(grid, row));
    }
}

void CompactGrid(ChannelGridModel &grid)
{
    ChannelGridModel::Batch batch(grid);
    CleanupGrid(grid);
    // target is the next row to fill and never passes row, so a copy never overwrites a filled row
    // that is still to be read. Example: rows 1 and 3 filled, row 2 empty: row 3 moves to 2 and
    // the tail loop empties rows 3 onward.
    int target = ChannelGridModel::kFirstChannelRow;
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row) {
        if (IsEmptyForCompacting(grid, row))
            continue;
        if (row != target)
            grid.SetRowTexts(target, grid.RowTexts(row));
        ++target;
    }
    // These rows are either empty or still hold the texts that were just copied upward.
    for (; target <= ChannelGridModel::kLastChannelRow; ++target)
        grid.EmptyRow(target);
}

void GridKeyUp(ChannelGridModel &grid)
{
    if (grid.CurrentColumn() != ChannelGridModel::kTxColumn)
        return;
    const int row = grid.CurrentRow();
    grid.SetCell(row, ChannelGridModel::kRxColumn, grid.Cell(row, ChannelGridModel::kTxColumn));
}
