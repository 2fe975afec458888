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
    std::vector<Step> steps = {
        [&, unknownFails] {
            int mode = 0;
            QString name;
            return radio.Tavo_GetRadioWorkMode(mode, name)
                   && ListValue(s.workMode, mode, 0, kHighestWorkMode, FieldName::kRadioMode, unknownFails);
        },
        [&, unknownFails] {
            int channel = 0;
            return radio.Tavo_GetCurrentChannelNumber(channel)
                   && ListValue(s.currentChannel, channel, 0, kHighestChannelNumber, FieldName::kCurrentChannel, unknownFails);
        },
        [&, unknownFails] {
            int protocol = 0;
            return radio.Tavo_GetProtocol(protocol)
                   && ListValue(s.protocol, protocol, kFirstProtocol, kLastProtocol, FieldName::kProtocol, unknownFails);
        },
        [&] {
            bool fec = false;
            const bool ok = radio.Tavo_GetFEC(fec);
            if (ok)
                s.fec = fec;
            return ok;
        },
        [&, unknownFails] {
            int level = 0;
            QString name;
            return radio.Tavo_GetTxPowerLevel(level, name)
                   && ListValue(s.powerLevel, level, 0, kHighestPowerLevel, FieldName::kOutputPower, unknownFails);
        },
        [&, unknownFails] {
            int rate = 0;
            return radio.Tavo_GetLinkRate(rate)
                   && ListValue(s.linkRate, rate, 0, kHighestRateIndex, FieldName::kLinkRate, unknownFails);
        },
        [&, unknownFails] {
            int rate = 0;
            return radio.Tavo_GetUARTRate(rate)
                   && ListValue(s.uartRate, rate, 0, kHighestRateIndex, FieldName::kUartRate, unknownFails);
        },
        [&] {
            QString callSign;
            const bool ok = radio.Tavo_GetFCCID(callSign);
            if (ok)
                s.callSign = callSign;
            return ok;
        },
        [&] {
            int interval = 0;
            const bool ok = radio.Tavo_GetFCCIDInterval(interval);
            if (ok)
                s.callSignInterval = interval;
            return ok;
        },
        [&] {
            QString warn;
            QString txDisable;
            if (!radio.Tavo_GetWarnDisableVoltage(warn, txDisable))
                return false;
            const bool warnOk = Volts(s.warningDecivolts, warn, FieldName::kWarningVoltage);
            return Volts(s.txDisableDecivolts, txDisable, FieldName::kTxDisableVoltage) && warnOk;
        },
        [&, unknownFails] {
            ChannelTable table;
            const bool ok = radio.Tavo_GetChannels(table.records, table.count) && table.count >= 1;
            if (!ok)
                return false;
            c.channels = table;
            return KnownBandwidths(table) || !unknownFails;
        },
        [&] {
            QString model;
            const bool ok = radio.Tavo_GetModelName(model);
            if (ok)
                id.model = model;
            return ok;
        },
        [&] {
            QString serial;
            const bool ok = radio.Tavo_GetSerialNumber(serial);
            if (ok)
                id.serialNumber = serial;
            return ok;
        },
        [&] {
            QString firmware;
            QString hardware;
            const bool ok = radio.Tavo_GetVersions(firmware, hardware);
            if (ok) {
                id.firmware = firmware;
                id.hardware = hardware;
            }
            return ok;
        },
        [&] {
            QString low;
            QString high;
            const bool ok = radio.Tavo_GetMinMaxFrequencies(low, high);
            if (ok)
                id.frequencyRange = QStringLiteral("%1 to %2 MHz").arg(low, high);
            return ok;
        },
        [&] {
            int protocols = 0;
            const bool ok = radio.Tavo_GetSupportProtocol(protocols);
            if (ok)
                id.supportedProtocols = protocols;
            return ok;
        },
    };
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
        quint8 type = 0;
        return radio.Tavo_GetServerType(type) && ListValue(n.serverType, type, 0, kHighestServerType, FieldName::kServerType, unknownFails);
    });
    // The text registers, in the order the radio is asked; the password
    // between them is held as a secret.
    const auto readText = [&steps, &radio](bool (TavoRadio::*reader)(QString &), Setting<QString> &field) {
        steps.emplace_back([&radio, reader, &field] {
            QString value;
            const bool ok = (radio.*reader)(value);
            if (ok)
                field = value;
            return ok;
        });
    };
    readText(&TavoRadio::Tavo_GetServerAddress, n.address);
    readText(&TavoRadio::Tavo_GetServerPort, n.port);
    readText(&TavoRadio::Tavo_GetServerMountPoint, n.mountPoint);
    readText(&TavoRadio::Tavo_GetServerUser, n.user);
    steps.emplace_back([&] {
        QString password;
        const bool ok = radio.Tavo_GetServerPassword(password);
        if (ok)
            n.password = Secret(password);
        return ok;
    });
    readText(&TavoRadio::Tavo_GetServerAgent, n.agent);
    readText(&TavoRadio::Tavo_GetServerAPN, n.apn);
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
