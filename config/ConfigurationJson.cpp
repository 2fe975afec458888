#include "config/ConfigurationJson.h"

#include "radio/ValueRanges.h"
#include "radio/ValueTables.h"

#include <QJsonArray>

#include <limits>

namespace {

constexpr double kDecivoltsPerVolt = 10.0;
constexpr int kBandwidth25Hz = 25000;
constexpr int kBandwidth12_5Hz = 12500;

QJsonValue Text(const Setting<QString> &s)
{
    return s.IsKnown() ? QJsonValue(s.Value()) : QJsonValue(QJsonValue::Null);
}

QJsonValue Number(const Setting<int> &s)
{
    return s.IsKnown() ? QJsonValue(s.Value()) : QJsonValue(QJsonValue::Null);
}

QJsonValue Flag(const Setting<bool> &s)
{
    return s.IsKnown() ? QJsonValue(s.Value()) : QJsonValue(QJsonValue::Null);
}

// A rate from its table index; null when the index is not known or not in
// the table.
QJsonValue Rate(const Setting<int> &s, int (*rate)(int))
{
    if (!s.IsKnown())
        return QJsonValue::Null;
    const int value = rate(s.Value());
    return value < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

// A list value's name; null when the value is not known or outside
// `low`..`high` (where the name functions answer a "?Unk…?" text).
QJsonValue ListName(const Setting<int> &s, int low, int high, QString (*name)(int))
{
    if (!s.IsKnown() || s.Value() < low || s.Value() > high)
        return QJsonValue::Null;
    return name(s.Value());
}

QString ServerTypeName(int value)
{
    return value == 0 ? QStringLiteral("TCP") : QStringLiteral("NTRIP");
}

QJsonValue Volts(const Setting<int> &decivolts)
{
    return decivolts.IsKnown() ? QJsonValue(decivolts.Value() / kDecivoltsPerVolt) : QJsonValue(QJsonValue::Null);
}

// Whole Hz stay exact up to 2^63 - 1; a record beyond that (no radio holds
// one, but a file may say it) is the nearest double rather than a wrapped
// negative number.
QJsonValue Hz(quint64 hz)
{
    if (hz <= static_cast<quint64>(std::numeric_limits<qint64>::max()))
        return QJsonValue(static_cast<qint64>(hz));
    return QJsonValue(static_cast<double>(hz));
}

QJsonObject IdentityJson(const RadioIdentity &i)
{
    return QJsonObject{
        {QStringLiteral("model"), Text(i.model)},
        {QStringLiteral("serialNumber"), Text(i.serialNumber)},
        {QStringLiteral("firmware"), Text(i.firmware)},
        {QStringLiteral("hardware"), Text(i.hardware)},
        {QStringLiteral("frequencyRange"), Text(i.frequencyRange)},
        {QStringLiteral("supportedProtocols"), Number(i.supportedProtocols)},
    };
}

QJsonObject SettingsJson(const RadioSettings &s)
{
    return QJsonObject{
        {QStringLiteral("workMode"), Number(s.workMode)},
        {QStringLiteral("workModeName"), ListName(s.workMode, 0, kHighestWorkMode, WorkModeName)},
        {QStringLiteral("currentChannel"), Number(s.currentChannel)},
        {QStringLiteral("protocol"), Number(s.protocol)},
        {QStringLiteral("protocolName"), ListName(s.protocol, kFirstProtocol, kLastProtocol, ProtocolName)},
        {QStringLiteral("fec"), Flag(s.fec)},
        {QStringLiteral("outputPower"), Number(s.powerLevel)},
        {QStringLiteral("outputPowerName"), ListName(s.powerLevel, 0, kHighestPowerLevel, PowerLevelName)},
        {QStringLiteral("linkRate"), Rate(s.linkRate, LinkRateBitsPerSecond)},
        {QStringLiteral("uartRate"), Rate(s.uartRate, UartRateBaud)},
        {QStringLiteral("callSign"), Text(s.callSign)},
        {QStringLiteral("callSignIntervalMinutes"), Number(s.callSignInterval)},
        {QStringLiteral("lowVoltageWarningVolts"), Volts(s.warningDecivolts)},
        {QStringLiteral("txDisableVolts"), Volts(s.txDisableDecivolts)},
    };
}

QJsonObject NetworkJson(const NetworkBridge &n, const Setting<int> &workMode)
{
    // The password stays out on purpose; see the header. The bridge is in
    // use when the radio works as one, whether or not its values are given.
    const bool enabled = workMode.IsKnown() && workMode.Value() == kWorkModeNetworkBridge;
    return QJsonObject{
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("serverType"), Number(n.serverType)},
        {QStringLiteral("serverTypeName"), ListName(n.serverType, 0, kHighestServerType, ServerTypeName)},
        {QStringLiteral("address"), Text(n.address)},
        {QStringLiteral("port"), Text(n.port)},
        {QStringLiteral("mountPoint"), Text(n.mountPoint)},
        {QStringLiteral("user"), Text(n.user)},
        {QStringLiteral("agent"), Text(n.agent)},
        {QStringLiteral("apn"), Text(n.apn)},
    };
}

QJsonObject ChannelJson(int channel, const tFreqRec &record)
{
    QJsonObject json{
        {QStringLiteral("channel"), channel},
        {QStringLiteral("txHz"), Hz(record.TX)},
        {QStringLiteral("rxHz"), Hz(record.RX)},
    };
    if (record.BW == kBandwidthCode25) {
        json.insert(QStringLiteral("bandwidthHz"), kBandwidth25Hz);
    } else if (record.BW == kBandwidthCode12_5) {
        json.insert(QStringLiteral("bandwidthHz"), kBandwidth12_5Hz);
    } else {
        // The window shows such a code as 12.5 KHz with a question mark; a
        // script gets the code itself instead of a guess.
        json.insert(QStringLiteral("bandwidthHz"), QJsonValue::Null);
        json.insert(QStringLiteral("bandwidthCode"), record.BW);
    }
    return json;
}

QJsonValue ChannelsJson(const Setting<ChannelTable> &channels)
{
    if (!channels.IsKnown())
        return QJsonValue::Null;
    const ChannelTable &table = channels.Value();
    QJsonArray list;
    for (int channel = 0; channel < table.count && channel < kChannelCount; ++channel)
        list.append(ChannelJson(channel, table.records[channel]));
    return list;
}

} // namespace

QJsonObject ConfigurationJson(const RadioConfiguration &configuration)
{
    return QJsonObject{
        {QStringLiteral("identity"), IdentityJson(configuration.identity)},
        {QStringLiteral("settings"), SettingsJson(configuration.settings)},
        {QStringLiteral("network"), NetworkJson(configuration.network, configuration.settings.workMode)},
        {QStringLiteral("channels"), ChannelsJson(configuration.channels)},
    };
}
