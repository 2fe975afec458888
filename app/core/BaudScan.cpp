#include "app/core/BaudScan.h"

#include "radio/TavoRadio.h"
#include "radio/ValueTables.h"
#include "util/Error.h"
#include "util/LogSink.h"
#include "util/TextHelpers.h"
#include "util/Waits.h"

namespace {
// Radios leave the factory at the first, and surveyors choose the second;
// the rest are rarer.
constexpr qint32 kLikeliestFirst[] = {115200, 9600, 57600, 38400, 19200};
// The wake-up's usual settling pause is a quarter second; a freshly opened
// port needs far less, and four of them must fit the budget.
constexpr double kScanPause = 0.05;
// No try starts unless this much of the budget is left: one wake-up at the
// slowest rate with its reply time.
constexpr double kSlowestTry = 0.65;
} // namespace

QList<qint32> OtherCableRates(qint32 chosen)
{
    QList<qint32> rates;
    for (qint32 rate : kLikeliestFirst) {
        if (rate != chosen && CableBaudItems().contains(QString::number(rate)))
            rates.append(rate);
    }
    return rates;
}

BaudScanResult ScanCableRates(TavoRadio &radio, const QString &portText, qint32 chosen)
{
    BaudScanResult result;
    // Over raw TCP every try would meet the server's one line rate, and a
    // radio that merely missed one wake-up would be "found" at a rate it
    // does not use.
    if (radio.Address().GetKind() == PortAddress::Kind::Tcp) {
        LogLine(QStringLiteral("\r\n> No answer at %1 baud; %2 is raw TCP, so the other cable rates cannot be tried "
                               "from here.")
                    .arg(chosen)
                    .arg(radio.Address().Text()));
        radio.Close();
        return result;
    }
    const qint64 bytesBefore = radio.BytesReceived();
    const TimeStamp start = Now();
    LogLine(QStringLiteral("\r\n> No answer at %1 baud; trying the other cable rates.").arg(chosen));
    for (qint32 rate : OtherCableRates(chosen)) {
        if (SecondsSince(start) + kSlowestTry > kBaudScanBudget) {
            LogLine(QStringLiteral("> The search for the cable rate ran out of time before %1 baud.").arg(rate));
            break;
        }
        StatusLine(QStringLiteral("Looking for the radio at %1 baud").arg(rate));
        bool awake = false;
        try {
            awake = radio.Open(portText, QString::number(rate)) && radio.ProbeWake(kScanPause);
        } catch (const VexrError &e) {
            LogLine(QStringLiteral(" !%1 baud not tried: %2").arg(rate).arg(e.Message()));
        }
        LogLine(QStringLiteral(" Wakeup at %1 baud: %2").arg(rate).arg(BoolToOkFail(awake)));
        if (awake) {
            result.answeringBaud = rate;
            break;
        }
    }
    if (result.answeringBaud == 0)
        radio.Close();
    result.bytesArrived = radio.BytesReceived() > bytesBefore;
    LogLine(QStringLiteral("> Cable rate search took %1 s.").arg(SecondsSince(start), 0, 'f', 2));
    StatusLine(QString());
    return result;
}
