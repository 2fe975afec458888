// The network bridge in configuration files and per-radio tables.
#include "files/ConfigurationReader.h"
#include "files/ConfigurationWriter.h"
#include "files/PerRadioTable.h"
#include "files/TextFileLines.h"
#include "EverySettingKnown.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

RadioConfiguration BridgeRadio()
{
    // The APN is emptied so the file must still write NETAPN with nothing after the equals sign.
    RadioConfiguration c = EverySettingKnownWithBridge();
    c.identity.serialNumber = QStringLiteral("TR35U2307A0042");
    c.network.apn = QString();
    return c;
}

// Keeps only the lines whose key starts with NET, the bridge's lines, in file order.
QStringList BridgeLines(const QStringList &lines)
{
    QStringList bridge;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("NET")))
            bridge << line;
    }
    return bridge;
}

// Turns the lines into file bytes and reads them back through a buffer; a read error fails the
// test, but the result is still returned.
ConfigurationFileRead Read(const QStringList &lines)
{
    QByteArray bytes = TextFileBytes(lines);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ConfigurationFileRead read;
    const std::optional<ConfigurationReadError> error = ReadConfigurationFile(buffer, read);
    EXPECT_FALSE(error.has_value()) << (error ? error->reason.toStdString() : std::string());
    return read;
}

} // namespace

TEST(BridgeFile, TheBridgeFollowsTheSettingsInItsOwnOrderWithThePasswordOnlyWhenAsked)
{
    const RadioConfiguration c = BridgeRadio();
    // Without options the caster password is left out of the file.
    const QStringList without = ConfigurationFileLines(c, {});
    EXPECT_EQ(BridgeLines(without), (QStringList{
                                         QStringLiteral("NETTYPE=1 - NTRIP"),
                                         QStringLiteral("NETPORT=2101"),
                                         QStringLiteral("NETADDRESS=192.0.2.10"),
                                         QStringLiteral("NETMOUNT=RTCM3_NEAR"),
                                         QStringLiteral("NETUSER=surveyor"),
                                         QStringLiteral("NETAPN="),
                                         QStringLiteral("NETAGENT=NTRIP TavoClient"),
                                     }));
    // "pa=ss" is part of the helper's password "pa=ss word", so its bytes must appear nowhere in
    // the file; the next check puts NETTYPE on the line right after TXVDISABLE.
    EXPECT_FALSE(TextFileBytes(without).contains("pa=ss")) << "the password went into a file nobody asked it for";
    // Right after the last setting, before the channels.
    EXPECT_EQ(without.indexOf(QStringLiteral("NETTYPE=1 - NTRIP")), without.indexOf(QStringLiteral("TXVDISABLE=10.5")) + 1);

    ConfigurationFileOptions options;
    options.includeCasterPassword = true;
    const QStringList with = ConfigurationFileLines(c, {}, options);
    // With the option, NETPASSWORD comes sixth, between NETUSER and NETAPN, making eight bridge
    // lines instead of seven.
    EXPECT_EQ(BridgeLines(with).at(5), QStringLiteral("NETPASSWORD=pa=ss word"));
    EXPECT_EQ(BridgeLines(with).size(), 8);
}

TEST(BridgeFile, AFileReadsBackToTheSameBridgeAndOneWithoutThePasswordLeavesItUnknown)
{
    const RadioConfiguration c = BridgeRadio();
    ConfigurationFileOptions options;
    options.includeCasterPassword = true;
    const ConfigurationFileRead with = Read(ConfigurationFileLines(c, {}, options));
    // With the password written, the whole bridge and the settings read back equal to what was
    // written.
    EXPECT_TRUE(with.configuration.network == c.network);
    EXPECT_TRUE(with.configuration.settings == c.settings);

    const ConfigurationFileRead without = Read(ConfigurationFileLines(c, {}));
    NetworkBridge expected = c.network;
    // Read back without a password line, the password is absent, not empty, while every other
    // bridge value survives.
    expected.password = Setting<Secret>();
    EXPECT_TRUE(without.configuration.network == expected);
    EXPECT_TRUE(without.configuration.network.password.IsAbsent());
}

TEST(BridgeFile, ValuesNotKnownAreLeftOutAndAConfigurationWithoutTheBridgeWritesNone)
{
    RadioConfiguration c = BridgeRadio();
    c.network.serverType = Setting<int>::Unreadable(QStringLiteral("7"));
    c.network.user = Setting<QString>();
    ConfigurationFileOptions options;
    options.includeCasterPassword = true;
    // An unreadable server type and an absent user are both left out: eight lines less two gives
    // six.
    const QStringList lines = BridgeLines(ConfigurationFileLines(c, {}, options));
    EXPECT_FALSE(lines.contains(QStringLiteral("NETTYPE=")));
    EXPECT_EQ(lines.size(), 6);
    const ConfigurationFileRead read = Read(ConfigurationFileLines(c, {}, options));
    EXPECT_TRUE(read.configuration.network.serverType.IsAbsent());
    EXPECT_TRUE(read.configuration.network.user.IsAbsent());

    c.network.enabled = false;
    // A disabled bridge writes no NET line at all, even with the password option set.
    EXPECT_TRUE(BridgeLines(ConfigurationFileLines(c, {}, options)).isEmpty());
}

TEST(BridgeFile, AnOlderFileWithoutBridgeKeysCarriesNoBridge)
{
    // The work mode names the network bridge, yet the bridge stays off: in a file it is enabled by
    // the presence of NET keys, not by the mode.
    const ConfigurationFileRead read = Read({QStringLiteral("SN=A1"), QStringLiteral("MODE=4 - Network Bridge / Repeater"),
                                             QStringLiteral("1, 461.025, 461.025, 12.5")});
    EXPECT_FALSE(read.configuration.network.enabled);
    EXPECT_TRUE(read.configuration.network == NetworkBridge{});
    // Lower-case keys and the type by a part of its label, as for any list.
    const ConfigurationFileRead typed = Read({QStringLiteral("nettype=NTRIP"), QStringLiteral("NetPort=2102")});
    EXPECT_TRUE(typed.configuration.network.enabled);
    EXPECT_EQ(typed.configuration.network.serverType, Setting<int>(1));
    EXPECT_EQ(typed.configuration.network.serverPort, Setting<QString>(QStringLiteral("2102")));
}

// A rental shop gives each radio its own caster login over one plan.
TEST(BridgeFile, APerRadioTableGivesEachRadioItsOwnCasterLogin)
{
    // A CSV table with CRLF line ends; the second radio's password cell is empty.
    const PerRadioTableReading read = ReadPerRadioTable("SN,NETUSER,NETPASSWORD\r\n"
                                                        "TR35U2307A0042,crew-a,alpha1\r\n"
                                                        "TR35U2307A0043,crew-b,\r\n");
    ASSERT_TRUE(read.errors.isEmpty()) << read.errors.join(QLatin1Char('\n')).toStdString();
    const RadioConfiguration plan = BridgeRadio();
    // The row is looked up by the radio's serial number, and its cells are laid over the plan's
    // values.
    const RadioConfiguration a = WithRowValues(plan, *read.table.RowFor(PortAddress(), QStringLiteral("TR35U2307A0042")));
    EXPECT_EQ(a.network.user.Value(), QStringLiteral("crew-a"));
    EXPECT_EQ(a.network.password.Value().Reveal(), QStringLiteral("alpha1"));
    EXPECT_EQ(a.network.mountPoint.Value(), QStringLiteral("RTCM3_NEAR"));
    const RadioConfiguration b = WithRowValues(plan, *read.table.RowFor(PortAddress(), QStringLiteral("TR35U2307A0043")));
    EXPECT_EQ(b.network.user.Value(), QStringLiteral("crew-b"));
    // An empty cell leaves the plan's value in place instead of clearing it.
    EXPECT_EQ(b.network.password.Value().Reveal(), QStringLiteral("pa=ss word")) << "an empty cell keeps the plan's";

    // Over a plan without a bridge the row makes one, which the upload
    // check then finds incomplete.
    RadioConfiguration noBridge = plan;
    noBridge.network = NetworkBridge{};
    // Over a plan without a bridge the row still enables one, but the address stays absent for the
    // upload check to flag.
    const RadioConfiguration c = WithRowValues(noBridge, *read.table.RowFor(PortAddress(), QStringLiteral("TR35U2307A0042")));
    EXPECT_TRUE(c.network.enabled);
    EXPECT_TRUE(c.network.serverAddress.IsAbsent());

    const PerRadioTableReading type = ReadPerRadioTable("SN,NETTYPE\n1,TCP\n2,Bridge\n");
    ASSERT_EQ(type.errors.size(), 1);
    // "TCP" is accepted, while "Bridge" on the third line, the second data row after the header,
    // is the only error.
    EXPECT_EQ(type.errors.first(), QStringLiteral("Line 3: NETTYPE \"Bridge\" is not a value a configuration file can give it."));
}
