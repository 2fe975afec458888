#include "config/ConfigurationJson.h"

#include "config/SettingsCatalogue.h"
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

// A rate from its table index; null when the index is not known or not in
// the table.
QJsonValue Rate(const Setting<int> &s, int (*rate)(int))
{
    if (!s.IsKnown())
        return QJsonValue::Null;
    const int value = rate(s.Value());
    return value < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

// One setting under its JSON key; a list value also by name under
// "{key}Name", null when it is not known or outside the list (where the
// names are "?Unk…?" texts). The link and cable rates go as bits per second.
void AddSetting(QJsonObject &json, const RadioConfiguration &c, const SettingRow &row)
{
    if (row.jsonKey == nullptr)
        return;
    const QString key = QLatin1String(row.jsonKey);
    const SettingSlot slot = SlotOf(c, row);
    switch (row.kind) {
    case SettingKind::List: {
        const RegisterValueName name = Register(row.registerId).name;
        if (name == RegisterValueName::LinkRate || name == RegisterValueName::UartRate) {
            const auto rate = name == RegisterValueName::LinkRate ? LinkRateBitsPerSecond : UartRateBaud;
            json.insert(key, Rate(*slot.number, rate));
            break;
        }
        const Setting<int> &s = *slot.number;
        json.insert(key, Number(s));
        const bool listed = s.IsKnown() && s.Value() >= row.lowest && s.Value() <= row.highest;
        json.insert(key + QStringLiteral("Name"),
                    listed ? QJsonValue(RegisterValueNameOf(name, s.Value())) : QJsonValue(QJsonValue::Null));
        break;
    }
    case SettingKind::Number:
        json.insert(key, Number(*slot.number));
        break;
    case SettingKind::Flag:
        json.insert(key, slot.IsKnown() ? QJsonValue(slot.flag->Value()) : QJsonValue(QJsonValue::Null));
        break;
    case SettingKind::Voltage:
        json.insert(key, slot.IsKnown() ? QJsonValue(slot.number->Value() / kDecivoltsPerVolt)
                                        : QJsonValue(QJsonValue::Null));
        break;
    case SettingKind::Secret:
        break;
    default:
        json.insert(key, Text(*slot.text));
        break;
    }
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

QJsonObject SettingsJson(const RadioConfiguration &c, bool bridge)
{
    QJsonObject json;
    for (const SettingRow &row : SettingRows()) {
        if (row.bridge == bridge)
            AddSetting(json, c, row);
    }
    return json;
}

// The password stays out on purpose; see the header. The bridge is in use
// when the radio works as one, whether or not its values are given.
QJsonObject NetworkJson(const RadioConfiguration &c)
{
    QJsonObject json = SettingsJson(c, true);
    const Setting<int> &workMode = c.settings.workMode;
    json.insert(QStringLiteral("enabled"), workMode.IsKnown() && workMode.Value() == kWorkModeNetworkBridge);
    return json;
}

QJsonObject ChannelJson(int channel, const ChannelRecord &record)
{
    QJsonObject json{
        {QStringLiteral("channel"), channel},
        {QStringLiteral("txHz"), Hz(record.txHz)},
        {QStringLiteral("rxHz"), Hz(record.rxHz)},
    };
    if (record.bandwidth == kBandwidthCode25) {
        json.insert(QStringLiteral("bandwidthHz"), kBandwidth25Hz);
    } else if (record.bandwidth == kBandwidthCode12_5) {
        json.insert(QStringLiteral("bandwidthHz"), kBandwidth12_5Hz);
    } else {
        // The window shows such a code as 12.5 KHz with a question mark; a
        // script gets the code itself instead of a guess.
        json.insert(QStringLiteral("bandwidthHz"), QJsonValue::Null);
        json.insert(QStringLiteral("bandwidthCode"), record.bandwidth);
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
        {QStringLiteral("settings"), SettingsJson(configuration, false)},
        {QStringLiteral("network"), NetworkJson(configuration)},
        {QStringLiteral("channels"), ChannelsJson(configuration.channels)},
    };
}
