/*
 * Drives the main window's channel grid with Qt test events and checks that the model and the view
 * stay tied together. Typing a TX frequency is mirrored into RX, and moving focus away reformats
 * the cells. The cursor syncs in both directions, and table commands act on it. The check button
 * reports through the recorded prompts.
 */
#include "WindowFixture.h"
#include "app/gui/ChannelGridView.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using ChannelGridViewTest = WindowFixture;

TEST_F(ChannelGridViewTest, TypingATxFrequencyCopiesItIntoTheRxCell)
{
    MainWindow &w = StartFocused();
    ChannelGridModel &grid = w.Form().Grid;
    // Moving the cursor opens the cell editor, as the grid always shows it.
    grid.SetCurrentCell(3, ChannelGridModel::kTxColumn);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Each key of "461.025" goes through the open editor, and the model already holds the TX text
    // with RX mirrored while the editor stays open.
    QTest::keyClicks(editor, QStringLiteral("461.025"));
    EXPECT_EQ(grid.Cell(3, ChannelGridModel::kTxColumn), QStringLiteral("461.025"));
    EXPECT_EQ(grid.Cell(3, ChannelGridModel::kRxColumn), QStringLiteral("461.025"));
}

TEST_F(ChannelGridViewTest, LeavingTheGridCleansItUp)
{
    MainWindow &w = StartFocused();
    ChannelGridModel &grid = w.Form().Grid;
    grid.SetCell(1, ChannelGridModel::kTxColumn, QStringLiteral("462.5"));
    grid.SetCell(1, ChannelGridModel::kRxColumn, QStringLiteral("462.5"));
    grid.SetCell(1, ChannelGridModel::kBandwidthColumn, QStringLiteral("25"));
    // Handing focus to another control triggers the clean-up: "462.5" becomes "462.500,000" and
    // "25" becomes "25.0 KHz".
    w.btFCCCheck->setFocus();
    EXPECT_EQ(grid.Cell(1, ChannelGridModel::kTxColumn), QStringLiteral("462.500,000"));
    EXPECT_EQ(grid.Cell(1, ChannelGridModel::kBandwidthColumn), QStringLiteral("25.0 KHz"));
}

TEST_F(ChannelGridViewTest, CursorFollowsBothWaysAndEditCommandsUseIt)
{
    MainWindow &w = StartFocused();
    ChannelGridModel &grid = w.Form().Grid;
    grid.SetCell(5, ChannelGridModel::kTxColumn, QStringLiteral("five"));
    // Setting the view's current index is enough for the model's current row and column to follow.
    w.Grid->setCurrentIndex(grid.IndexOfCell(5, ChannelGridModel::kRxColumn));
    EXPECT_EQ(grid.CurrentRow(), 5);
    EXPECT_EQ(grid.CurrentColumn(), ChannelGridModel::kRxColumn);
    // The cursor sits in the RX column, yet Move Down shifts the whole row: row 5's TX text lands
    // in row 6, and the view's cursor follows it there.
    w.MoveDown1->trigger();
    EXPECT_EQ(grid.Cell(6, ChannelGridModel::kTxColumn), QStringLiteral("five"));
    EXPECT_EQ(ChannelGridModel::GridRow(w.Grid->currentIndex()), 6);
}

TEST_F(ChannelGridViewTest, VerifyFrequenciesShowsItsReport)
{
    MainWindow &w = StartFocused();
    w.btFCCCheck->click();
    ASSERT_FALSE(prompts.messages.isEmpty());
}
