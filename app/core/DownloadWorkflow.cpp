// Download: reads the radio's whole configuration into the run's outcome.
#include "app/core/Workflows.h"
#include "config/ConfigurationCheck.h"
#include "config/RadioLimits.h"
#include "config/SettingsCatalogue.h"
#include "config/ValueText.h"
#include "radio/TavoRadio.h"
#include "util/LogSink.h"
#include "util/Error.h"
#include "util/TextHelpers.h"
#include "util/ShownText.h"

#include <exception>

namespace {

// A list value from the radio: known when the list has it; otherwise the
// field shows no selection, the log names the raw value and the step counts
// as failed, so an upload never writes back a stale entry. A backup keeps
// the raw value instead: `unknownFails` false does not count it.
bool ListValue(Setting<int> &setting, int value, int low, int high, const QString &field, bool unknownFails)
{
    if (value >= low && value <= high) {
        setting = value;
        return true;
    }
    setting = Setting<int>::Unreadable(QString::number(value));
    LogLine(QStringLiteral(" !%1: the radio's value %2 is not one the program knows; shown as unknown.")
                .arg(field)
                .arg(value));
    return !unknownFails;
}

// Volts as the radio sends them, " 9.5" or "11.5".
bool Volts(Setting<int> &setting, const QString &text, const QString &field)
{
    qint64 tenths = 0;
    if (ReadDecivolts(text, NumberFormat{QLatin1Char('.'), QChar()}, tenths) && tenths <= kHighestDecivolts) {
        setting = static_cast<int>(tenths);
        return true;
    }
    setting = Setting<int>::Unreadable(text);
    LogLine(QStringLiteral(" !%1: the radio's value '%2' is not a voltage the program knows; shown as sent.")
                .arg(field, QuotedExcerpt(text)));
    return false;
}

// Channels whose bandwidth code the program does not know keep that code
// (the grid and files show it as unknown, an upload refuses it); the table
// counts as one error however many channels hold one.
bool KnownBandwidths(const ChannelTable &table)
{
    QStringList channels;
    QStringList codes;
    for (int i = 0; i < table.count && i < kChannelCount; ++i) {
        const ChannelRecord &record = table.records[i];
        if ((record.txHz != 0 || record.rxHz != 0) && !IsKnownBandwidthCode(record.bandwidth)) {
            channels << QStringLiteral("CH ") + IntToZeroPadded(i, 3);
            codes << QString::number(record.bandwidth);
        }
    }
    if (channels.isEmpty())
        return true;
    LogLine(QStringLiteral(" !%1 %2: bandwidth codes the program does not know (%3); shown as unknown.")
                .arg(channels.size() == 1 ? QStringLiteral("Channel") : QStringLiteral("Channels"),
                     channels.join(QStringLiteral(", ")), codes.join(QStringLiteral(", "))));
    return false;
}

} // namespace

// One read of the radio into the settings it holds. A list value the
// program does not know is kept as unreadable (see ListValue); a voltage
// that is not one likewise.
Workflows::Step Workflows::SettingReadStep(RadioConfiguration &c, const SettingRead &read, bool unknownFails)
{
    TavoRadio &radio = m_radio;
    const SettingRow &row = *read.first;
    const SettingSlot slot = SlotOf(c, row);
    if (read.second != nullptr) {
        const SettingRow &second = *read.second;
        const SettingSlot secondSlot = SlotOf(c, second);
        return [&radio, &row, &second, slot, secondSlot, pair = read.pair] {
            QString first;
            QString last;
            if (!radio.ReadValuePair(pair, first, last))
                return false;
            const bool firstOk = Volts(*slot.number, first, row.label);
            return Volts(*secondSlot.number, last, second.label) && firstOk;
        };
    }
    return [&radio, &row, slot, unknownFails] {
        RegisterReading reading;
        if (!radio.ReadValue(row.registerId, reading))
            return false;
        // A number outside the row's range is held as one the program
        // does not know, like a list value outside its list.
        if (row.kind == SettingKind::List || row.kind == SettingKind::Number)
            return ListValue(*slot.number, reading.number, row.lowest, row.highest, row.label, unknownFails);
        slot.Take(reading.number, reading.text);
        return true;
    };
}

std::vector<Workflows::Step> Workflows::DownloadSteps(RadioConfiguration &c, bool network, bool unknownFails)
{
    RadioIdentity &id = c.identity;
    TavoRadio &radio = m_radio;
    std::vector<Step> steps;
    for (const SettingRead &read : ReadsOf(DownloadOrder()))
        steps.push_back(SettingReadStep(c, read, unknownFails));
    steps.emplace_back([&, unknownFails] {
        ChannelTable table;
        const bool ok = radio.Tavo_GetChannels(table.records, table.count) && table.count >= 1;
        if (!ok)
            return false;
        c.channels = table;
        return KnownBandwidths(table) || !unknownFails;
    });
    // The identity: the radio's own values, read after its settings.
    const auto readText = [&steps, &radio](RegisterId registerId, Setting<QString> &field) {
        steps.emplace_back([&radio, registerId, &field] {
            RegisterReading reading;
            const bool ok = radio.ReadValue(registerId, reading);
            if (ok)
                field = reading.text;
            return ok;
        });
    };
    readText(RegisterId::ModelName, id.model);
    readText(RegisterId::SerialNumber, id.serialNumber);
    steps.emplace_back([&] {
        QString firmware;
        QString hardware;
        const bool ok = radio.ReadValuePair(RegisterPair::Versions, firmware, hardware);
        if (ok) {
            id.firmware = firmware;
            id.hardware = hardware;
        }
        return ok;
    });
    steps.emplace_back([&] {
        QString low;
        QString high;
        const bool ok = radio.ReadValuePair(RegisterPair::FrequencyRange, low, high);
        if (ok)
            id.frequencyRange = QStringLiteral("%1 to %2 MHz").arg(low, high);
        return ok;
    });
    steps.emplace_back([&] {
        RegisterReading reading;
        const bool ok = radio.ReadValue(RegisterId::SupportedProtocols, reading);
        if (ok)
            id.supportedProtocols = reading.number;
        return ok;
    });
    if (!network)
        return steps;
    for (Step &step : BridgeReadSteps(c, unknownFails))
        steps.push_back(std::move(step));
    return steps;
}

std::vector<Workflows::Step> Workflows::BridgeReadSteps(RadioConfiguration &c, bool unknownFails)
{
    c.network.enabled = true;
    std::vector<Step> steps;
    for (const SettingRead &read : ReadsOf(BridgeOrder()))
        steps.push_back(SettingReadStep(c, read, unknownFails));
    return steps;
}

bool Workflows::ReadBridgeOfBridgeRadio(RadioConfiguration &c, bool unknownFails, RunOutcome &o, int &failed)
{
    const Setting<int> &mode = c.settings.workMode;
    if (c.network.enabled || !mode.IsKnown() || mode.Value() != kWorkModeNetworkBridge)
        return true;
    const std::vector<Step> steps = BridgeReadSteps(c, unknownFails);
    ExtendProgress(static_cast<int>(steps.size()));
    for (const Step &step : steps) {
        bool ok = false;
        if (!RunStep(step, o, ok))
            return false;
        failed += ok ? 0 : 1;
    }
    return true;
}

RunOutcome Workflows::Download(const RunTarget &target, const DownloadOptions &options)
{
    RunOutcome o;
    o.kind = RunKind::Download;
    o.port = target.port;
    o.baud = target.baud;
    if (m_running) {
        o.ending = RunEnding::Busy;
        return o;
    }
    RunGuard guard(*this);
    StatusLine(QStringLiteral("Download from radio..."));
    RadioConfiguration &c = o.configuration;
    const std::vector<Step> steps = DownloadSteps(c, options.networkBridge);
    StartProgress(2 + static_cast<int>(steps.size()));
    try {
        if (!OpenAndWake(target, o))
            return Finish(o);
        for (const Step &step : steps) {
            if (!RunStep(step, o))
                return Finish(o);
        }
        int bridgeFailures = 0;
        if (!ReadBridgeOfBridgeRadio(c, true, o, bridgeFailures))
            return Finish(o);
        o.ending = o.errors == 0 ? RunEnding::Done : RunEnding::DoneWithErrors;
    } catch (const VexrError &e) {
        EndWithRaised(o, e.Message());
    } catch (const std::exception &e) {
        EndWithRaised(o, QString::fromLocal8Bit(e.what()));
    }
    return Finish(o);
}
