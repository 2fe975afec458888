#include "app/gui/ChannelGridView.h"

#include "app/gui/CellEditDelegate.h"
#include "channels/ChannelGridModel.h"
#include "channels/ChannelTableHistory.h"
#include "util/TextHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

#include <algorithm>

namespace {
// The row labels ("CH 001" to "CH 200") have a fixed width; measuring all of
// them for a size hint, as a plain header does whenever the grid lays out,
// took a fifth of the window's start-up.
class RowLabelHeader : public QHeaderView {
public:
    explicit RowLabelHeader(int width)
        : QHeaderView(Qt::Vertical)
        , m_width(width)
    {
    }

    QSize sizeHint() const override { return {m_width, length()}; }

private:
    int m_width;
};

QKeySequence SequenceOf(const QKeyEvent *event)
{
    return QKeySequence(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
}

bool IsRedoKey(const QKeyEvent *event)
{
    const QKeySequence key = SequenceOf(event);
    return event->matches(QKeySequence::Redo) || key == QKeySequence(Qt::CTRL | Qt::Key_Y)
           || key == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}
} // namespace

ChannelGridView::ChannelGridView(ChannelGridModel &model, ChannelTableHistory &history, QWidget *parent)
    : QTableView(parent)
    , m_model(model)
    , m_history(history)
{
    auto *rowLabels = new RowLabelHeader(ChannelGridModel::kColumnWidths[0]);
    // A row label selects its row, Shift extends to it, a drag marks rows.
    rowLabels->setSectionsClickable(true);
    rowLabels->setHighlightSections(true);
    setVerticalHeader(rowLabels);
    setModel(&model);
    setItemDelegate(new CellEditDelegate(this));
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    verticalHeader()->setDefaultSectionSize(ChannelGridModel::kRowHeight);
    verticalHeader()->setMinimumSectionSize(ChannelGridModel::kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(ChannelGridModel::kColumnWidths[0]);
    for (int c = 1; c < ChannelGridModel::kColumnCount; ++c)
        setColumnWidth(c - 1, ChannelGridModel::kColumnWidths[c] + 18);
    horizontalHeader()->setStretchLastSection(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The corner cell carries the label column's heading.
    if (auto *corner = findChild<QAbstractButton *>()) {
        auto *cornerLayout = new QHBoxLayout(corner);
        cornerLayout->setContentsMargins(3, 0, 0, 0);
        cornerLayout->addWidget(new QLabel(model.Cell(0, 0)));
    }

    setCurrentIndex(model.IndexOfCell(model.CurrentRow(), model.CurrentColumn()));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_model.SetCurrentCell(ChannelGridModel::GridRow(current), ChannelGridModel::GridColumn(current));
    });
    connect(&model, &ChannelGridModel::CurrentCellChanged, this, [this](int row, int column) {
        const QModelIndex index = m_model.IndexOfCell(row, column);
        if (index != currentIndex())
            setCurrentIndex(index);
    });
    // A table loaded while a cell is being edited starts the edit afresh.
    connect(&model, &ChannelGridModel::Reloaded, this, [this] {
        if (m_editor != nullptr)
            m_beforeEdit = TakeGridTexts(m_model);
    });
    // A dialog the window opens (Save, Export) is no move to another control:
    // the grid keeps its texts as typed for it.
    // Neither is the menu bar, which takes the focus while Alt opens a menu.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (Contains(old) && !Contains(now) && now != nullptr && now->window() == window()
            && qobject_cast<QMenuBar *>(now) == nullptr)
            Q_EMIT FocusLeft();
    });
    qApp->installEventFilter(this);
}

ChannelGridView::~ChannelGridView()
{
    qApp->removeEventFilter(this);
}

bool ChannelGridView::Contains(const QWidget *widget) const
{
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

bool ChannelGridView::SelectsManyCells() const
{
    int cells = 0;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        cells += range.width() * range.height();
    return cells > 1;
}

CellBlock ChannelGridView::SelectedBlock() const
{
    const QItemSelection selection = selectionModel()->selection();
    CellBlock block;
    if (selection.isEmpty()) {
        block.top = block.bottom = m_model.CurrentRow();
        block.left = block.right = m_model.CurrentColumn();
        return block;
    }
    block.top = ChannelGridModel::kLastChannelRow;
    block.left = ChannelGridModel::kBandwidthColumn;
    block.bottom = ChannelGridModel::kFirstChannelRow;
    block.right = ChannelGridModel::kTxColumn;
    for (const QItemSelectionRange &range : selection) {
        block.top = std::min(block.top, range.top() + 1);
        block.bottom = std::max(block.bottom, range.bottom() + 1);
        block.left = std::min(block.left, range.left() + 1);
        block.right = std::max(block.right, range.right() + 1);
    }
    return block;
}

bool ChannelGridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Marking a block of cells is no edit of the cell the cursor passes.
    if (trigger == CurrentChanged && SelectsManyCells())
        return false;
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && m_editor == nullptr) {
        m_editor = indexWidget(index);
        m_beforeEdit = TakeGridTexts(m_model);
        m_editRow = ChannelGridModel::GridRow(index);
        m_editColumn = ChannelGridModel::GridColumn(index);
        m_typedKeys.clear();
        // A key that opened the editor was typed into it.
        if (event != nullptr && event->type() == QEvent::KeyPress)
            m_typedKeys.insert(static_cast<QKeyEvent *>(event)->key());
        if (m_editor != nullptr)
            m_editor->installEventFilter(this);
    }
    return opened;
}

bool ChannelGridView::HasUnrecordedEdit() const
{
    // Typing changes its own row only (the TX text is copied into RX).
    return m_editor != nullptr && m_model.RowTexts(m_editRow) != m_beforeEdit.rows[m_editRow - 1];
}

void ChannelGridView::RecordEditSoFar()
{
    if (!HasUnrecordedEdit())
        return;
    m_history.RecordSince(EditName(), m_beforeEdit);
    m_beforeEdit = TakeGridTexts(m_model);
}

QString ChannelGridView::EditName() const
{
    return QStringLiteral("Typing in %1 %2")
        .arg(TrimBlanks(m_model.Cell(m_editRow, ChannelGridModel::kLabelColumn)), m_model.Cell(0, m_editColumn));
}

void ChannelGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == m_editor) {
        m_editor = nullptr;
        m_typedKeys.clear();
        if (hint == QAbstractItemDelegate::RevertModelCache) {
            // Escape: the cells go back to what they were before the editor opened.
            const int row = m_model.CurrentRow();
            const int column = m_model.CurrentColumn();
            GridTexts kept = m_beforeEdit;
            kept.currentRow = row;
            kept.currentColumn = column;
            RestoreGridTexts(m_model, kept);
        } else {
            m_history.RecordSince(EditName(), m_beforeEdit);
        }
    }
    QTableView::closeEditor(editor, hint);
}

void ChannelGridView::FinishEditing()
{
    QWidget *editor = m_editor;
    if (editor == nullptr)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ChannelGridView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (m_editor != nullptr && SelectsManyCells()) {
        const bool focused = m_editor->hasFocus();
        FinishEditing();
        if (focused)
            setFocus();
    } else if (m_editor == nullptr && !SelectsManyCells() && hasFocus() && state() == NoState
               && currentIndex().isValid()) {
        // Back to one cell after a block: its editor shows again.
        edit(currentIndex(), CurrentChanged, nullptr);
    }
}

// The rule for keys while a cell editor is open: text keys and the editor's
// own undo, copy and paste act on the cell; table commands finish the edit
// and fire. Undo and redo with nothing left in the cell go on to the table.
bool ChannelGridView::HandleEditorKey(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    auto *line = qobject_cast<QLineEdit *>(m_editor);
    const QKeySequence sequence = SequenceOf(key);
    if (event->type() == QEvent::ShortcutOverride) {
        if (m_tableShortcuts.contains(sequence)) {
            event->ignore();
            return true;
        }
        if (line != nullptr && key->matches(QKeySequence::Undo)) {
            if (line->isUndoAvailable()) {
                event->accept();
                return false;
            }
            event->ignore();
            return true;
        }
        if (line != nullptr && IsRedoKey(key)) {
            if (line->isRedoAvailable()) {
                event->accept();
                return true;
            }
            event->ignore();
            return true;
        }
        // An editor that has only just opened holds the cell as it was:
        // a paste there is a paste into the table, block and all.
        if (line != nullptr && key->matches(QKeySequence::Paste) && !line->isUndoAvailable()) {
            event->ignore();
            return true;
        }
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)
            || key->matches(QKeySequence::Delete) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
        return false;
    }
    // A key press.
    if (!key->isAutoRepeat())
        m_typedKeys.insert(key->key());
    if (line != nullptr && IsRedoKey(key) && !key->matches(QKeySequence::Redo)) {
        line->redo();
        return true;
    }
    return false;
}

bool ChannelGridView::IsLeaveKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier);
}

void ChannelGridView::LeaveGrid(bool forward)
{
    // Tab moves between cells; Ctrl+Tab goes on to the control before or
    // after the grid, as in any editor that takes the Tab key itself.
    for (QWidget *next = forward ? nextInFocusChain() : previousInFocusChain(); next != nullptr && next != this;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        if (!Contains(next) && (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isEnabled()
            && next->isVisibleTo(window()) && next->window() == window()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void ChannelGridView::keyPressEvent(QKeyEvent *event)
{
    if (IsLeaveKey(event)) {
        LeaveGrid(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QTableView::keyPressEvent(event);
}

bool ChannelGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && m_editor != nullptr && IsLeaveKey(event)) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        LeaveGrid(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (watched == m_editor && m_editor != nullptr
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        if (HandleEditorKey(event))
            return true;
    }
    // Key releases reach the cell editor, not the view. A release the editor
    // ignores travels on to its parents: count it once, where it started.
    if (event->type() == QEvent::KeyRelease && watched == m_editor && m_editor != nullptr) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat() && m_typedKeys.remove(key->key()))
            Q_EMIT KeyReleased();
    }
    return QTableView::eventFilter(watched, event);
}
