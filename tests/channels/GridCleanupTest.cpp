/*
 * Tests that CleanupGrid and CompactGrid normalize a ChannelGridModel, with every case run for
 * each parameter of SeparatorTest. In-range frequency texts are rewritten with six decimals, and
 * bandwidth cells are normalized or cleared depending on whether the row holds a frequency. The
 * model must emit one dataChanged for a cleanup that changes cells and none for a grid that is
 * already clean. A key release mirrors the Tx cell into Rx only when the current cell is in Tx.
 * Compaction moves non-empty rows up in their order and leaves the channel labels and the current
 * row in place.
 */
#include "GridTestSupport.h"
#include "SeparatorParam.h"
#include "channels/GridCleanup.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {
// Short aliases for the model's column constants used in the Cell lookups below.
constexpr int kTx = ChannelGridModel::kTxColumn;
constexpr int kRx = ChannelGridModel::kRxColumn;
constexpr int kBw = ChannelGridModel::kBandwidthColumn;
} // namespace

// Empty fixture: all setup comes from SeparatorTest, and the instantiation at the end of the file
// supplies the parameters.
class GridCleanup : public SeparatorTest {};

// Each typed text goes into both Tx and Rx of row 7, and both cells must come out equal. Only
// values strictly between 200 and 500 are reformatted, and they are rounded to six decimals
// afterwards. So 499.9999999 becomes 500.000,000 while a typed 500 stays as it is. Likewise
// 200.0000001 becomes 200.000,000 while 200 stays. Surrounding blanks and a trailing MHz are
// dropped before the test. Grouped thousands, plain Hz integers, negatives, words and blank-only
// texts are left untouched.
TEST_P(GridCleanup, OnlyFrequenciesBetween200And500MHzTakeTheSixDecimalForm)
{
    struct Case {
        const char *typed;
        const char *cleaned;
    } cases[] = {
        {"200.5", "200.500,000"},
        {"462.5", "462.500,000"},
        {" 462.5 ", "462.500,000"},
        {"461.025,000", "461.025,000"},
        {"461.025 MHz", "461.025,000"},
        {"499.9999999", "500.000,000"},
        {"200.0000001", "200.000,000"},
        {"1,234.5", "1,234.5"},
        {"200", "200"},
        {"500", "500"},
        {"150", "150"},
        {"461025000", "461025000"},
        {"-461", "-461"},
        {"abc", "abc"},
        {"  ", "  "},
    };
    // A fresh grid for each case keeps one case's cleanup out of the next, and the typed text is
    // streamed into any failure message.
    for (const Case &c : cases) {
        ChannelGridModel grid;
        FillRow(grid, 7, L(c.typed), L(c.typed));
        CleanupGrid(grid);
        EXPECT_EQ(grid.Cell(7, kTx), L(c.cleaned)) << c.typed;
        EXPECT_EQ(grid.Cell(7, kRx), L(c.cleaned)) << c.typed;
    }
}

// In these cases, any text in Tx or Rx, even the unparsable abc, keeps a bandwidth. Texts whose
// first non-blank character is 2, or that read 25 KHz, become 25.0 KHz. Every other text becomes
// 12.5 KHz. A row whose frequency cells are empty or blank loses its bandwidth. An unknown code
// written as ? (code N) survives with its spacing collapsed for N up to 255. Code 256, or trailing
// text after the code, falls back to 12.5 KHz.
TEST_P(GridCleanup, FilledRowsGetACleanBandwidthAndBlankRowsLoseIt)
{
    struct Case {
        const char *tx;
        const char *rx;
        const char *bandwidth;
        const char *cleaned;
    } cases[] = {
        {"461.025", "", "2", "25.0 KHz"},
        {"461.025", "", "25 KHz", "25.0 KHz"},
        {"", "461.025", "  2x", "25.0 KHz"},
        {"abc", "", "x", "12.5 KHz"},
        {"461.025", "461.025", "1", "12.5 KHz"},
        {"461.025", "461.025", "", "12.5 KHz"},
        {"461.025", "461.025", "12.5 KHz?", "12.5 KHz"},
        {"", "", "25 KHz", ""},
        {"  ", "", "25 KHz", ""},
        // A code the program does not know stays that code, never 12.5.
        {"461.025", "461.025", "? (code 7)", "? (code 7)"},
        {"461.025", "461.025", " ?  (code  255) ", "? (code 255)"},
        {"461.025", "461.025", "? (code 256)", "12.5 KHz"},
        {"461.025", "461.025", "? (code 7) x", "12.5 KHz"},
    };
    for (const Case &c : cases) {
        ChannelGridModel grid;
        FillRow(grid, 3, L(c.tx), L(c.rx), QString::fromUtf8(c.bandwidth));
        CleanupGrid(grid);
        EXPECT_EQ(grid.Cell(3, kBw), QString::fromUtf8(c.cleaned)) << c.tx << '/' << c.rx << '/' << c.bandwidth;
    }
}

// Row 4 needs reformatting and row 90 has a bandwidth but no frequency, yet a single dataChanged
// must span both rows. A second cleanup finds nothing left to change and must emit nothing. The
// Fatal tester aborts the test on any breach of the model contract during these calls.
TEST_P(GridCleanup, CleaningSignalsOnceAndACleanGridNotAtAll)
{
    ChannelGridModel grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    FillRow(grid, 4, L("462.5"), L("462.5"));
    FillRow(grid, 90, QString(), QString(), QStringLiteral("2"));
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    CleanupGrid(grid);
    ASSERT_EQ(changed.count(), 1);
    // Arguments 0 and 1 of dataChanged are the top-left and bottom-right indexes; GridRow turns
    // each into a grid row number.
    EXPECT_EQ(ChannelGridModel::GridRow(changed.at(0).at(0).value<QModelIndex>()), 4);
    EXPECT_EQ(ChannelGridModel::GridRow(changed.at(0).at(1).value<QModelIndex>()), 90);
    CleanupGrid(grid);
    EXPECT_EQ(changed.count(), 1);
}

// Each keystroke sets the Tx cell and then calls GridKeyUp while the current cell is in Tx, so Rx
// holds every partial text in turn. The final cleanup formats both cells and adds 12.5 KHz because
// the row now has frequencies.
TEST_P(GridCleanup, TypingInTheTxColumnCopiesTheTextIntoTheRxCell)
{
    ChannelGridModel grid;
    grid.SetCurrentCell(6, kTx);
    for (const char *typed : {"4", "46", "462", "462.", "462.5"}) {
        grid.SetCell(6, kTx, L(typed));
        GridKeyUp(grid);
        EXPECT_EQ(grid.Cell(6, kRx), L(typed));
    }
    CleanupGrid(grid);
    EXPECT_EQ(grid.RowTexts(6), (ChannelRowTexts{L("462.500,000"), L("462.500,000"), QStringLiteral("12.5 KHz")}));
}

// GridKeyUp looks at the current cell when the key is released, so with the cursor on Rx or on
// bandwidth the Rx text 467.5 stays.
TEST_P(GridCleanup, AKeyReleasedOutsideTheTxColumnLeavesTheRxCellAlone)
{
    ChannelGridModel grid;
    FillRow(grid, 6, L("462.5"), L("467.5"));
    for (int column : {kRx, kBw}) {
        grid.SetCurrentCell(6, column);
        GridKeyUp(grid);
        EXPECT_EQ(grid.Cell(6, kRx), L("467.5")) << column;
    }
    // The Down key lands on the next row first; its release copies that row.
    FillRow(grid, 7, L("463.5"), L("468.5"));
    // Moving from row 6 to row 7 before the release stands for the Down key. Row 7's Tx overwrites
    // its own Rx, and row 6 keeps 467.5.
    grid.SetCurrentCell(6, kTx);
    grid.SetCurrentCell(7, kTx);
    GridKeyUp(grid);
    EXPECT_EQ(grid.Cell(6, kRx), L("467.5"));
    EXPECT_EQ(grid.Cell(7, kRx), L("463.5"));
}

// Rows 1, 3 and 200 hold a frequency and become rows 1, 2 and 3 in that order, cleaned as
// CleanupGrid would clean them. Row 50 has only a bandwidth, so it counts as empty and is dropped.
// All of this takes one dataChanged. Column 0 labels do not move: row 3 reads CH 002 and row 200
// reads CH 199, one less than the row number. The current row stays at 100.
TEST_P(GridCleanup, CompactingMovesFilledRowsUpInOrder)
{
    ChannelGridModel grid;
    FillRow(grid, 1, L("461.025"), L("461.025"), QStringLiteral("2"));
    FillRow(grid, 3, L("462.5"), QString());
    FillRow(grid, 200, QString(), L("464.5"), QStringLiteral("x"));
    FillRow(grid, 50, QString(), QString(), QStringLiteral("25 KHz"));
    grid.SetCurrentRow(100);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    CompactGrid(grid);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.RowTexts(1), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), QStringLiteral("25.0 KHz")}));
    EXPECT_EQ(grid.RowTexts(2), (ChannelRowTexts{L("462.500,000"), QString(), QStringLiteral("12.5 KHz")}));
    EXPECT_EQ(grid.RowTexts(3), (ChannelRowTexts{QString(), L("464.500,000"), QStringLiteral("12.5 KHz")}));
    for (int row = 4; row <= 200; ++row)
        EXPECT_EQ(grid.RowTexts(row), ChannelRowTexts()) << row;
    EXPECT_EQ(grid.Cell(3, 0), QStringLiteral(" CH 002"));
    EXPECT_EQ(grid.Cell(200, 0), QStringLiteral(" CH 199"));
    EXPECT_EQ(grid.CurrentRow(), 100);
}

// Row 2's Tx of two blanks makes it non-empty for compaction, so it moves up to row 1 instead of
// being dropped. Row 4 moves to row 2, and row 3 ends up empty.
TEST_P(GridCleanup, ACellOfBlanksKeepsItsRowWhenCompacting)
{
    ChannelGridModel grid;
    FillRow(grid, 2, QStringLiteral("  "), QString(), QStringLiteral("2"));
    FillRow(grid, 4, L("461.025"), L("461.025"));
    CompactGrid(grid);
    // A blank row for the clean-up (its bandwidth is gone) but not empty here.
    EXPECT_EQ(grid.RowTexts(1), (ChannelRowTexts{QStringLiteral("  "), QString(), QString()}));
    // This cell came from row 4 and was reformatted while being moved.
    EXPECT_EQ(grid.Cell(2, kTx), L("461.025,000"));
    EXPECT_EQ(grid.RowTexts(3), ChannelRowTexts());
}

// Creates the parameterized instances of every GridCleanup test above.
INSTANTIATE_SEPARATOR_TESTS(GridCleanup);
