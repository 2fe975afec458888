/*
 * Tests the grid's row commands: moving the current row up or down, inserting and deleting at the
 * current row, clearing every channel and forcing one bandwidth on all of them. The ChannelEditing
 * fixture fills all 200 rows with texts that name their own row, snapshots them in before, and
 * keeps a QAbstractItemModelTester on the model so any breach of the model's signal contract fails
 * at once. Each case edits a copy of the snapshot the way the command should, compares it with
 * ChannelRows, and checks the count and the row span of dataChanged.
 */
#include "GridTestSupport.h"
#include "channels/ChannelEditing.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Rows = std::vector<ChannelRowTexts>;

ChannelRowTexts Marked(int row)
{
    const QString n = QString::number(row);
    // Row 7 becomes tx7, rx7 and bw7, so a row that lands in the wrong place shows where it came
    // from.
    return {QStringLiteral("tx") + n, QStringLiteral("rx") + n, QStringLiteral("bw") + n};
}

// A grid whose every row tells where it came from.
class ChannelEditing : public ::testing::Test {
protected:
    ChannelGridModel grid;
    // Fatal mode stops the test at the first model-contract failure.
    QAbstractItemModelTester tester{&grid, QAbstractItemModelTester::FailureReportingMode::Fatal};
    Rows before;

    // Each test starts from the marked grid; cases that run several commands call Refill again.
    void SetUp() override { Refill(); }

    void Refill()
    {
        for (int row = 1; row <= 200; ++row)
            grid.SetRowTexts(row, Marked(row));
        // Taken after filling, so before is the reference every case edits.
        before = ChannelRows(grid);
    }

    // Row numbers (1-based) of the first and last rows the one dataChanged covered.
    static std::pair<int, int> ChangedRows(const QSignalSpy &spy)
    {
        // The first dataChanged's first and second arguments are its top-left and bottom-right
        // indexes.
        return {ChannelGridModel::GridRow(spy.at(0).at(0).value<QModelIndex>()),
                ChannelGridModel::GridRow(spy.at(0).at(1).value<QModelIndex>())};
    }
};

} // namespace

TEST_F(ChannelEditing, MovingARowExchangesItWithItsNeighbourAndTheCursorFollows)
{
    // Row 1 up and row 200 down have no neighbour: nothing moves and no signal is sent. Otherwise
    // the row swaps with its neighbour and the cursor goes with it, keeping column 2.
    struct Case {
        int from;
        bool up;
        int to; // the cursor afterwards; equal to `from` when nothing moves
    } cases[] = {
        {1, true, 1}, {2, true, 1}, {200, true, 199}, {200, false, 200}, {199, false, 200}, {1, false, 2},
    };
    for (const Case &c : cases) {
        Refill();
        grid.SetCurrentCell(c.from, 2);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        QSignalSpy moved(&grid, &ChannelGridModel::CurrentCellChanged);
        (c.up ? MoveChannelUp : MoveChannelDown)(grid);

        Rows expected = before;
        // When from equals to this swap is a no-op, so the same line covers both outcomes.
        std::swap(expected[c.from - 1], expected[c.to - 1]);
        EXPECT_EQ(ChannelRows(grid), expected) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(grid.CurrentRow(), c.to);
        EXPECT_EQ(grid.CurrentColumn(), 2);
        if (c.from == c.to) {
            EXPECT_EQ(changed.count(), 0);
            EXPECT_EQ(moved.count(), 0);
        } else {
            ASSERT_EQ(changed.count(), 1);
            // One dataChanged spanning just the two exchanged rows.
            EXPECT_EQ(ChangedRows(changed), std::make_pair(std::min(c.from, c.to), std::max(c.from, c.to)));
            EXPECT_EQ(moved.count(), 1);
        }
    }
}

TEST_F(ChannelEditing, InsertAndDeleteShiftTheRowsFromTheCurrentOneDown)
{
    // Insert pushes rows from the current one down and loses row 200; delete pulls them up and
    // leaves row 200 blank.
    struct Case {
        const char *name;
        std::function<void(ChannelGridModel &)> command;
        // What the command does to the rows, current row given 0-based.
        std::function<void(Rows &, int)> expect;
    } cases[] = {
        {"insert", InsertChannelRow,
         [](Rows &rows, int at) {
             rows.insert(rows.begin() + at, ChannelRowTexts());
             rows.pop_back();
         }},
        {"delete", DeleteChannelRow,
         [](Rows &rows, int at) {
             rows.erase(rows.begin() + at);
             rows.push_back(ChannelRowTexts());
         }},
    };
    for (const Case &c : cases) {
        // Rows 199 and 200 cover the edges: at row 200, insert just blanks it and delete removes
        // it.
        for (int current : {1, 100, 199, 200}) {
            Refill();
            grid.SetCurrentRow(current);
            QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
            c.command(grid);

            Rows expected = before;
            c.expect(expected, current - 1);
            EXPECT_EQ(ChannelRows(grid), expected) << c.name << ' ' << current;
            EXPECT_EQ(grid.CurrentRow(), current);
            ASSERT_EQ(changed.count(), 1);
            // The signal runs from the current row to 200, every row that shifted.
            EXPECT_EQ(ChangedRows(changed), std::make_pair(current, 200));
        }
    }
}

TEST_F(ChannelEditing, ClearingAllEmptiesEveryRowKeepsLabelsAndLogsOnce)
{
    LogCapture log;
    grid.SetCurrentRow(57);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    QSignalSpy header(&grid, &QAbstractItemModel::headerDataChanged);
    ClearAllChannels(grid);
    // Rows(200) is 200 blank rows.
    EXPECT_EQ(ChannelRows(grid), Rows(200));
    EXPECT_EQ(log.form, QStringList{QStringLiteral("User deletes all frequencies.")});
    EXPECT_EQ(changed.count(), 1);
    // Only cell data changes; the labels stay, so no header signal.
    EXPECT_EQ(header.count(), 0);
    EXPECT_EQ(grid.Cell(0, 1), QStringLiteral("TX Frequency"));
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral(" CH 000"));
    EXPECT_EQ(grid.Cell(200, 0), QStringLiteral(" CH 199"));
    EXPECT_EQ(grid.CurrentRow(), 57);
}

TEST(ChannelEditingForce, ForcingSetsTheBandwidthOfFilledRowsAndEmptiesBlankRows)
{
    // A row counts as filled when TX or RX holds non-blank text, even unreadable text such as "x":
    // such rows take the forced bandwidth, and every other row has its bandwidth emptied.
    struct Case {
        std::function<void(ChannelGridModel &)> command;
        const char *bandwidth;
        const char *logged;
    } cases[] = {
        {ForceBandwidth25, "25 KHz", "Setting all frequencies to 25KHz bandwidth"},
        {ForceBandwidth12k5, "12.5 KHz", "Setting all frequencies to 12.5KHz bandwidth"},
    };
    for (const Case &c : cases) {
        ChannelGridModel grid;
        FillRow(grid, 1, QStringLiteral("461.025"), QStringLiteral("461.025"), QStringLiteral("12.5 KHz"));
        FillRow(grid, 2, QString(), QStringLiteral("x"), QString());
        FillRow(grid, 200, QStringLiteral("462"), QString(), QStringLiteral("2"));
        FillRow(grid, 7, QString(), QString(), QStringLiteral("25 KHz"));
        // TX holding only spaces counts as blank, so row 9's bandwidth is emptied, yet the spaces
        // themselves are kept.
        FillRow(grid, 9, QStringLiteral("   "), QString(), QStringLiteral("12.5 KHz"));
        LogCapture log;
        c.command(grid);
        EXPECT_EQ(log.form, QStringList{QString::fromUtf8(c.logged)});
        for (int row = 1; row <= 200; ++row) {
            const bool filled = row == 1 || row == 2 || row == 200;
            EXPECT_EQ(grid.Cell(row, 3), filled ? QString::fromUtf8(c.bandwidth) : QString()) << row;
        }
        EXPECT_EQ(grid.Cell(9, 1), QStringLiteral("   "));
        EXPECT_EQ(grid.Cell(2, 2), QStringLiteral("x"));
    }
}
