/*
 * Tests ChannelTableHistory, which records grid changes as steps on an undo stack. Record runs a
 * change function and pushes one step named by its text, returning false and pushing nothing when
 * the change leaves the texts as they were. RecordSince does the same against texts taken earlier
 * with TakeGridTexts. A parameterized suite runs every table command through record, undo and redo
 * and checks both texts and cursor; the remaining tests cover empty changes, step order, the loss
 * of redo steps, and a change that throws partway.
 */
#include "GridTestSupport.h"
#include "channels/CellBlock.h"
#include "channels/ChannelConversion.h"
#include "channels/ChannelEditing.h"
#include "channels/ChannelTableHistory.h"
#include "channels/GridCleanup.h"
#include "channels/UsaStandardChannels.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One parameter: the name used as the step's undo text, plus the command applied to the grid.
struct StepCase {
    const char *name;
    std::function<void(ChannelGridModel &)> change;
};

// gtest calls this to print a case, so failures show the command name.
void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.name;
}

class HistoryStepTest : public ::testing::TestWithParam<StepCase> {
protected:
    // Rows 1, 3, 4 and 200 hold varied texts, including a non-numeric TX and blank cells, and
    // ASSERT_NE in the test requires every command to change something here; the cursor is placed
    // on row 3's RX cell so that undo can be checked to restore it.
    HistoryStepTest()
    {
        FillRow(grid, 1, QStringLiteral("461.025"), QStringLiteral("461.025"), QStringLiteral("12.5 KHz"));
        FillRow(grid, 3, QStringLiteral("462.5"), QStringLiteral("467.5"), QStringLiteral("25"));
        FillRow(grid, 4, QStringLiteral("abc"), QString(), QString());
        FillRow(grid, 200, QStringLiteral("450"), QStringLiteral("455"), QStringLiteral("25 KHz"));
        grid.SetCurrentCell(3, ChannelGridModel::kRxColumn);
    }

    // Members are built in declaration order, so the capture is already active while the
    // constructor fills the grid.
    LogCapture log;
    ChannelGridModel grid;
};

} // namespace

// Every table command is one step that undo takes back completely and redo
// puts back exactly, cursor included.
TEST_P(HistoryStepTest, UndoRestoresAndRedoRepeats)
{
    ChannelTableHistory history(grid);
    const auto before = ChannelRows(grid);
    const int row = grid.CurrentRow();
    const int column = grid.CurrentColumn();

    ASSERT_TRUE(history.Record(QString::fromLatin1(GetParam().name), [this] { GetParam().change(grid); }));
    const auto after = ChannelRows(grid);
    const int rowAfter = grid.CurrentRow();
    // A command that changed nothing would push no step and leave nothing for undo to test.
    ASSERT_NE(after, before);
    EXPECT_EQ(history.Stack().count(), 1);
    EXPECT_EQ(history.Stack().undoText(), QString::fromLatin1(GetParam().name));

    history.Stack().undo();
    EXPECT_EQ(ChannelRows(grid), before);
    EXPECT_EQ(grid.CurrentRow(), row);
    EXPECT_EQ(grid.CurrentColumn(), column);

    // Redo must restore the texts and the row the cursor had after the command; the column is not
    // compared.
    history.Stack().redo();
    EXPECT_EQ(ChannelRows(grid), after);
    EXPECT_EQ(grid.CurrentRow(), rowAfter);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, HistoryStepTest,
    ::testing::Values(StepCase{"Move Up", MoveChannelUp}, StepCase{"Move Down", MoveChannelDown},
                      StepCase{"Clear All", ClearAllChannels}, StepCase{"Insert Line", InsertChannelRow},
                      StepCase{"Delete Line", DeleteChannelRow}, StepCase{"Compact Lines", CompactGrid},
                      StepCase{"USA Standard", FillUsaStandardChannels}, StepCase{"Force 12.5", ForceBandwidth12k5},
                      StepCase{"Force 25", ForceBandwidth25}, StepCase{"Clean Up", CleanupGrid},
                      StepCase{"Paste",
                               [](ChannelGridModel &g) {
                                   PasteCellText(g, 2, 1, QStringLiteral("1\t2\t25\r\n3\t4\t12.5\r\n"),
                                                 QLatin1Char('.'));
                               }},
                      StepCase{"Delete Cells",
                               [](ChannelGridModel &g) { ClearCellBlock(g, CellBlock{1, 1, 3, 2}); }},
                      StepCase{"Import",
                               [](ChannelGridModel &g) {
                                   ChannelTable table;
                                   // Only record 4 is set and count is 5, so the import also
                                   // brings in four default-constructed records ahead of it.
                                   table.records[4] = ChannelRecord{450000000, 455000000, kBandwidthCode25};
                                   table.count = 5;
                                   ChannelTableToGrid(g, table);
                               }}),
    [](const ::testing::TestParamInfo<StepCase> &info) {
        // Parameter names may contain only letters and digits, so spaces and dots are dropped,
        // which turns Force 12.5 into Force125.
        std::string name;
        for (const char *c = info.param.name; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        }
        return name;
    });

TEST(ChannelTableHistoryTest, AChangeThatChangesNothingIsNoStep)
{
    ChannelGridModel grid;
    ChannelTableHistory history(grid);
    // Clean-up of an empty grid, and a cursor move, change no text.
    EXPECT_FALSE(history.Record(QStringLiteral("Clean Up"), [&grid] { CleanupGrid(grid); }));
    EXPECT_FALSE(history.Record(QStringLiteral("Move"), [&grid] { grid.SetCurrentCell(5, 2); }));
    EXPECT_EQ(history.Stack().count(), 0);
}

TEST(ChannelTableHistoryTest, StepsUndoInReverseOrderAndANewStepDropsTheRedo)
{
    LogCapture log;
    ChannelGridModel grid;
    ChannelTableHistory history(grid);
    // Texts taken before the edit let RecordSince detect a change made outside Record, as typing
    // into a cell is.
    const GridTexts typed = TakeGridTexts(grid);
    grid.SetCell(1, 1, QStringLiteral("461.025"));
    ASSERT_TRUE(history.RecordSince(QStringLiteral("Typing"), typed));
    const auto afterTyping = ChannelRows(grid);
    history.Record(QStringLiteral("Insert Line"), [&grid] { InsertChannelRow(grid); });
    history.Record(QStringLiteral("Clear All"), [&grid] { ClearAllChannels(grid); });

    // The two undos take back Clear All and then Insert Line, leaving only the typed text; a third
    // undo removes that as well.
    history.Stack().undo();
    history.Stack().undo();
    EXPECT_EQ(ChannelRows(grid), afterTyping);
    history.Stack().undo();
    EXPECT_EQ(grid.Cell(1, 1), QString());
    EXPECT_FALSE(history.Stack().canUndo());

    history.Stack().redo();
    // Two steps are still waiting to be redone here, and recording a new step discards both of
    // them.
    history.Record(QStringLiteral("Delete Line"), [&grid] { DeleteChannelRow(grid); });
    EXPECT_FALSE(history.Stack().canRedo());
    EXPECT_EQ(history.Stack().undoText(), QStringLiteral("Delete Line"));
}

TEST(ChannelTableHistoryTest, AChangeThatRaisesIsRecordedAsFarAsItGot)
{
    ChannelGridModel grid;
    ChannelTableHistory history(grid);
    // The exception passes out of Record, yet the cell written before the throw is still pushed as
    // an undoable step.
    EXPECT_THROW(history.Record(QStringLiteral("Half"),
                                [&grid] {
                                    grid.SetCell(2, 1, QStringLiteral("x"));
                                    throw std::runtime_error("stop");
                                }),
                 std::runtime_error);
    ASSERT_TRUE(history.Stack().canUndo());
    history.Stack().undo();
    EXPECT_EQ(grid.Cell(2, 1), QString());
}
