/*
 * Ties form-model fields to Qt widgets with signal connections: each Bind shows the field's value
 * at once, then pushes widget changes into the field and field changes back into the widget. The
 * field-to-widget handlers compare before setting, so a value echoed back from the widget's own
 * change is not set again. Each connection has the widget or the field as sender or context, so it
 * ends when either is destroyed.
 */
#include "app/gui/FieldBinding.h"

#include "app/core/FormFields.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void Bind(QComboBox *combo, ListField &field)
{
    // Signals are blocked because clear() makes the combo emit currentIndexChanged(-1), which
    // would write -1 into the field and lose its index before it is set again.
    const auto showItems = [combo, &field] {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(field.Items());
        combo->setCurrentIndex(field.Index());
    };
    showItems();
    QObject::connect(&field, &ListField::ItemsChanged, combo, showItems);
    QObject::connect(&field, &ListField::IndexChanged, combo, [combo](int index) {
        if (combo->currentIndex() != index)
            combo->setCurrentIndex(index);
    });
    QObject::connect(combo, &QComboBox::currentIndexChanged, &field, [&field](int index) { field.SetIndex(index); });
}

void Bind(QLineEdit *edit, TextField &field)
{
    edit->setText(field.Text());
    QObject::connect(&field, &TextField::Changed, edit, [edit](const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    });
    QObject::connect(edit, &QLineEdit::textChanged, &field, [&field](const QString &text) { field.SetText(text); });
}

void Bind(QCheckBox *box, FlagField &field)
{
    box->setChecked(field.Value());
    QObject::connect(&field, &FlagField::Changed, box, [box](bool on) {
        if (box->isChecked() != on)
            box->setChecked(on);
    });
    QObject::connect(box, &QCheckBox::toggled, &field, [&field](bool on) { field.SetValue(on); });
}

void BindEnabled(QWidget *widget, FlagField &flag)
{
    widget->setEnabled(flag.Value());
    // One way only: the flag's value at binding time, then each Changed, sets the widget's enabled
    // state.
    QObject::connect(&flag, &FlagField::Changed, widget, &QWidget::setEnabled);
}

void BindEnabled(QAction *action, FlagField &flag)
{
    action->setEnabled(flag.Value());
    QObject::connect(&flag, &FlagField::Changed, action, &QAction::setEnabled);
}
