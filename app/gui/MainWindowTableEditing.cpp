// The channel table's history, clipboard and CSV commands.
#include "app/core/ChannelCsvCommands.h"
#include "app/gui/ChannelGridView.h"
#include "app/gui/MainWindow.h"
#include "channels/CellBlock.h"
#include "channels/ChannelConversion.h"
#include "util/NumberFormat.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

// Any open cell editor is committed before the change is recorded, so typed text lands in the grid
// ahead of the step and not after it.
void MainWindow::RunTableStep(const QString &name, const std::function<void()> &change)
{
    RunGuarded([this, &name, &change] {
        Grid->FinishEditing();
        m_history.Record(name, change);
    });
}

void MainWindow::ConnectTableEditing()
{
    ChannelGridModel &grid = m_form.Grid;
    QUndoStack &stack = m_history.Stack();
    // The Undo and Redo actions are enabled only when the stack can move, and are labelled with
    // the step's name, e.g. "Undo Paste". The call right after the connects sets them before any
    // step is made.
    const auto showStep = [this, &stack] {
        Undo1->setEnabled(stack.canUndo());
        Undo1->setText(stack.canUndo() ? QStringLiteral("Undo %1").arg(stack.undoText()) : QStringLiteral("Undo"));
        Redo1->setEnabled(stack.canRedo());
        Redo1->setText(stack.canRedo() ? QStringLiteral("Redo %1").arg(stack.redoText()) : QStringLiteral("Redo"));
    };
    connect(&stack, &QUndoStack::indexChanged, this, showStep);
    connect(&stack, &QUndoStack::cleanChanged, this, showStep);
    showStep();
    // A reload empties the history, so no step recorded against the earlier table stays on the
    // stack.
    connect(&grid, &ChannelGridModel::Reloaded, this, [this] { m_history.Clear(); });

    // Undo and Redo also commit an open editor first, so its text is not left pending while the
    // stack moves.
    connect(Undo1, &QAction::triggered, this, [this, &stack] {
        RunGuarded([this, &stack] {
            Grid->FinishEditing();
            stack.undo();
        });
    });
    connect(Redo1, &QAction::triggered, this, [this, &stack] {
        RunGuarded([this, &stack] {
            Grid->FinishEditing();
            stack.redo();
        });
    });

    for (QAction *action : {Cut1, Copy1, Paste1, Delete1})
        Grid->addAction(action);
    connect(Copy1, &QAction::triggered, this,
            [this, &grid] { QApplication::clipboard()->setText(CopyCellBlock(grid, Grid->SelectedBlock(), CurrentNumberFormat())); });
    // The copy to the clipboard happens outside the history; only the clearing is a step. The
    // block is captured by value, so the step keeps the selection as it was when cut.
    connect(Cut1, &QAction::triggered, this, [this, &grid] {
        const CellBlock block = Grid->SelectedBlock();
        QApplication::clipboard()->setText(CopyCellBlock(grid, block, CurrentNumberFormat()));
        RunTableStep(QStringLiteral("Cut"), [&grid, block] { ClearCellBlock(grid, block); });
    });
    connect(Delete1, &QAction::triggered, this, [this, &grid] {
        const CellBlock block = Grid->SelectedBlock();
        RunTableStep(QStringLiteral("Delete"), [&grid, block] { ClearCellBlock(grid, block); });
    });
    // Pastes at the selection's top-left cell, using the current decimal separator. `problem` is
    // filled inside the step and shown after it, as a warning.
    connect(Paste1, &QAction::triggered, this, [this, &grid] {
        const CellBlock block = Grid->SelectedBlock();
        const QString text = QApplication::clipboard()->text();
        QString problem;
        RunTableStep(QStringLiteral("Paste"), [&] {
            problem = PasteCellText(grid, block.top, block.left, text, CurrentNumberFormat().DS);
        });
        if (!problem.isEmpty())
            ActivePrompts().ShowMessage(MessageKind::Warning, problem);
    });

    connect(ExportChannels1, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            Grid->FinishEditing();
            ExportChannelsCsvAs(m_form, m_log, ActivePrompts());
        });
    });
    // Nothing happens unless MaySetWorkAside agrees. The file is read outside the history, and
    // only a table that was read is recorded, so a cancelled or failed import leaves the stack as
    // it was.
    connect(ImportChannels1, &QAction::triggered, this, [this, &grid] {
        RunGuarded([this, &grid] {
            if (!MaySetWorkAside())
                return;
            const std::optional<ChannelTable> table = ImportChannelsCsvFile(m_form, m_log, ActivePrompts());
            if (table)
                m_history.Record(QStringLiteral("Import Channels"), [&grid, &table] { ChannelTableToGrid(grid, *table); });
        });
    });

    Grid->SetTableShortcuts({MoveUp1->shortcut(), MoveDown1->shortcut(), ClearAll1->shortcut(),
                             InsertLine1->shortcut(), DeleteLine1->shortcut(), CompactLines1->shortcut(),
                             USAStandard1->shortcut()});
}
