/*
 * Checks a radio configuration against USA frequency rules and turns the result into report text.
 * FccFindings checks the call sign and its interval, then walks all 200 channel numbers, posting a
 * status line for each. Only those below the table count are checked, and each 25 KHz channel is
 * counted. The count finding is put first. FccReportText puts that count line ahead of the other
 * messages, which it joins with CR LF. FccRuleCheck chains the two.
 */
#include "channels/FccRuleCheck.h"

#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr int kMinCallSignLength = 5;
constexpr int kMinInterval = 10;
constexpr int kMaxInterval = 15;
constexpr double kHzPerMHz = 1000000.0;
// Two excluded bands in MHz, edges included. A frequency inside either band is reported as illegal
// (TX) or questionable (RX).
constexpr double kBand1LowMHz = 399.8875;
constexpr double kBand1HighMHz = 410.0125;
constexpr double kBand2LowMHz = 433.4875;
constexpr double kBand2HighMHz = 434.5125;
// The accepted overall range in Hz, both ends included.
constexpr double kLowestHz = 410000000.0;
constexpr double kHighestHz = 470000000.0;
constexpr double kWideStepHz = 25000.0;
constexpr double kNarrowStepHz = 12500.0;
// The tolerance is measured in steps, not in Hz.
constexpr double kRasterTolerance = 0.0001;
constexpr quint64 kDummyHz = 300000000;

using Findings = std::vector<FccFinding>;

void AppendFinding(Findings &findings, const QString &code, int channel, const QString &message)
{
    findings.push_back(FccFinding{code, channel, message});
}

QString HzText(double hz)
{
    // Whole hertz with digit grouping, as the report messages show them.
    return FloatToGrouped(hz, 0);
}

bool IsInRange(double hz)
{
    return hz >= kLowestHz && hz <= kHighestHz;
}

void CheckSettings(const RadioSettings &settings, Findings &findings)
{
    // An unknown call sign is checked as the empty text, so it is always reported.
    const QString callSign = settings.callSign.IsKnown() ? settings.callSign.Value() : QString();
    // "invliad" is the radio maker's own spelling, kept so reports match theirs.
    if (TrimBlanks(callSign).size() < kMinCallSignLength)
        AppendFinding(findings, FccCode::kCallSignInvalid, -1,
                      QStringLiteral("An invliad FCC Call Sign has been entered: ") + callSign);
    // An unknown interval counts as 0 and is reported. Only 10..15 passes.
    const int interval = settings.callSignInterval.IsKnown() ? settings.callSignInterval.Value() : 0;
    if (interval < kMinInterval || interval > kMaxInterval) {
        AppendFinding(findings, FccCode::kCallSignInterval, -1,
                      QStringLiteral("The call sign interval (%1-minutes) is probably incorrect. 15-minutes "
                                     "is valid in the USA.")
                          .arg(interval));
    }
}

// Checks one channel; true when it carries a 25 KHz channel.
bool CheckChannel(const ChannelRecord &record, int channel, Findings &findings)
{
    const auto tx = static_cast<double>(record.txHz);
    const auto rx = static_cast<double>(record.rxHz);
    const bool wide = record.bandwidth == kBandwidthCode25;
    // A slot with both frequencies 0 is an empty slot: it gives no findings and is not counted as
    // wide.
    if (record.txHz == 0 && record.rxHz == 0)
        return false;
    const QString prefix = QStringLiteral("Channel %1 ").arg(channel);
    if (!IsAllowedUsaFrequency(tx))
        AppendFinding(findings, FccCode::kTxIllegal, channel,
                      prefix + QStringLiteral("transmit frequency %1 is illegal for use in the USA!").arg(HzText(tx)));
    if (!IsAllowedUsaFrequency(rx))
        AppendFinding(findings, FccCode::kRxQuestionable, channel,
                      prefix + QStringLiteral("receive frequency %1 is questionable for use in the USA!").arg(HzText(rx)));
    // "disvisible" is the radio maker's own spelling, kept on purpose.
    if (IsOffChannelRaster(wide, tx))
        AppendFinding(findings, FccCode::kTxOffRaster, channel,
                      prefix + QStringLiteral("transmit frequency %1 is not disvisible by the bandwidth.").arg(HzText(tx)));
    if (IsOffChannelRaster(wide, rx))
        AppendFinding(findings, FccCode::kRxOffRaster, channel,
                      prefix + QStringLiteral("receive frequency %1 is not disvisible by the bandwidth.").arg(HzText(rx)));
    // Only on channel 0, and only when TX and RX both equal kDummyHz, is the range check replaced
    // by a log note. The band and raster checks have already run.
    if (record.txHz == kDummyHz && record.rxHz == record.txHz && channel == 0) {
        LogToMainForm(QStringLiteral("NOTE: Ch %1 is set to dummy programming frequency.").arg(channel));
    } else {
        if (!IsInRange(tx))
            AppendFinding(findings, FccCode::kTxOutOfRange, channel,
                          prefix + QStringLiteral("transmit frequency %1 is out of range!").arg(HzText(tx)));
        if (!IsInRange(rx))
            AppendFinding(findings, FccCode::kRxOutOfRange, channel,
                          prefix + QStringLiteral("receive frequency %1 is out of range!").arg(HzText(rx)));
    }
    return wide;
}

} // namespace

std::vector<FccFinding> FccFindings(const RadioConfiguration &configuration)
{
    Findings findings;
    int wideChannels = 0;
    CheckSettings(configuration.settings, findings);
    const ChannelTable table = configuration.channels.IsKnown() ? configuration.channels.Value() : ChannelTable{};
    for (int channel = 0; channel < kChannelCount; ++channel) {
        StatusLine(QStringLiteral("Check channel %1").arg(channel));
        // Channels at or beyond the table count still get a status line but are not checked.
        if (channel < table.count && CheckChannel(table.records[channel], channel, findings))
            ++wideChannels;
    }
    StatusLine(QString());
    if (wideChannels > 0) {
        // "permissable" is the radio maker's own spelling, kept on purpose.
        findings.insert(findings.begin(),
                        FccFinding{FccCode::kWideChannels, -1,
                                   QStringLiteral("%1 channels are set to 25 KHz bandwidth. It is doubtful that this "
                                                  "is permissable in the USA with a standard FCC license.")
                                       .arg(wideChannels)});
    }
    return findings;
}

QString FccReportText(const std::vector<FccFinding> &findings)
{
    // The 25 KHz count is put in front of the report with a line end of its
    // own, so it keeps one even when nothing follows.
    QString head;
    QStringList lines;
    for (const FccFinding &finding : findings) {
        // Without a 25 KHz finding the report starts with the first other message. With no
        // findings at all it is empty, which ShowFccReport takes as no issues.
        if (finding.code == FccCode::kWideChannels)
            head = finding.message + QStringLiteral("\r\n");
        else
            lines << finding.message;
    }
    return head + lines.join(QStringLiteral("\r\n"));
}

QString FccRuleCheck(const RadioConfiguration &configuration)
{
    return FccReportText(FccFindings(configuration));
}

bool IsAllowedUsaFrequency(double hz)
{
    // Works in MHz so the band edges can be compared as written.
    const double mhz = hz / kHzPerMHz;
    const bool inBand1 = mhz >= kBand1LowMHz && mhz <= kBand1HighMHz;
    const bool inBand2 = mhz >= kBand2LowMHz && mhz <= kBand2HighMHz;
    return !inBand1 && !inBand2;
}

bool IsOffChannelRaster(bool wide, double hz)
{
    const double step = wide ? kWideStepHz : kNarrowStepHz;
    const double steps = hz / step;
    // Only the part above the lower step counts. For example, 461.0125 MHz at 12.5 KHz is 36881
    // steps exactly, which is on the raster; at 25 KHz it is 18440.5 steps, which is off.
    return steps - std::trunc(steps) > kRasterTolerance;
}
