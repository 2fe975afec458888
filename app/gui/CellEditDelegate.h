#pragma once

#include <QStyledItemDelegate>

// The channel grid's cell editor: every keystroke goes into the model at
// once, so the model holds what the user sees while typing, and the model's
// echo of that text leaves the editor alone (its caret and undo).
class CellEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
};
