// The reads of a download: the radio's settings in its own order, the
// channel table, the identity, and the network bridge when asked for.
#include "app/core/DownloadSteps.h"

#include "config/RadioLimits.h"
#include "config/SettingsCatalogue.h"
#include "config/ValueText.h"
#include "radio/TavoRadio.h"
#include "util/LogSink.h"
#include "util/ShownText.h"
#include "util/TextHelpers.h"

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

// One read of the radio into the settings it holds. A list value the
// program does not know is kept as unreadable (see ListValue); a voltage
// that is not one likewise.
RadioStep SettingReadStep(TavoRadio &radio, RadioConfiguration &c, const SettingRead &read, bool unknownFails)
{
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

} // namespace

std::vector<RadioStep> DownloadSteps(TavoRadio &radio, RadioConfiguration &c, bool network, bool unknownFails)
{
    RadioIdentity &id = c.identity;
    std::vector<RadioStep> steps;
    for (const SettingRead &read : ReadsOf(DownloadOrder()))
        steps.push_back(SettingReadStep(radio, c, read, unknownFails));
    steps.emplace_back([&, unknownFails] {
        ChannelTable table;
        const bool ok = radio.ReadChannelTable(table.records, table.count) && table.count >= 1;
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
    for (RadioStep &step : BridgeReadSteps(radio, c, unknownFails))
        steps.push_back(std::move(step));
    return steps;
}

std::vector<RadioStep> BridgeReadSteps(TavoRadio &radio, RadioConfiguration &c, bool unknownFails)
{
    c.network.enabled = true;
    std::vector<RadioStep> steps;
    for (const SettingRead &read : ReadsOf(BridgeOrder()))
        steps.push_back(SettingReadStep(radio, c, read, unknownFails));
    return steps;
}
