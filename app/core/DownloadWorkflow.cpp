// Download: reads the radio's whole configuration into the run's outcome.
#include "app/core/Workflows.h"
#include "config/ConfigurationCheck.h"
#include "config/RadioLimits.h"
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
        const tFreqRec &record = table.records[i];
        if ((record.TX != 0 || record.RX != 0) && !IsKnownBandwidthCode(record.BW)) {
            channels << QStringLiteral("CH ") + IntToZeroPadded(i, 3);
            codes << QString::number(record.BW);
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

std::vector<Workflows::Step> Workflows::DownloadSteps(RadioConfiguration &c, bool network, bool unknownFails)
{
    RadioSettings &s = c.settings;
    RadioIdentity &id = c.identity;
    TavoRadio &radio = m_radio;
    // A byte register that holds a list entry, in the order it is read.
    struct ListRead {
        RegisterId registerId;
        Setting<int> *setting;
        int low;
        int high;
        QString field;
    };
    const ListRead firstLists[] = {
        {RegisterId::WorkMode, &s.workMode, 0, kHighestWorkMode, FieldName::kRadioMode},
        {RegisterId::CurrentChannel, &s.currentChannel, 0, kHighestChannelNumber, FieldName::kCurrentChannel},
        {RegisterId::Protocol, &s.protocol, kFirstProtocol, kLastProtocol, FieldName::kProtocol},
    };
    const ListRead lastLists[] = {
        {RegisterId::TxPowerLevel, &s.powerLevel, 0, kHighestPowerLevel, FieldName::kOutputPower},
        {RegisterId::LinkRate, &s.linkRate, 0, kHighestRateIndex, FieldName::kLinkRate},
        {RegisterId::UartRate, &s.uartRate, 0, kHighestRateIndex, FieldName::kUartRate},
    };
    std::vector<Step> steps;
    const auto readList = [&steps, &radio, unknownFails](const ListRead &list) {
        steps.emplace_back([&radio, list, unknownFails] {
            RegisterReading reading;
            return radio.ReadValue(list.registerId, reading)
                   && ListValue(*list.setting, reading.number, list.low, list.high, list.field, unknownFails);
        });
    };
    // A register whose value is taken as the radio sent it.
    const auto readInto = [&steps, &radio](RegisterId registerId, auto take) {
        steps.emplace_back([&radio, registerId, take] {
            RegisterReading reading;
            const bool ok = radio.ReadValue(registerId, reading);
            if (ok)
                take(reading);
            return ok;
        });
    };
    for (const ListRead &list : firstLists)
        readList(list);
    readInto(RegisterId::Fec, [&s](const RegisterReading &r) { s.fec = r.number != 0; });
    for (const ListRead &list : lastLists)
        readList(list);
    readInto(RegisterId::CallSign, [&s](const RegisterReading &r) { s.callSign = r.text; });
    readInto(RegisterId::CallSignInterval, [&s](const RegisterReading &r) { s.callSignInterval = r.number; });
    steps.emplace_back([&] {
        QString warn;
        QString txDisable;
        if (!radio.ReadValuePair(RegisterPair::Voltages, warn, txDisable))
            return false;
        const bool warnOk = Volts(s.warningDecivolts, warn, FieldName::kWarningVoltage);
        return Volts(s.txDisableDecivolts, txDisable, FieldName::kTxDisableVoltage) && warnOk;
    });
    steps.emplace_back([&, unknownFails] {
        ChannelTable table;
        const bool ok = radio.Tavo_GetChannels(table.records, table.count) && table.count >= 1;
        if (!ok)
            return false;
        c.channels = table;
        return KnownBandwidths(table) || !unknownFails;
    });
    readInto(RegisterId::ModelName, [&id](const RegisterReading &r) { id.model = r.text; });
    readInto(RegisterId::SerialNumber, [&id](const RegisterReading &r) { id.serialNumber = r.text; });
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
    readInto(RegisterId::SupportedProtocols, [&id](const RegisterReading &r) { id.supportedProtocols = r.number; });
    if (!network)
        return steps;
    for (Step &step : BridgeReadSteps(c, unknownFails))
        steps.push_back(std::move(step));
    return steps;
}

std::vector<Workflows::Step> Workflows::BridgeReadSteps(RadioConfiguration &c, bool unknownFails)
{
    TavoRadio &radio = m_radio;
    std::vector<Step> steps;
    NetworkBridge &n = c.network;
    n.enabled = true;
    steps.emplace_back([&, unknownFails] {
        RegisterReading reading;
        return radio.ReadValue(RegisterId::ServerType, reading)
               && ListValue(n.serverType, reading.number, 0, kHighestServerType, FieldName::kServerType, unknownFails);
    });
    // The text registers, in the order the radio is asked; the password
    // between them is held as a secret.
    const auto readText = [&steps, &radio](RegisterId registerId, Setting<QString> &field) {
        steps.emplace_back([&radio, registerId, &field] {
            RegisterReading reading;
            const bool ok = radio.ReadValue(registerId, reading);
            if (ok)
                field = reading.text;
            return ok;
        });
    };
    readText(RegisterId::ServerAddress, n.address);
    readText(RegisterId::ServerPort, n.port);
    readText(RegisterId::MountPoint, n.mountPoint);
    readText(RegisterId::NtripUser, n.user);
    steps.emplace_back([&] {
        RegisterReading reading;
        const bool ok = radio.ReadValue(RegisterId::NtripPassword, reading);
        if (ok)
            n.password = Secret(reading.text);
        return ok;
    });
    readText(RegisterId::ClientAgent, n.agent);
    readText(RegisterId::CellularApn, n.apn);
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
