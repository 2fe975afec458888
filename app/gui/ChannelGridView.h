#pragma once

#include "channels/CellBlock.h"
#include "channels/GridTexts.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTableView>

class ChannelGridModel;
class ChannelTableHistory;

// The channel grid's view: edits go into the model as they are typed, the
// model's cell cursor follows the view's (and back), and the view reports
// when the focus leaves the grid for another control of the window and when
// a key typed into a cell is released.
//
// While a cell editor is open, text keys act on it; the table commands'
// shortcuts (SetTableShortcuts) finish the edit and fire. Each edit of a
// cell, from opening the editor to closing it, is one step of the history.
class ChannelGridView : public QTableView {
    Q_OBJECT
public:
    ChannelGridView(ChannelGridModel &model, ChannelTableHistory &history, QWidget *parent = nullptr);
    ~ChannelGridView() override;

    void SetTableShortcuts(const QList<QKeySequence> &shortcuts) { m_tableShortcuts = shortcuts; }

    // Commits and closes an open cell editor, which records the edit.
    void FinishEditing();
    bool IsEditing() const { return m_editor != nullptr; }
    // An open cell editor has changed texts that the history does not hold yet.
    bool HasUnrecordedEdit() const;
    // Puts the typing so far into the history as its own step and leaves the
    // editor open: a menu that opens then offers it to Undo.
    void RecordEditSoFar();
    // The selected cells, or the current cell when nothing is selected.
    CellBlock SelectedBlock() const;

Q_SIGNALS:
    void FocusLeft();
    void KeyReleased();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Ctrl+Tab or Ctrl+Shift+Tab.
    static bool IsLeaveKey(const QEvent *event);
    void LeaveGrid(bool forward);
    bool Contains(const QWidget *widget) const;
    bool SelectsManyCells() const;
    bool HandleEditorKey(QEvent *event);
    QString EditName() const;

    ChannelGridModel &m_model;
    ChannelTableHistory &m_history;
    QList<QKeySequence> m_tableShortcuts;
    QPointer<QWidget> m_editor;
    GridTexts m_beforeEdit;
    int m_editRow = 0;
    int m_editColumn = 0;
    // Keys whose press reached the cell editor; a key a shortcut took is
    // not typing, and its release leaves the cells alone.
    QSet<int> m_typedKeys;
};
