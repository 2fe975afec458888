// The channel table and the settings as a keyboard and mouse user meets
// them: row labels, paste into a cell just clicked, copies that spreadsheets
// read as numbers, keys that leave the grid, Alt accelerators, and menus
// that add no step to the history.
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {
// Channel column indexes, kept short for the tuple checks below, where a whole-row selection is
// expected to run from kTx on the left to kBw on the right.
constexpr int kTx = ChannelGridModel::kTxColumn;
constexpr int kRx = ChannelGridModel::kRxColumn;
constexpr int kBw = ChannelGridModel::kBandwidthColumn;

// Gives the point in the vertical header's viewport at the middle of a grid row's label. Grid row
// n is header section n-1, so row 5 is section 4, and its y is that section's viewport position
// plus half its height.
QPoint RowLabelCentre(const QHeaderView *labels, int gridRow)
{
    const int section = gridRow - 1;
    return {labels->width() / 2, labels->sectionViewportPosition(section) + labels->sectionSize(section) / 2};
}

// The letter after "&" in a label's text, upper case; none for "&&" alone.
QChar Mnemonic(const QString &text)
{
    // Stops one short of the end so text[i + 1] always exists; a "&" as the last character
    // therefore yields no letter.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // "&&" is a literal ampersand, so both characters are skipped. For "Save && &Quit" the
        // loop passes the pair and returns 'Q'.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    // A null QChar means the text has no mnemonic; the Alt-letter test treats that as a failure.
    return {};
}
} // namespace

// Adds cell-level helpers on top of WindowFixture's started window.
class TableGesturesTest : public WindowFixture {
protected:
    // Tests read and set cells through the form's model rather than through widgets, so the checks
    // do not depend on how cells are painted.
    ChannelGridModel &grid() { return window->Form().Grid; }

    // Making a cell current is expected to open its inline editor with the focus, so the focused
    // widget is taken as that editor. EXPECT_NE only records the failure and still returns null,
    // which is why callers ASSERT on the result as well.
    QLineEdit *EditorAt(int row, int column)
    {
        grid().SetCurrentCell(row, column);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr);
        return editor;
    }
};

TEST_F(TableGesturesTest, RowLabelsSelectRowsByClickShiftClickAndDrag)
{
    MainWindow &w = StartFocused();
    QHeaderView *labels = w.Grid->verticalHeader();
    QWidget *area = labels->viewport();

    QTest::mouseClick(area, Qt::LeftButton, {}, RowLabelCentre(labels, 5));
    CellBlock block = w.Grid->SelectedBlock();
    // A label click selects the whole row without opening an editor.
    EXPECT_EQ(std::tie(block.top, block.bottom, block.left, block.right), std::make_tuple(5, 5, kTx, kBw));
    EXPECT_FALSE(w.Grid->IsEditing());

    // Shift extends from the row clicked before, so the block runs from row 5 down to row 8.
    QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, RowLabelCentre(labels, 8));
    block = w.Grid->SelectedBlock();
    EXPECT_EQ(std::tie(block.top, block.bottom, block.left, block.right), std::make_tuple(5, 8, kTx, kBw));

    // The drag is built by hand: the move event carries Qt::LeftButton in its held buttons, so the
    // header treats it as a drag from row 2 and not as a hover.
    QTest::mousePress(area, Qt::LeftButton, {}, RowLabelCentre(labels, 2));
    QMouseEvent move(QEvent::MouseMove, RowLabelCentre(labels, 4), area->mapToGlobal(RowLabelCentre(labels, 4)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, RowLabelCentre(labels, 4));
    block = w.Grid->SelectedBlock();
    EXPECT_EQ(std::tie(block.top, block.bottom, block.left, block.right), std::make_tuple(2, 4, kTx, kBw));
}

TEST_F(TableGesturesTest, RowsCopyAsPlainNumbersOneLineEach)
{
    MainWindow &w = StartFocused();
    // Cells hold display text with the ",000" group and the "KHz" unit. The copy strips both and
    // drops trailing zeros, so "450.000,000" comes out as "450".
    grid().SetRowTexts(3, {QStringLiteral("461.025,000"), QStringLiteral("466.025,000"), QStringLiteral("12.5 KHz")});
    grid().SetRowTexts(4, {QStringLiteral("450.000,000"), QStringLiteral("450.000,000"), QStringLiteral("25.0 KHz")});
    QHeaderView *labels = w.Grid->verticalHeader();
    QTest::mouseClick(labels->viewport(), Qt::LeftButton, {}, RowLabelCentre(labels, 3));
    QTest::mouseClick(labels->viewport(), Qt::LeftButton, Qt::ShiftModifier, RowLabelCentre(labels, 4));
    QTest::keyClick(w.Grid, Qt::Key_C, Qt::ControlModifier);
    // Tab between columns and CRLF after every row, the last row included.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("461.025\t466.025\t12.5\r\n450\t450\t25\r\n"));
}

TEST_F(TableGesturesTest, CtrlVInACellJustOpenedPastesTheBlockIntoTheTable)
{
    MainWindow &w = StartFocused();
    // The block must overwrite this existing value.
    grid().SetCell(2, kTx, QStringLiteral("455"));
    QApplication::clipboard()->setText(QStringLiteral("461.025\t461.025\t12.5\r\n462.5\t462.5\t25\r\n450\t455\t12.5\r\n"));
    QLineEdit *editor = EditorAt(2, kTx);
    ASSERT_NE(editor, nullptr);
    // Nothing has been typed in the cell yet, so Ctrl+V goes to the table: the three clipboard
    // lines fill rows 2 to 4 from column kTx, all as one undo step named "Paste".
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid().RowTexts(2), (ChannelRowTexts{QStringLiteral("461.025"), QStringLiteral("461.025"),
                                                   QStringLiteral("12.5")}));
    EXPECT_EQ(grid().RowTexts(4), (ChannelRowTexts{QStringLiteral("450"), QStringLiteral("455"), QStringLiteral("12.5")}));
    EXPECT_EQ(w.Undo1->text(), QStringLiteral("Undo Paste"));

    // Once something is typed, Ctrl+V pastes into the cell's text.
    QApplication::clipboard()->setText(QStringLiteral("025"));
    editor = EditorAt(6, kTx);
    ASSERT_NE(editor, nullptr);
    // After typing, the same keys paste into the editor's own text, so "461." plus "025" gives
    // "461.025" and the editor stays open.
    QTest::keyClicks(editor, QStringLiteral("461."));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid().Cell(6, kTx), QStringLiteral("461.025"));
    EXPECT_TRUE(w.Grid->IsEditing());
}

TEST_F(TableGesturesTest, CtrlTabAndCtrlShiftTabLeaveTheGridAndCleanItUp)
{
    // Runs once per direction, each time on a freshly started window; SCOPED_TRACE shows which
    // direction failed.
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward);
        MainWindow &w = StartFocused();
        QLineEdit *editor = EditorAt(3, kTx);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("462.5"));
        // Backward needs Key_Backtab together with Shift, as a keyboard sends it.
        QTest::keyClick(editor, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        QWidget *now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_FALSE(now == w.Grid || w.Grid->isAncestorOf(now)) << now->metaObject()->className();
        // Leaving the grid commits the half-typed "462.5" and cleans it into display form; the RX
        // cell of the same row reads that value too.
        EXPECT_EQ(grid().Cell(3, kTx), QStringLiteral("462.500,000"));
        EXPECT_EQ(grid().Cell(3, kRx), QStringLiteral("462.500,000"));
        // Tab alone still moves between cells.
        w.Grid->setFocus();
        // The column is read after focus returns, so the plain Tab is measured from where the grid
        // now stands.
        const int column = grid().CurrentColumn();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(grid().CurrentColumn(), column);
    }
}

TEST_F(TableGesturesTest, EverySettingHasItsOwnAltLetterClearOfTheMenusAndShortcuts)
{
    MainWindow &w = Start();
    // Letters the menu bar and Alt+X, Alt+C, Alt+L, Alt+U already take.
    QSet<QChar> taken{QLatin1Char('X'), QLatin1Char('C'), QLatin1Char('L'), QLatin1Char('U')};
    // Each menu title's letter joins the taken set. A menu title without one adds a null QChar,
    // and no label's letter can be null.
    for (const QAction *menu : w.menuBar()->actions())
        taken.insert(Mnemonic(menu->text()));
    ASSERT_TRUE(taken.contains(QLatin1Char('F')) && taken.contains(QLatin1Char('E')) && taken.contains(QLatin1Char('R')));

    // emplace fails on a second label with the same letter, which is how a duplicate among the
    // shown labels is caught.
    std::map<QChar, const QWidget *> shown; // letter -> field, over what shows at once
    int bridgeFields = 0;
    for (const QLabel *label : w.findChildren<QLabel *>()) {
        // Only labels with a buddy give focus to a field; the others are not checked.
        if (label->buddy() == nullptr)
            continue;
        const QChar letter = Mnemonic(label->text());
        ASSERT_FALSE(letter.isNull()) << label->text().toStdString();
        EXPECT_FALSE(taken.contains(letter)) << label->text().toStdString();
        // Network bridge labels are still kept clear of the taken letters, but they are only
        // counted and never entered in shown, so they may reuse letters of the other labels.
        if (w.gbNetworkBridge->isAncestorOf(label)) {
            ++bridgeFields;
            continue;
        }
        EXPECT_TRUE(shown.emplace(letter, label->buddy()).second) << label->text().toStdString();
    }
    EXPECT_EQ(bridgeFields, 8);

    // Every field of the radio settings has one.
    const QGroupBox *settings = nullptr;
    // Finds the group by its title; if several share it, the last one found wins.
    for (const QGroupBox *group : w.findChildren<QGroupBox *>())
        settings = group->title() == QStringLiteral("Radio Settings") ? group : settings;
    ASSERT_NE(settings, nullptr);
    QList<const QWidget *> fields;
    for (const QComboBox *field : settings->findChildren<QComboBox *>())
        fields << field;
    for (const QLineEdit *field : settings->findChildren<QLineEdit *>())
        fields << field;
    for (const QCheckBox *field : settings->findChildren<QCheckBox *>())
        fields << field;
    // A field counts as labelled when some shown label has it as its buddy; the tooltip names a
    // field that has none.
    for (const QWidget *field : fields) {
        bool labelled = false;
        for (const auto &entry : shown)
            labelled = labelled || entry.second == field;
        EXPECT_TRUE(labelled) << field->toolTip().toStdString();
    }
    EXPECT_EQ(fields.size(), 11);

    // And the letter does what it says.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_I, Qt::AltModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->toolTip().startsWith(QStringLiteral("Set the broadcast interval")));
}

TEST_F(TableGesturesTest, OpeningTheEditMenuAddsNoStepAndOffersTheTypingToUndo)
{
    MainWindow &w = StartFocused();
    QLineEdit *editor = EditorAt(2, kTx);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("462.5"));

    // Alt pressed and released alone gives the menu bar the focus, then E
    // opens the Edit menu.
    QTest::keyPress(editor, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(editor, Qt::Key_Alt);
    // Focus is moved to the menu bar directly, so the editor loses focus as it would under the
    // keyboard.
    w.menuBar()->setFocus(Qt::MenuBarFocusReason);
    QMenu *edit = nullptr;
    for (QAction *menu : w.menuBar()->actions())
        edit = menu->text() == QStringLiteral("&Edit") ? menu->menu() : edit;
    ASSERT_NE(edit, nullptr);
    // The undo text is read while the menu is open: it must already name the uncommitted typing in
    // row 2, shown as CH 001 TX.
    edit->popup(w.mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(w.Undo1->text().startsWith(QStringLiteral("Undo Typing in CH 001 TX"))) << w.Undo1->text().toStdString();
    edit->close();
    w.Grid->setFocus();

    // No step anywhere in the history may be the cleanup that leaving the grid would add.
    for (int i = 0; i < w.History().Stack().count(); ++i)
        EXPECT_NE(w.History().Stack().text(i), QStringLiteral("Clean Up"));
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("462.5"));
    // One undo empties the cell, so all of the typing was a single step.
    w.Undo1->trigger();
    EXPECT_EQ(grid().Cell(2, kTx), QString());
}
