#pragma once

#include "app/core/RadioComparison.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class FormModel;
class QLabel;
class QPushButton;
class QTableWidget;

// The differences between the window and the radio, one row a field with
// the window's value and the radio's, and a button that takes the radio's
// value of the selected rows into the window. What is taken leaves the
// table; a value the window cannot take keeps the button off and says why.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    // Runs a change of the form as one step of the window's history.
    using Recorder = std::function<void(const std::function<void()> &change)>;

    CompareDialog(RadioComparison comparison, FormModel &form, const QString &port, const QString &serialNumber,
                  Recorder record, QWidget *parent = nullptr);

    QLabel *Summary() const { return m_summary; }
    QTableWidget *Table() const { return m_table; }
    QPushButton *UseRadioValueButton() const { return m_take; }

private:
    void ShowRows();
    void ShowTakeEnabled();
    void TakeSelected();
    QList<int> SelectedRows() const;

    RadioComparison m_comparison;
    FormModel &m_form;
    QString m_port;
    QString m_serialNumber;
    Recorder m_record;
    QLabel *m_summary = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_take = nullptr;
};
