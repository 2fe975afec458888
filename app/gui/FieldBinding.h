#pragma once

class FlagField;
class ListField;
class TextField;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// Two-way bindings between widgets and the form model's fields. The widget
// shows the field's value at once and both follow each other from then on.
void Bind(QComboBox *combo, ListField &field);
void Bind(QLineEdit *edit, TextField &field);
void Bind(QCheckBox *box, FlagField &field);
// One way: the widget is enabled while the flag is set.
void BindEnabled(QWidget *widget, FlagField &flag);
void BindEnabled(QAction *action, FlagField &flag);
