/*
 * Tests the channel grid model, whose grid coordinates hold headings in row 0 and channel labels
 * in column 0, while Qt view indexes cover only the 200 by 3 editable area. A view index therefore
 * sits one row and one column below its grid cell. The tests check that mapping in both
 * directions, header signals for heading and label writes, dataChanged merging inside Batch
 * scopes, and cursor clamping. RectOf turns a captured dataChanged signal back into grid
 * coordinates so expectations can be written in grid terms.
 */
#include "GridTestSupport.h"
#include "channels/ChannelGridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using M = ChannelGridModel;

// Grid cell (row, column) of the first dataChanged rectangle's corners.
struct ChangedRect {
    int top, left, bottom, right;
    bool operator==(const ChangedRect &o) const
    {
        return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
    }
};

// Reads the topLeft and bottomRight indexes from a dataChanged argument list and converts them
// with GridRow and GridColumn, so view index (6, 1) comes back as grid cell (7, 2).
ChangedRect RectOf(const QList<QVariant> &signalArgs)
{
    const auto topLeft = signalArgs.at(0).value<QModelIndex>();
    const auto bottomRight = signalArgs.at(1).value<QModelIndex>();
    return {M::GridRow(topLeft), M::GridColumn(topLeft), M::GridRow(bottomRight), M::GridColumn(bottomRight)};
}

} // namespace

TEST(ChannelGridModel, PassesTheModelTesterWhileBeingEdited)
{
    M grid;
    // In Fatal mode any breach of Qt's model rules stops the test, so setData, a 200-row Batch and
    // the header writes below are each checked against those rules.
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.setData(grid.index(0, 0), QStringLiteral("461.025"));
    grid.setData(grid.index(199, 2), QStringLiteral("25 KHz"));
    {
        M::Batch batch(grid);
        for (int row = 1; row <= 200; ++row)
            FillRow(grid, row, QString::number(row), QString::number(row), QStringLiteral("x"));
    }
    grid.SetCell(0, 1, QStringLiteral("TX"));
    grid.SetCell(17, 0, QStringLiteral("label"));
    EXPECT_EQ(grid.Cell(200, 3), QStringLiteral("x"));
}

TEST(ChannelGridModel, ShowsTwoHundredChannelRowsWithHeadingsAndLabelsAsHeaders)
{
    M grid;
    // The counts exclude the heading row and the label column, and a cell index reports no child
    // rows, so the model is a flat table.
    EXPECT_EQ(grid.rowCount(), 200);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.rowCount(grid.index(0, 0)), 0);

    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("Channel"));
    EXPECT_EQ(grid.Cell(0, 1), QStringLiteral("TX Frequency"));
    EXPECT_EQ(grid.Cell(0, 2), QStringLiteral("RX Frequency"));
    EXPECT_EQ(grid.Cell(0, 3), QStringLiteral("Bandwidth"));
    // Labels number channels from zero with a leading space, so grid row 1 is CH 000 and row 200
    // is CH 199.
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral(" CH 000"));
    EXPECT_EQ(grid.Cell(11, 0), QStringLiteral(" CH 010"));
    EXPECT_EQ(grid.Cell(200, 0), QStringLiteral(" CH 199"));

    // Horizontal section n reads heading column n + 1, so section 3 falls past the last heading
    // and yields an invalid QVariant; vertical sections behave the same way against the labels.
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("TX Frequency"));
    EXPECT_EQ(grid.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Bandwidth"));
    EXPECT_FALSE(grid.headerData(3, Qt::Horizontal).isValid());
    EXPECT_EQ(grid.headerData(0, Qt::Vertical).toString(), QStringLiteral(" CH 000"));
    EXPECT_EQ(grid.headerData(199, Qt::Vertical).toString(), QStringLiteral(" CH 199"));
    EXPECT_FALSE(grid.headerData(200, Qt::Vertical).isValid());

    for (int row = 1; row <= 200; ++row)
        EXPECT_EQ(grid.RowTexts(row), ChannelRowTexts()) << row;
}

TEST(ChannelGridModel, ViewIndexesMapOneRowAndOneColumnBelowTheGrid)
{
    M grid;
    grid.SetCell(1, 1, QStringLiteral("a"));
    grid.SetCell(200, 3, QStringLiteral("b"));
    EXPECT_EQ(grid.data(grid.index(0, 0)).toString(), QStringLiteral("a"));
    EXPECT_EQ(grid.data(grid.index(199, 2), Qt::EditRole).toString(), QStringLiteral("b"));
    EXPECT_EQ(grid.IndexOfCell(200, 3), grid.index(199, 2));
    // Headings and labels have no view index, so IndexOfCell returns an invalid index for row 0 or
    // column 0.
    EXPECT_FALSE(grid.IndexOfCell(0, 1).isValid());
    EXPECT_FALSE(grid.IndexOfCell(5, 0).isValid());

    EXPECT_TRUE(grid.setData(grid.index(4, 1), QStringLiteral("462.5")));
    EXPECT_EQ(grid.Cell(5, 2), QStringLiteral("462.5"));
    // Only the default edit role writes; a DisplayRole write returns false and leaves the text as
    // it was.
    EXPECT_FALSE(grid.setData(grid.index(4, 1), QStringLiteral("x"), Qt::DisplayRole));
    EXPECT_EQ(grid.Cell(5, 2), QStringLiteral("462.5"));

    for (int column = 0; column < 3; ++column)
        EXPECT_TRUE(grid.flags(grid.index(0, column)) & Qt::ItemIsEditable);
}

TEST(ChannelGridModel, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    M grid;
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    // Row 201, column 4 and row -1 all lie outside the grid, so these writes are dropped without
    // any signal and reads of such cells return an empty string.
    grid.SetCell(201, 1, QStringLiteral("x"));
    grid.SetCell(1, 4, QStringLiteral("x"));
    grid.SetCell(-1, 1, QStringLiteral("x"));
    EXPECT_EQ(grid.Cell(201, 1), QString());
    EXPECT_EQ(grid.Cell(1, 4), QString());
    EXPECT_EQ(changed.count(), 0);
}

TEST(ChannelGridModel, ASingleEditSignalsItsCellAndAnUnchangedTextSignalsNothing)
{
    M grid;
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    grid.SetCell(7, 2, QStringLiteral("461"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(RectOf(changed.at(0)), (ChangedRect{7, 2, 7, 2}));
    grid.SetCell(7, 2, QStringLiteral("461"));
    EXPECT_EQ(changed.count(), 1);
}

TEST(ChannelGridModel, ABatchSignalsOnceOverTheCellsThatChanged)
{
    M grid;
    grid.SetCell(50, 1, QStringLiteral("same"));
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    {
        // Nested batches hold back signals until the outermost one ends, so the end of the inner
        // batch emits nothing.
        M::Batch outer(grid);
        grid.SetCell(50, 1, QStringLiteral("same"));
        grid.SetCell(9, 3, QStringLiteral("a"));
        {
            M::Batch inner(grid);
            grid.SetCell(12, 2, QStringLiteral("b"));
        }
        EXPECT_EQ(changed.count(), 0);
    }
    ASSERT_EQ(changed.count(), 1);
    // The single rectangle bounds the changed cells (9, 3) and (12, 2), covering rows 9 to 12 and
    // columns 2 to 3; the unchanged write to (50, 1) does not widen it.
    EXPECT_EQ(RectOf(changed.at(0)), (ChangedRect{9, 2, 12, 3}));
    {
        M::Batch quiet(grid);
        grid.SetCell(9, 3, QStringLiteral("a"));
    }
    EXPECT_EQ(changed.count(), 1);
}

TEST(ChannelGridModel, WritingAHeadingOrLabelSignalsTheHeader)
{
    M grid;
    QSignalSpy header(&grid, &QAbstractItemModel::headerDataChanged);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    // Heading (0, 2) is horizontal section 1 and label (3, 0) is vertical section 2, each offset
    // by one from grid coordinates. The corner cell (0, 0) is stored but raises no header signal,
    // and none of these writes emits dataChanged.
    grid.SetCell(0, 2, QStringLiteral("RX"));
    grid.SetCell(3, 0, QStringLiteral(" CH x"));
    grid.SetCell(0, 0, QStringLiteral("Corner"));
    ASSERT_EQ(header.count(), 2);
    EXPECT_EQ(header.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
    EXPECT_EQ(header.at(0).at(1).toInt(), 1);
    EXPECT_EQ(header.at(1).at(0).value<Qt::Orientation>(), Qt::Vertical);
    EXPECT_EQ(header.at(1).at(1).toInt(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("Corner"));
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString(), QStringLiteral("RX"));
}

TEST(ChannelGridModel, TheCursorStartsOnTheFirstChannelAndStaysOnEditableCells)
{
    M grid;
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.CurrentColumn(), 1);
    QSignalSpy moved(&grid, &M::CurrentCellChanged);

    grid.SetCurrentCell(150, 3);
    grid.SetCurrentCell(150, 3);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 150);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 3);

    grid.SetCurrentRow(20);
    EXPECT_EQ(grid.CurrentRow(), 20);
    EXPECT_EQ(grid.CurrentColumn(), 3);

    // Targets outside the editable area are clamped into rows 1 to 200 and columns 1 to 3, so (0,
    // 0) becomes (1, 1) and (500, 9) becomes (200, 3).
    grid.SetCurrentCell(0, 0);
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.CurrentColumn(), 1);
    grid.SetCurrentCell(500, 9);
    EXPECT_EQ(grid.CurrentRow(), 200);
    EXPECT_EQ(grid.CurrentColumn(), 3);
}
