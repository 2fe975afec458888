#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class TavoRadio;

// The search for the cable rate a silent radio answers at. The cable rate is
// a setting of the radio itself, so a radio set up by someone else often
// answers, only not at the rate the program chose.

// The rates of the BAUD list other than `chosen`, the likeliest first.
QList<qint32> OtherCableRates(qint32 chosen);

struct BaudScanResult {
    qint32 answeringBaud = 0; // the rate the radio woke at; 0 when none
    bool bytesArrived = false; // something came back at some rate
};

// Longest time a whole scan may take, in seconds.
inline constexpr double kBaudScanBudget = 4.0;

// Opens the port `portText` names at each rate of OtherCableRates(chosen) in
// turn and sends one wake-up, until the radio answers or the time budget is
// spent; every try shows in the log. The port is left open at the rate that
// answered, closed when none did. A rate the device refuses is logged and
// passed over. A serial server on raw TCP has one line rate, the server's:
// nothing is tried, the port is closed.
BaudScanResult ScanCableRates(TavoRadio &radio, const QString &portText, qint32 chosen);
