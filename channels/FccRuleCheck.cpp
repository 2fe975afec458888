#include "channels/FccRuleCheck.h"

#include "channels/ChannelGridModel.h"
#include "channels/ChannelTexts.h"
#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <cmath>

namespace {

constexpr int kMinCallSignLength = 5;
constexpr int kMinInterval = 10;
constexpr int kMaxInterval = 15;
constexpr double kHzPerMHz = 1000000.0;
constexpr double kBand1LowMHz = 399.8875;
constexpr double kBand1HighMHz = 410.0125;
constexpr double kBand2LowMHz = 433.4875;
constexpr double kBand2HighMHz = 434.5125;
constexpr double kLowestHz = 410000000.0;
constexpr double kHighestHz = 470000000.0;
constexpr double kWideStepHz = 25000.0;
constexpr double kNarrowStepHz = 12500.0;
constexpr double kRasterTolerance = 0.0001;
constexpr double kDummyHz = 300000000.0;

void AppendFinding(QString &report, const QString &line)
{
    if (!report.isEmpty())
        report += QStringLiteral("\r\n");
    report += line;
}

QString HzText(double hz)
{
    return FloatToGrouped(hz, 0);
}

bool IsInRange(double hz)
{
    return hz >= kLowestHz && hz <= kHighestHz;
}

void CheckFormValues(const FccFormValues &form, QString &report)
{
    if (TrimBlanks(form.callSign).size() < kMinCallSignLength)
        AppendFinding(report, QStringLiteral("An invliad FCC Call Sign has been entered: ") + form.callSign);
    const qint32 interval = TolerantInt(form.callSignInterval, 0);
    if (interval < kMinInterval || interval > kMaxInterval) {
        AppendFinding(report, QStringLiteral("The call sign interval (%1-minutes) is probably incorrect. 15-minutes "
                                             "is valid in the USA.")
                                  .arg(interval));
    }
}

// Checks one filled row; true when it carries a 25 KHz channel.
bool CheckChannel(const ChannelGridModel &grid, int row, QString &report)
{
    const int channel = row - 1;
    const double tx = FrequencyTextToMHz(grid.Cell(row, ChannelGridModel::kTxColumn)) * kHzPerMHz;
    const double rx = FrequencyTextToMHz(grid.Cell(row, ChannelGridModel::kRxColumn)) * kHzPerMHz;
    const QString bandwidth = TrimBlanks(grid.Cell(row, ChannelGridModel::kBandwidthColumn));
    if (!(tx > 0) && !(rx > 0))
        return false;
    const QString prefix = QStringLiteral("Channel %1 ").arg(channel);
    if (!IsAllowedUSAFrequency(tx))
        AppendFinding(report, prefix + QStringLiteral("transmit frequency %1 is illegal for use in the USA!").arg(HzText(tx)));
    if (!IsAllowedUSAFrequency(rx))
        AppendFinding(report, prefix + QStringLiteral("receive frequency %1 is questionable for use in the USA!").arg(HzText(rx)));
    if (IsOffChannelRaster(bandwidth, tx))
        AppendFinding(report, prefix + QStringLiteral("transmit frequency %1 is not disvisible by the bandwidth.").arg(HzText(tx)));
    if (IsOffChannelRaster(bandwidth, rx))
        AppendFinding(report, prefix + QStringLiteral("receive frequency %1 is not disvisible by the bandwidth.").arg(HzText(rx)));
    if (tx == kDummyHz && rx == tx && channel == 0) {
        LogToMainForm(QStringLiteral("NOTE: Ch %1 is set to dummy programming frequency.").arg(channel));
    } else {
        if (!IsInRange(tx))
            AppendFinding(report, prefix + QStringLiteral("transmit frequency %1 is out of range!").arg(HzText(tx)));
        if (!IsInRange(rx))
            AppendFinding(report, prefix + QStringLiteral("receive frequency %1 is out of range!").arg(HzText(rx)));
    }
    return IsWideBandwidthText(bandwidth);
}

} // namespace

QString FCCRuleCheck(const ChannelGridModel &grid, const FccFormValues &form)
{
    QString report;
    int wideChannels = 0;
    CheckFormValues(form, report);
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row) {
        StatusLine(QStringLiteral("Check channel %1").arg(row - 1));
        if (!IsBlankRow(grid, row) && CheckChannel(grid, row, report))
            ++wideChannels;
    }
    StatusLine(QString());
    if (wideChannels > 0) {
        report.prepend(QStringLiteral("%1 channels are set to 25 KHz bandwidth. It is doubtful that this is "
                                      "permissable in the USA with a standard FCC license.\r\n")
                           .arg(wideChannels));
    }
    return report;
}

bool IsAllowedUSAFrequency(double hz)
{
    const double mhz = hz / kHzPerMHz;
    const bool inBand1 = mhz >= kBand1LowMHz && mhz <= kBand1HighMHz;
    const bool inBand2 = mhz >= kBand2LowMHz && mhz <= kBand2HighMHz;
    return !inBand1 && !inBand2;
}

bool IsOffChannelRaster(const QString &bandwidth, double hz)
{
    const double step = IsWideBandwidthText(bandwidth) ? kWideStepHz : kNarrowStepHz;
    const double steps = hz / step;
    return steps - std::trunc(steps) > kRasterTolerance;
}
