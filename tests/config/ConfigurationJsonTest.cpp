/*
 * Checks the JSON form of a radio configuration, built by ConfigurationJson, against one full
 * configuration like a downloaded radio's. One test reads each typed value and names of list
 * values and insists the sections hold no key beyond the table, another shows that absent,
 * unreadable or unlisted values become null, a third covers the channel list, and the last shows
 * the network password leaves no trace. FullConfiguration starts from EverySettingKnownWithBridge,
 * so values the table expects but this file never sets, such as the call sign or work mode 4, come
 * from that helper.
 */
#include "config/ConfigurationJson.h"
#include "EverySettingKnown.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Every setting known, as a downloaded radio gives them.
RadioConfiguration FullConfiguration()
{
    RadioConfiguration c = EverySettingKnownWithBridge();
    c.identity.model = QStringLiteral("VX-450");
    c.identity.serialNumber = QStringLiteral("X1");
    c.identity.firmware = QStringLiteral("2.1");
    c.identity.hardware = QStringLiteral("B");
    c.identity.frequencyRange = QStringLiteral("410 to 470 MHz");
    // Shown as the plain number 1023 under identity.supportedProtocols.
    c.identity.supportedProtocols = 1023;
    RadioSettings &s = c.settings;
    s.currentChannel = 2;
    s.protocol = 3;
    s.fec = true;
    // Stored in tenths of a volt: 113 appears as lowVoltageWarningVolts 11.3.
    s.lowVoltageWarning = 113;
    NetworkBridge &n = c.network;
    n.serverAddress = QStringLiteral("caster.example.net");
    n.mountPoint = QStringLiteral("RTCM3");
    n.password = Secret(QStringLiteral("hunter2-topsecret"));
    n.agent = QStringLiteral("NTRIP VexR");
    ChannelTable table;
    // Each record gives transmit Hz, receive Hz and a bandwidth code; the 12.5 kHz code shows as
    // bandwidthHz 12500 and the 25 kHz one as 25000.
    table.records[0] = {461025000, 461025000, kBandwidthCode12_5};
    table.records[1] = {462500000, 462550000, kBandwidthCode25};
    table.records[2] = {0, 0, kBandwidthCode12_5};
    table.records[3] = {463000000, 463000000, kBandwidthCode25}; // beyond the count: not sent
    // A count of 3 puts records 0 to 2 in the JSON and leaves record 3 out.
    table.count = 3;
    c.channels = table;
    return c;
}

// QJsonObject::value gives Undefined for a missing section or key, which never equals an expected
// null, so a key left out fails rather than passing as null.
QJsonValue At(const QJsonObject &json, const char *section, const char *key)
{
    return json.value(QLatin1String(section)).toObject().value(QLatin1String(key));
}

std::string Show(const QJsonValue &value)
{
    // QJsonDocument holds only an object or an array, so the value is wrapped in a one-item array
    // to print it.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

TEST(ConfigurationJson, EverySettingHasItsTypedValue)
{
    const QJsonObject json = ConfigurationJson(FullConfiguration());
    struct Case {
        const char *section;
        const char *key;
        QJsonValue expected;
    } cases[] = {
        {"identity", "model", QStringLiteral("VX-450")},
        {"identity", "serialNumber", QStringLiteral("X1")},
        {"identity", "firmware", QStringLiteral("2.1")},
        {"identity", "hardware", QStringLiteral("B")},
        {"identity", "frequencyRange", QStringLiteral("410 to 470 MHz")},
        {"identity", "supportedProtocols", 1023},
        {"settings", "workMode", 4},
        {"settings", "workModeName", QStringLiteral("Network Bridge")},
        {"settings", "currentChannel", 2},
        {"settings", "protocol", 3},
        {"settings", "protocolName", QStringLiteral("CHCNav")},
        {"settings", "fec", true},
        {"settings", "outputPower", 2},
        {"settings", "outputPowerName", QStringLiteral("Low")},
        {"settings", "linkRate", 9600},
        {"settings", "uartRate", 115200},
        {"settings", "callSign", QStringLiteral("KD2XYZ")},
        {"settings", "callSignIntervalMinutes", 15},
        {"settings", "lowVoltageWarningVolts", 11.3},
        {"settings", "txDisableVolts", 10.5},
        {"network", "enabled", true},
        {"network", "serverType", 1},
        {"network", "serverTypeName", QStringLiteral("NTRIP")},
        {"network", "address", QStringLiteral("caster.example.net")},
        {"network", "port", QStringLiteral("2101")},
        {"network", "mountPoint", QStringLiteral("RTCM3")},
        {"network", "user", QStringLiteral("surveyor")},
        {"network", "agent", QStringLiteral("NTRIP VexR")},
        {"network", "apn", QStringLiteral("internet")},
    };
    QStringList named;
    for (const Case &c : cases) {
        // Each key found is also added to `named`, the set of keys the table accounts for.
        EXPECT_EQ(At(json, c.section, c.key), c.expected) << c.section << '.' << c.key << ' ' << Show(At(json, c.section, c.key));
        named << QStringLiteral("%1.%2").arg(QLatin1String(c.section), QLatin1String(c.key));
    }
    // Nothing more than the table names: a new field must be added to the
    // table, and documented.
    QStringList present;
    for (const char *section : {"identity", "settings", "network"}) {
        for (const QString &key : json.value(QLatin1String(section)).toObject().keys())
            present << QStringLiteral("%1.%2").arg(QLatin1String(section), key);
    }
    // Both lists are sorted so only their contents are compared; any key in a section that the
    // table does not name makes them differ.
    named.sort();
    present.sort();
    EXPECT_EQ(present, named);
    // QJsonObject::keys returns keys in sorted order, so this asserts exactly these four top-level
    // sections.
    EXPECT_EQ(json.keys(), (QStringList{QStringLiteral("channels"), QStringLiteral("identity"),
                                        QStringLiteral("network"), QStringLiteral("settings")}));
}

TEST(ConfigurationJson, AbsentUnreadableAndUnlistedValuesAreNull)
{
    struct Case {
        const char *name;
        std::function<void(RadioConfiguration &)> change;
        const char *section;
        const char *key;
        // Among the cases, linkRate 5 and uartRate -1 are indexes outside the rate table and give
        // null, while an unlisted but known work mode 7 keeps its number and only its name is
        // null.
        QJsonValue expected;
    } cases[] = {
        {"absent text", [](RadioConfiguration &c) { c.settings.callSign = Setting<QString>(); }, "settings", "callSign", QJsonValue::Null},
        {"unreadable text", [](RadioConfiguration &c) { c.identity.model = Setting<QString>::Unreadable(QStringLiteral("\x01")); },
         "identity", "model", QJsonValue::Null},
        {"absent flag", [](RadioConfiguration &c) { c.settings.fec = Setting<bool>(); }, "settings", "fec", QJsonValue::Null},
        {"absent voltage", [](RadioConfiguration &c) { c.settings.lowVoltageWarning = Setting<int>(); },
         "settings", "lowVoltageWarningVolts", QJsonValue::Null},
        {"unreadable list value", [](RadioConfiguration &c) { c.settings.protocol = Setting<int>::Unreadable(QStringLiteral("0B")); },
         "settings", "protocol", QJsonValue::Null},
        {"its name too", [](RadioConfiguration &c) { c.settings.protocol = Setting<int>::Unreadable(QStringLiteral("0B")); },
         "settings", "protocolName", QJsonValue::Null},
        {"rate outside its table", [](RadioConfiguration &c) { c.settings.linkRate = 5; }, "settings", "linkRate", QJsonValue::Null},
        {"negative rate index", [](RadioConfiguration &c) { c.settings.uartRate = -1; }, "settings", "uartRate", QJsonValue::Null},
        {"unreadable rate", [](RadioConfiguration &c) { c.settings.uartRate = Setting<int>::Unreadable(QStringLiteral("09")); },
         "settings", "uartRate", QJsonValue::Null},
        // A known value outside its list is shown as it is, without a name.
        {"unlisted mode", [](RadioConfiguration &c) { c.settings.workMode = 7; }, "settings", "workMode", 7},
        {"unlisted mode name", [](RadioConfiguration &c) { c.settings.workMode = 7; }, "settings", "workModeName", QJsonValue::Null},
        {"unlisted power name", [](RadioConfiguration &c) { c.settings.outputPower = 3; }, "settings", "outputPowerName", QJsonValue::Null},
        {"protocol 0 name", [](RadioConfiguration &c) { c.settings.protocol = 0; }, "settings", "protocolName", QJsonValue::Null},
        {"unlisted server type name", [](RadioConfiguration &c) { c.network.serverType = 2; }, "network", "serverTypeName", QJsonValue::Null},
        {"absent server type", [](RadioConfiguration &c) { c.network.serverType = Setting<int>(); }, "network", "serverType", QJsonValue::Null},
        // Enabled says the radio works as a bridge, whether or not its values are given.
        {"another work mode", [](RadioConfiguration &c) { c.settings.workMode = 3; }, "network", "enabled", false},
        {"bridge values not given", [](RadioConfiguration &c) { c.network = NetworkBridge{}; }, "network", "enabled", true},
        {"work mode not known", [](RadioConfiguration &c) { c.settings.workMode = Setting<int>(); }, "network", "enabled", false},
    };
    for (const Case &c : cases) {
        RadioConfiguration configuration = FullConfiguration();
        c.change(configuration);
        // Each case changes one value of a fresh full configuration and reads back a single key.
        const QJsonValue value = At(ConfigurationJson(configuration), c.section, c.key);
        EXPECT_EQ(value, c.expected) << c.name << ": " << Show(value);
    }
}

TEST(ConfigurationJson, ChannelsUpToTheCountWithTheirBandwidthInHzOrTheirCode)
{
    RadioConfiguration c = FullConfiguration();
    // Code 2 is neither bandwidth code used above, so this record shows bandwidthHz null and
    // carries its raw bandwidthCode instead.
    c.channels.Value().records[2].bandwidth = 2;
    const QJsonValue channels = ConfigurationJson(c).value(QStringLiteral("channels"));
    const QJsonArray expected{
        QJsonObject{{"channel", 0}, {"txHz", 461025000}, {"rxHz", 461025000}, {"bandwidthHz", 12500}},
        QJsonObject{{"channel", 1}, {"txHz", 462500000}, {"rxHz", 462550000}, {"bandwidthHz", 25000}},
        // An empty channel inside the count travels, so it is shown.
        QJsonObject{{"channel", 2}, {"txHz", 0}, {"rxHz", 0}, {"bandwidthHz", QJsonValue::Null}, {"bandwidthCode", 2}},
    };
    EXPECT_EQ(channels, QJsonValue(expected)) << Show(channels);

    // Frequencies beyond what a double holds exactly stay exact.
    c.channels.Value().records[0].txHz = 0x7FFFFFFFFFFFFFFFULL;
    // 2^63-1 lies beyond what a double holds exactly, so the compact text is searched for every
    // digit, which shows the value was written as an integer.
    const QByteArray text = QJsonDocument(ConfigurationJson(c)).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(text.contains("\"txHz\":9223372036854775807")) << text.toStdString();

    // An absent table becomes null, while a known table with a count of 0 becomes an empty array.
    c.channels = Setting<ChannelTable>();
    EXPECT_EQ(ConfigurationJson(c).value(QStringLiteral("channels")), QJsonValue(QJsonValue::Null));
    ChannelTable none;
    c.channels = none;
    EXPECT_EQ(ConfigurationJson(c).value(QStringLiteral("channels")), QJsonValue(QJsonArray()));
}

TEST(ConfigurationJson, TheNetworkPasswordIsNeverShownNorHinted)
{
    RadioConfiguration withPassword = FullConfiguration();
    RadioConfiguration without = FullConfiguration();
    // The same configuration with the password absent, to compare against the one that carries it.
    without.network.password = Setting<Secret>();
    const QByteArray text = QJsonDocument(ConfigurationJson(withPassword)).toJson();
    EXPECT_FALSE(text.contains("hunter2")) << text.toStdString();
    // Lower-casing catches any key or text naming a password, whatever its case.
    EXPECT_FALSE(text.toLower().contains("password"));
    // Not even whether one is set.
    EXPECT_EQ(ConfigurationJson(withPassword), ConfigurationJson(without));
}
