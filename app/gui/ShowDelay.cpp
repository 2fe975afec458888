/*
 * Runs a fixed-size modal notice whose single-shot timer first fires 5 ms after it is shown and
 * then every 100 ms. Each tick updates the elapsed-time label until the limit passes and the
 * dialog accepts itself; OK closes it sooner.
 */
#include "app/gui/ShowDelay.h"

#include "util/NumberText.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TfShowDelay::TfShowDelay(QWidget *parent)
    : QDialog(parent)
    , Msg(new QLabel(this))
    , lTime2Go(new QLabel(QStringLiteral("x.x seconds"), this))
    , btOkay(new QPushButton(QStringLiteral("&OK"), this))
    , Timer1(new QTimer(this))
{
    setWindowTitle(QStringLiteral("VexRadio Programmer"));
    setFixedSize(474, 187);
    Msg->setGeometry(8, 8, 449, 129);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    Msg->setFont(font);
    Msg->setWordWrap(true);
    Msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lTime2Go->move(2, 150);
    lTime2Go->resize(190, lTime2Go->sizeHint().height());
    btOkay->setGeometry(200, 144, 75, 25);
    btOkay->setDefault(true);
    connect(btOkay, &QPushButton::clicked, this, &QDialog::accept);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfShowDelay::Timer1Timer);
}

int TfShowDelay::ShowModal(const QString &text)
{
    Msg->setText(text);
    m_startTime = Now();
    Timer1->start(5);
    return exec();
}

void TfShowDelay::Timer1Timer()
{
    Timer1->stop();
    const double elapsed = SecondsSince(m_startTime);
    // At each tick the label shows seconds gone against the limit, such as "2.3 / 5.0 seconds";
    // once the limit is exceeded, the dialog closes and the timer is not started again.
    if (elapsed <= kLimitSeconds) {
        lTime2Go->setText(QStringLiteral("%1 / %2 seconds")
                              .arg(FloatToFixed(elapsed, 1), FloatToFixed(kLimitSeconds, 1)));
    } else {
        accept();
        return;
    }
    Timer1->start(100);
}

void ShowDelayMessage(const QString &text, QWidget *parent)
{
    TfShowDelay notice(parent);
    notice.ShowModal(text);
}
