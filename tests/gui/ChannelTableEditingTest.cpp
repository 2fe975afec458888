/*
 * Exercises in-cell editing of the channel grid and how it coexists with the window's table-level
 * undo history. While a QLineEdit editor is open, text keys and Ctrl+Z/Ctrl+Y act on the editor's
 * own text; when the editor has nothing to undo, undo reaches the table instead. A table command's
 * shortcut first closes the typing as one history step and then runs as another. With no editor
 * open, copy, paste and delete act on the selected block. Further tests cover a modal dialog
 * taking focus, CSV export and import through the menu with their refusals, and a file load
 * resetting the history.
 */
#include "WindowFixture.h"
#include "app/core/ConfigFileCommands.h"
#include "app/gui/ChannelGridView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
constexpr int kTx = ChannelGridModel::kTxColumn;
constexpr int kRx = ChannelGridModel::kRxColumn;
constexpr int kBw = ChannelGridModel::kBandwidthColumn;
} // namespace

class ChannelTableEditingTest : public WindowFixture {
protected:
    // Puts the cursor on a cell; the grid opens its editor there.
    QLineEdit *EditorAt(MainWindow &w, int row, int column)
    {
        w.Form().Grid.SetCurrentCell(row, column);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value; callers ASSERT on the returned pointer instead.
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(w.Grid->IsEditing());
        return editor;
    }

    // Lists the history's step texts from the oldest (index 0) to the newest, so tests can check
    // both the steps and their order.
    QStringList UndoTexts(MainWindow &w)
    {
        QStringList texts;
        const QUndoStack &stack = w.History().Stack();
        for (int i = 0; i < stack.count(); ++i)
            texts << stack.text(i);
        return texts;
    }

    ChannelGridModel &grid() { return window->Form().Grid; }
};

TEST_F(ChannelTableEditingTest, TypingInsideACellKeepsTheCaretWhereTheUserTypes)
{
    MainWindow &w = StartFocused();
    grid().SetCell(3, kTx, QStringLiteral("461.025"));
    QLineEdit *editor = EditorAt(w, 3, kTx);
    ASSERT_NE(editor, nullptr);
    // The caret sits after "461.0". Typing "57" inserts there: "461.0" + "57" + "25" gives
    // "461.05725", with the caret at 5 + 2 = 7. So the model's update reset neither the editor
    // text nor the caret.
    editor->setCursorPosition(5);
    QTest::keyClicks(editor, QStringLiteral("57"));
    EXPECT_EQ(grid().Cell(3, kTx), QStringLiteral("461.05725"));
    EXPECT_EQ(editor->cursorPosition(), 7);
    // Each key release still copies TX into RX.
    EXPECT_EQ(grid().Cell(3, kRx), QStringLiteral("461.05725"));

    // The editor kept its own undo: Ctrl+Z takes back the typing in the cell.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The cell follows the editor's undo back while the editor stays open; Ctrl+Y then restores
    // the typed text.
    EXPECT_EQ(editor->text(), QStringLiteral("461.025"));
    EXPECT_EQ(grid().Cell(3, kTx), QStringLiteral("461.025"));
    EXPECT_TRUE(w.Grid->IsEditing());
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(grid().Cell(3, kTx), QStringLiteral("461.05725"));
}

TEST_F(ChannelTableEditingTest, TypingInTheRxCellKeepsTheCaretToo)
{
    MainWindow &w = StartFocused();
    // Row texts are TX, RX and bandwidth. Inserting "5" at position 4 gives "461." + "5" + "025" =
    // "461.5025". Typing in RX leaves TX alone, so the copy never runs from RX back to TX.
    grid().SetRowTexts(2, {QStringLiteral("461.025"), QStringLiteral("461.025"), QString()});
    QLineEdit *editor = EditorAt(w, 2, kRx);
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(4);
    QTest::keyClicks(editor, QStringLiteral("5"));
    EXPECT_EQ(grid().Cell(2, kRx), QStringLiteral("461.5025"));
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("461.025"));
    EXPECT_EQ(editor->cursorPosition(), 5);
}

// One table command: its undo text as it appears on the stack and in the menu, and the key and
// modifiers that fire it.
struct ShortcutCase {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class EditShortcutTest : public ChannelTableEditingTest, public ::testing::WithParamInterface<ShortcutCase> {};

// With a cell being typed into, a table command's key finishes the typing
// (one step) and then runs the command (the next step); undo takes back each.
TEST_P(EditShortcutTest, TableCommandsFinishTheEditThenFire)
{
    MainWindow &w = StartFocused();
    grid().SetRowTexts(1, {QStringLiteral("461.025"), QStringLiteral("461.025"), QStringLiteral("12.5 KHz")});
    grid().SetRowTexts(5, {QStringLiteral("462.5"), QStringLiteral("462.5"), QStringLiteral("25 KHz")});
    // Snapshots taken before and after the typing, so each Ctrl+Z below can be matched to exactly
    // one step.
    const auto original = TakeGridTexts(grid());
    QLineEdit *editor = EditorAt(w, 3, kTx);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("450"));
    const auto typed = TakeGridTexts(grid());

    // The shortcut goes to the editor, not the grid, and still reaches the table command.
    QTest::keyClick(editor, GetParam().key, GetParam().modifiers);
    // Exactly two steps, in order: the typing, named after the edited cell, then the command. The
    // Undo menu names the newer one.
    EXPECT_EQ(UndoTexts(w), (QStringList{QStringLiteral("Typing in CH 002 TX Frequency"),
                                        QString::fromLatin1(GetParam().name)}));
    EXPECT_EQ(w.Undo1->text(), QStringLiteral("Undo %1").arg(QString::fromLatin1(GetParam().name)));

    // With no editor open, Ctrl+Z is the table's undo.
    w.Grid->FinishEditing();
    w.Grid->setFocus();
    // The first Ctrl+Z removes the command and leaves the typed texts; the second removes the
    // typing as well.
    QTest::keyClick(w.Grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(TakeGridTexts(grid()).SameTexts(typed));
    QTest::keyClick(w.Grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(TakeGridTexts(grid()).SameTexts(original));
    // With both steps undone, the next redo is the earlier one, the typing.
    EXPECT_EQ(w.Redo1->text(), QStringLiteral("Redo Typing in CH 002 TX Frequency"));
}

INSTANTIATE_TEST_SUITE_P(EveryTableCommand, EditShortcutTest,
                         ::testing::Values(ShortcutCase{"Move Up", Qt::Key_F2, Qt::NoModifier},
                                           ShortcutCase{"Move Down", Qt::Key_F3, Qt::NoModifier},
                                           ShortcutCase{"Clear All", Qt::Key_C, Qt::AltModifier},
                                           ShortcutCase{"Insert Line", Qt::Key_Insert, Qt::ControlModifier},
                                           ShortcutCase{"Delete Line", Qt::Key_Delete, Qt::ControlModifier},
                                           ShortcutCase{"Compact Lines", Qt::Key_L, Qt::AltModifier},
                                           ShortcutCase{"USA Standard", Qt::Key_U, Qt::AltModifier}),
                         [](const ::testing::TestParamInfo<ShortcutCase> &info) {
                             // gtest parameter names allow only letters, digits and underscores,
                             // so spaces are dropped: "Insert Line" becomes "InsertLine".
                             return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
                         });

TEST_F(ChannelTableEditingTest, TextKeysInAnOpenEditorActOnTheCell)
{
    MainWindow &w = StartFocused();
    grid().SetRowTexts(2, {QStringLiteral("461.025"), QStringLiteral("461.025"), QStringLiteral("12.5 KHz")});
    QLineEdit *editor = EditorAt(w, 2, kTx);
    ASSERT_NE(editor, nullptr);
    // Trace: select "025" and copy it. Cut leaves "461.". Paste at position 0 gives "025461." with
    // the caret at 3. Delete drops the "4" after it, giving "02561.". Home then Delete drops the
    // leading "0", giving "2561.".
    editor->setSelection(4, 3); // "025"
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("025"));
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("461."));
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("025461."));
    EXPECT_EQ(editor->cursorPosition(), 3);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("02561."));
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("2561."));
    // Nothing of it touched the other cells or made a table step yet.
    EXPECT_EQ(grid().Cell(2, kBw), QStringLiteral("12.5 KHz"));
    EXPECT_TRUE(w.Grid->IsEditing());
    EXPECT_EQ(w.History().Stack().count(), 0);
}

TEST_F(ChannelTableEditingTest, UndoInAnEditorWithNothingToUndoGoesToTheTable)
{
    MainWindow &w = StartFocused();
    grid().SetRowTexts(4, {QStringLiteral("461.025"), QStringLiteral("461.025"), QStringLiteral("12.5 KHz")});
    // Delete Line is a table step that empties row 4. The history now holds something, while the
    // editor opened next has nothing of its own to undo.
    w.DeleteLine1->trigger();
    EXPECT_EQ(grid().Cell(4, kTx), QString());
    QLineEdit *editor = EditorAt(w, 1, kRx);
    ASSERT_NE(editor, nullptr);
    // The editor has no typing to undo, so Ctrl+Z reaches the table and brings row 4 back. Ctrl+Y
    // goes to whichever widget holds focus afterwards and redoes the delete.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid().Cell(4, kTx), QStringLiteral("461.025"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(grid().Cell(4, kTx), QString());
}

TEST_F(ChannelTableEditingTest, EscapePutsTheCellBackWithoutAStep)
{
    MainWindow &w = StartFocused();
    grid().SetCell(2, kTx, QStringLiteral("461.025"));
    QLineEdit *editor = EditorAt(w, 2, kTx);
    ASSERT_NE(editor, nullptr);
    // Escape drops the typed "9" and restores the text the cell had when the editor opened.
    QTest::keyClicks(editor, QStringLiteral("9"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("461.025"));
    EXPECT_EQ(w.History().Stack().count(), 0);
}

TEST_F(ChannelTableEditingTest, BlocksCopyPasteAndDeleteWithNoEditorOpen)
{
    MainWindow &w = StartFocused();
    grid().SetRowTexts(1, {QStringLiteral("461.025"), QStringLiteral("462.025"), QStringLiteral("12.5 KHz")});
    grid().SetRowTexts(2, {QStringLiteral("450"), QStringLiteral("455"), QStringLiteral("25 KHz")});
    // Selecting a block closes the cell editor.
    w.Grid->setFocus();
    // The block runs from row 1 TX to row 2 RX. Copy writes its cells tab-separated with each row
    // ended by CR LF, and the bandwidth stays out because it lies outside the block.
    w.Grid->selectionModel()->select(QItemSelection(grid().IndexOfCell(1, kTx), grid().IndexOfCell(2, kRx)),
                                     QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(w.Grid->IsEditing());
    QTest::keyClick(w.Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("461.025\t462.025\r\n450\t455\r\n"));

    // The single cell at row 10 TX anchors the paste. The editor is closed so that Ctrl+V reaches
    // the grid's block paste, and the 2x2 clip fills TX and RX of rows 10 and 11.
    w.Grid->selectionModel()->select(grid().IndexOfCell(10, kTx), QItemSelectionModel::ClearAndSelect);
    w.Grid->FinishEditing();
    w.Grid->setFocus();
    QTest::keyClick(w.Grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid().Cell(10, kTx), QStringLiteral("461.025"));
    EXPECT_EQ(grid().Cell(11, kRx), QStringLiteral("455"));
    EXPECT_EQ(w.Undo1->text(), QStringLiteral("Undo Paste"));

    // A block spanning all three columns is emptied to default row texts as one "Delete" step,
    // which undo reverses.
    w.Grid->selectionModel()->select(QItemSelection(grid().IndexOfCell(1, kTx), grid().IndexOfCell(2, kBw)),
                                     QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(w.Grid, Qt::Key_Delete);
    EXPECT_EQ(grid().RowTexts(1), ChannelRowTexts());
    EXPECT_EQ(grid().RowTexts(2), ChannelRowTexts());
    EXPECT_EQ(w.Undo1->text(), QStringLiteral("Undo Delete"));
    w.Undo1->trigger();
    EXPECT_EQ(grid().Cell(2, kBw), QStringLiteral("25 KHz"));
}

TEST_F(ChannelTableEditingTest, APastePastTheLastRowIsRefusedWithAMessage)
{
    MainWindow &w = StartFocused();
    // From row 200, the two-line clip would run past the last row. The paste is refused whole,
    // with one message, no changed cell and no history step.
    grid().SetCurrentCell(200, kTx);
    w.Grid->FinishEditing();
    QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
    w.Paste1->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Nothing was pasted")));
    EXPECT_EQ(grid().Cell(200, kTx), QString());
    EXPECT_EQ(w.History().Stack().count(), 0);
}

TEST_F(ChannelTableEditingTest, AModalDialogIsNoLossOfFocus)
{
    MainWindow &w = StartFocused();
    QLineEdit *editor = EditorAt(w, 2, kTx);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("462.5"));
    QDialog dialog(&w);
    // The timer fires inside exec(). It moves activation and focus to the dialog, then queues
    // accept, so exec() returns without any user input.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.activateWindow();
        dialog.setFocus();
        QTimer::singleShot(0, &dialog, &QDialog::accept);
    });
    dialog.exec();
    // Losing focus to a modal dialog does not clean up: the cell keeps the raw "462.5", and the
    // newest step is still the typing.
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("462.5"));
    EXPECT_TRUE(w.History().Stack().undoText().startsWith(QStringLiteral("Typing")));
    // Moving on to another control of the window does clean up.
    QApplication::setActiveWindow(&w);
    w.Grid->setFocus();
    w.btFCCCheck->setFocus();
    EXPECT_EQ(grid().Cell(2, kTx), QStringLiteral("462.500,000"));
    EXPECT_EQ(w.Undo1->text(), QStringLiteral("Undo Clean Up"));
}

TEST_F(ChannelTableEditingTest, CsvExportAndImportThroughTheMenu)
{
    MainWindow &w = StartFocused();
    QTemporaryDir dir;
    grid().SetRowTexts(1, {QStringLiteral("461.025"), QStringLiteral("461.025"), QStringLiteral("12.5 KHz")});
    grid().SetRowTexts(3, {QStringLiteral("462.5"), QStringLiteral("467.5"), QStringLiteral("25 KHz")});
    // The file dialog is answered by queuing the path in prompts.fileAnswers before the action
    // runs.
    const QString file = dir.filePath(QStringLiteral("plan.csv"));
    prompts.fileAnswers.emplace_back(file);
    w.ExportChannels1->trigger();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Rows left empty are not written. Each written line carries its grid row as the channel, both
    // frequencies to six decimals and the bandwidth as a plain kHz number.
    EXPECT_EQ(written.readAll(), QByteArray("Channel,TX MHz,RX MHz,Bandwidth kHz\r\n"
                                            "1,461.025000,461.025000,12.5\r\n"
                                            "3,462.500000,467.500000,25\r\n"));

    w.ClearAll1->trigger();
    // Import asks about unsaved changes before reading, and the queued Discard answers that
    // prompt.
    prompts.saveAnswers.push_back(SaveChoice::Discard);
    prompts.fileAnswers.emplace_back(file);
    w.ImportChannels1->trigger();
    // Imported values come back in the grid's display format, so "467.5" shows as "467.500,000".
    // The import is a single undo step.
    EXPECT_EQ(grid().Cell(3, kRx), QStringLiteral("467.500,000"));
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Channels imported from %1").arg(file));
    EXPECT_EQ(w.Undo1->text(), QStringLiteral("Undo Import Channels"));
    w.Undo1->trigger();
    EXPECT_EQ(grid().Cell(3, kRx), QString());

    const QString bad = dir.filePath(QStringLiteral("bad.csv"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("1,450,450,25\n2,450,450,20\n");
    out.close();
    prompts.saveAnswers.push_back(SaveChoice::Discard);
    prompts.fileAnswers.emplace_back(bad);
    w.ImportChannels1->trigger();
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Line 2:"))) << prompts.messages.last().text.toStdString();
    EXPECT_EQ(grid().Cell(1, kTx), QString());
    // The status line no longer tells of the import before.
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Nothing was imported from %1.").arg(bad));

    // A path that does not exist gives an error-kind message and the same nothing-imported status.
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    prompts.saveAnswers.push_back(SaveChoice::Discard);
    prompts.fileAnswers.emplace_back(missing);
    w.ImportChannels1->trigger();
    EXPECT_EQ(prompts.messages.last().kind, MessageKind::Error);
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Nothing was imported from %1.").arg(missing));
}

TEST_F(ChannelTableEditingTest, OpeningAFileClearsTheHistory)
{
    MainWindow &w = StartFocused();
    // USA Standard puts a step on the history, so the load has something to clear.
    w.USAStandard1->trigger();
    ASSERT_TRUE(w.Undo1->isEnabled());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("radio.VexRadioConfig"));
    RadioConfiguration configuration;
    ChannelTable table;
    // A one-channel table is written to disk and then loaded back through LoadConfiguration.
    table.records[0] = ChannelRecord{450000000, 450000000, kBandwidthCode25};
    table.count = 1;
    configuration.channels = Setting<ChannelTable>(table);
    WriteConfigurationFile(configuration, file);
    LoadConfiguration(w.Form(), w.LogBook(), file);
    // After the load, Undo is disabled and its text names no step.
    EXPECT_FALSE(w.Undo1->isEnabled());
    EXPECT_EQ(w.Undo1->text(), QStringLiteral("Undo"));
}

TEST_F(ChannelTableEditingTest, AfterABlockOneCellGetsItsEditorAndTheFirstKeyCounts)
{
    MainWindow &w = StartFocused();
    w.Grid->selectionModel()->select(QItemSelection(grid().IndexOfCell(1, kTx), grid().IndexOfCell(3, kRx)),
                                     QItemSelectionModel::ClearAndSelect);
    ASSERT_FALSE(w.Grid->IsEditing());
    // Typing with no editor open starts one; the key that did is typing too.
    QTest::keyPress(w.Grid, Qt::Key_4);
    ASSERT_TRUE(w.Grid->IsEditing());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_4);
    EXPECT_EQ(grid().Cell(grid().CurrentRow(), kTx), QStringLiteral("4"));
    EXPECT_EQ(grid().Cell(grid().CurrentRow(), kRx), QStringLiteral("4"));

    w.Grid->selectionModel()->select(QItemSelection(grid().IndexOfCell(5, kTx), grid().IndexOfCell(6, kRx)),
                                     QItemSelectionModel::ClearAndSelect);
    ASSERT_FALSE(w.Grid->IsEditing());
    w.Grid->setFocus();
    // Making one cell current while clearing the block opens that cell's editor, and the model's
    // current row follows to 7.
    w.Grid->selectionModel()->setCurrentIndex(grid().IndexOfCell(7, kRx), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(w.Grid->IsEditing());
    EXPECT_EQ(grid().CurrentRow(), 7);
}
