/*
 * Makes the grid's line editors commit each keystroke to the model. An editor whose text already
 * matches the model's is left untouched.
 */
#include "app/gui/CellEditDelegate.h"

#include <QLineEdit>

QWidget *CellEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit] { const_cast<CellEditDelegate *>(this)->commitData(edit); });
    }
    return editor;
}

void CellEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // setText would put the caret at the end and empty the editor's undo.
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // The base class rewrites the editor only when the model holds different text.
        if (edit->text() == index.data(Qt::EditRole).toString())
            return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}
