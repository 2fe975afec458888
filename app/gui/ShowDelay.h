#pragma once

#include "util/Waits.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// A modal notice that closes itself five seconds after it was shown, with a
// countdown of the seconds gone.
class TfShowDelay : public QDialog {
    Q_OBJECT
public:
    static constexpr double kLimitSeconds = 5.0;

    explicit TfShowDelay(QWidget *parent = nullptr);

    // Shows `text` modally; returns when the notice has closed.
    int ShowModal(const QString &text);

    QLabel *Msg;
    QLabel *lTime2Go;
    QPushButton *btOkay;
    QTimer *Timer1;

private:
    void Timer1Timer();

    TimeStamp m_startTime{};
};

void ShowDelayMessage(const QString &text, QWidget *parent);
