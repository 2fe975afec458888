/*
 * Tests DiffConfigurations, which compares two RadioConfiguration values and returns an ordered
 * list of ConfigurationDifference entries, each naming a field and its text on each side as the
 * configuration file would write it. Each table case starts both sides from the same fully known
 * radio, edits one or both sides, and compares the result with an exact expected list. Each case
 * also checks that FieldNameOf of every entry's key gives back its field text. It then checks that
 * swapping the two arguments swaps every pair, except password entries, which stay the same. A
 * value missing on one side shows as nullopt, which differs from an empty text. Two further tests
 * cover a configuration with no channel table and check that the setting texts are the lines the
 * file writer produces.
 */
#include "files/ConfigurationDiff.h"
#include "EverySettingKnown.h"

#include "files/ConfigurationWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
using Diff = ConfigurationDifference;
using std::nullopt;

// Lets gtest print an optional text, so failure output can tell an absent value from a known one.
std::ostream &operator<<(std::ostream &os, const std::optional<QString> &v)
{
    // The quotes make an empty known value print as "" and keep it apart from the word nullopt.
    return os << (v ? '"' + v->toStdString() + '"' : std::string("nullopt"));
}

} // namespace

// Printed by gtest when a list of differences does not match.
void PrintTo(const ConfigurationDifference &d, std::ostream *os)
{
    *os << "{" << d.field.toStdString() << ": " << d.a << " -> " << d.b << "}";
}

namespace {

// A radio as a clean download gives it: every setting known, two channels.
RadioConfiguration Radio()
{
    // Every setting starts out known, so the expected list in each case holds only what that
    // case's edit changes and no absent-versus-known noise.
    RadioConfiguration c = EverySettingKnown();
    c.identity.model = QStringLiteral("Tavo TR-35U UHF Data Radio");
    c.identity.serialNumber = QStringLiteral("TR35U2307A0042");
    c.identity.firmware = QStringLiteral("V2.14.0");
    c.identity.hardware = QStringLiteral("HW1.3");
    c.identity.frequencyRange = QStringLiteral("410.000 to 470.000 MHz");
    c.identity.supportedProtocols = 1023;
    RadioSettings &s = c.settings;
    // FEC true and output power 0 give the "Y" and list-label texts that the cases expect on the
    // unedited side.
    s.fec = true;
    s.outputPower = 0;
    s.callSign = QStringLiteral("WQZX123");
    ChannelTable table;
    // Only records 0 and 1 are in use. Record 199, used by a later case, starts at zero
    // frequencies and so shows as "0.000000" on the unedited side.
    table.count = 2;
    // The third value is the bandwidth code. Code 1 is written as "12.5" and kBandwidthCode25 as
    // "25.0", as the bandwidth cases show.
    table.records[0] = ChannelRecord{461025000, 461025000, 1};
    table.records[1] = ChannelRecord{461050000, 461050000, 1};
    c.channels = table;
    return c;
}

// Returns a reference into the configuration's channel Setting, so edits through it change that
// side in place. It relies on channels holding a value, which Radio() sets.
ChannelTable &Table(RadioConfiguration &c)
{
    return c.channels.Value();
}

// The bridge as a radio gives it while the window reads it.
void WithBridge(RadioConfiguration &c)
{
    // Fills the network values and then fixes the address and password, so the bridge cases can
    // name exact texts such as the address on the filled side.
    WithEveryBridgeValue(c);
    c.network.serverAddress = QStringLiteral("rtk.example.net");
    c.network.password = Secret(QStringLiteral("s3cret"));
}

// edit receives both sides so that a case can change either one or both. identity is passed on as
// DiffConfigurations' third argument, and expected is the full list in order.
struct Case {
    const char *name;
    std::function<void(RadioConfiguration &a, RadioConfiguration &b)> edit;
    bool identity;
    QList<Diff> expected;
};

TEST(ConfigurationDiff, EachKindOfValueIsComparedAsTheFileWritesIt)
{
    const QList<Case> cases = {
        {"equal", [](RadioConfiguration &, RadioConfiguration &) {}, true, {}},
        {"list setting by its label",
         [](RadioConfiguration &, RadioConfiguration &b) { b.settings.workMode = 2; }, false,
         {{QStringLiteral("MODE"), QStringLiteral("0 - Transceiver (Tx & Rx)"), QStringLiteral("2 - Rx Only")}}},
        {"protocol labels start at 1",
         [](RadioConfiguration &, RadioConfiguration &b) { b.settings.protocol = 10; }, false,
         {{QStringLiteral("PROTOCOL"), QStringLiteral("1 - Transparent MDS"), QStringLiteral("10 - _BI_ (do not use)")}}},
        {"FEC as Y and N", [](RadioConfiguration &, RadioConfiguration &b) { b.settings.fec = false; }, false,
         {{QStringLiteral("FEC"), QStringLiteral("Y"), QStringLiteral("N")}}},
        {"voltages with one decimal",
         [](RadioConfiguration &, RadioConfiguration &b) { b.settings.lowVoltageWarning = 120; }, false,
         {{QStringLiteral("LOWVWARN"), QStringLiteral("11.5"), QStringLiteral("12.0")}}},
        {"absent against known",
         [](RadioConfiguration &a, RadioConfiguration &) { a.settings.callSignInterval = Setting<int>(); }, false,
         {{QStringLiteral("CALLSIGNINT"), nullopt, QStringLiteral("15")}}},
        {"an empty call sign is not an absent one",
         [](RadioConfiguration &a, RadioConfiguration &b) {
             // A known empty call sign set against an absent one must give "" against nullopt,
             // never no difference.
             a.settings.callSign = QString();
             b.settings.callSign = Setting<QString>();
         },
         false, {{QStringLiteral("CALLSIGN"), QStringLiteral(""), nullopt}}},
        {"both absent are equal",
         [](RadioConfiguration &a, RadioConfiguration &b) {
             // Absent on both sides counts as equal, so this case expects an empty list.
             a.settings.uartRate = Setting<int>();
             b.settings.uartRate = Setting<int>();
         },
         false, {}},
        {"an unreadable value names what the radio sent",
         [](RadioConfiguration &a, RadioConfiguration &) { a.settings.protocol = Setting<int>::Unreadable("42"); },
         false, {{QStringLiteral("PROTOCOL"), QStringLiteral("(unreadable: 42)"), QStringLiteral("1 - Transparent MDS")}}},
        {"channel numbers count from 000",
         [](RadioConfiguration &, RadioConfiguration &b) { Table(b).records[0].txHz = 461050000; }, false,
         {{QStringLiteral("CH 000 TX"), QStringLiteral("461.025000"), QStringLiteral("461.050000")}}},
        {"bandwidth as 12.5 and 25.0",
         [](RadioConfiguration &, RadioConfiguration &b) { Table(b).records[1].bandwidth = kBandwidthCode25; }, false,
         {{QStringLiteral("CH 001 BW"), QStringLiteral("12.5"), QStringLiteral("25.0")}}},
        {"a bandwidth code the program does not know differs as the file writes it",
         [](RadioConfiguration &, RadioConfiguration &b) { Table(b).records[1].bandwidth = 7; }, false,
         {{QStringLiteral("CH 001 BW"), QStringLiteral("12.5"), QStringLiteral("?7")}}},
        {"a record beyond the count is an empty channel",
         [](RadioConfiguration &a, RadioConfiguration &b) {
             // Record 5 of a has frequencies, but a's count of 2 leaves it unused, while b's
             // record 5 is in use with zero frequencies. Both count as an empty channel, so no
             // difference is expected.
             Table(a).records[5] = ChannelRecord{450000000, 450000000, 1};
             Table(b).count = 6;
             Table(b).records[5] = ChannelRecord{0, 0, 1};
         },
         false, {}},
        {"a channel one side adds, its bandwidth absent on the empty side",
         [](RadioConfiguration &, RadioConfiguration &b) {
             // A count of 200 brings record 199 into use on b only. Side a then shows zero
             // frequencies and no bandwidth, and code 0 is shown as "25.0".
             Table(b).count = 200;
             Table(b).records[199] = ChannelRecord{464500000, 469500000, 0};
         },
         false,
         {{QStringLiteral("CH 199 TX"), QStringLiteral("0.000000"), QStringLiteral("464.500000")},
          {QStringLiteral("CH 199 RX"), QStringLiteral("0.000000"), QStringLiteral("469.500000")},
          {QStringLiteral("CH 199 BW"), nullopt, QStringLiteral("25.0")}}},
        {"the identity only when asked",
         [](RadioConfiguration &, RadioConfiguration &b) { b.identity.serialNumber = QStringLiteral("X1"); }, false,
         {}},
        {"identity first, then settings, then channels",
         [](RadioConfiguration &a, RadioConfiguration &b) {
             // These identity edits appear only because the case passes identity true. They come
             // first in the expected list, ahead of the call sign and the channel.
             a.identity.firmware = Setting<QString>();
             b.identity.supportedProtocols = 3;
             b.settings.callSign = QStringLiteral("N0CALL");
             Table(b).records[1].rxHz = 455050000;
         },
         true,
         {{QStringLiteral("FIRMWARE"), nullopt, QStringLiteral("V2.14.0")},
          {QStringLiteral("PROTOCOLS"), QStringLiteral("1023"), QStringLiteral("3")},
          {QStringLiteral("CALLSIGN"), QStringLiteral("WQZX123"), QStringLiteral("N0CALL")},
          {QStringLiteral("CH 001 RX"), QStringLiteral("461.050000"), QStringLiteral("455.050000")}}},
        {"the bridge by its file keys; a value one side lacks is none there",
         [](RadioConfiguration &a, RadioConfiguration &b) {
             // Both sides get the same bridge values, so the only entries are the four edits,
             // listed in file key order: NETTYPE, NETPORT, NETAPN, NETAGENT.
             WithBridge(a);
             WithBridge(b);
             b.network.serverType = 0;
             b.network.serverPort = QStringLiteral("2102");
             a.network.apn = Setting<QString>();
             b.network.apn = QStringLiteral("other");
             // A known empty agent gives an empty QString on side b, not nullopt.
             b.network.agent = QString();
         },
         false,
         {{QStringLiteral("NETTYPE"), QStringLiteral("1 - NTRIP"), QStringLiteral("0 - TCP (DIP)")},
          {QStringLiteral("NETPORT"), QStringLiteral("2101"), QStringLiteral("2102")},
          {QStringLiteral("NETAPN"), nullopt, QStringLiteral("other")},
          {QStringLiteral("NETAGENT"), QStringLiteral("NTRIP TavoClient"), QString()}}},
        {"a bridge against a side without bridge values",
         [](RadioConfiguration &, RadioConfiguration &b) {
             // Only b has bridge values, so each of b's network texts is paired with nullopt. The
             // password does not appear, matching the last case, where a password missing on one
             // side gives no entry.
             WithBridge(b);
             b.network.serverType = Setting<int>::Unreadable(QStringLiteral("7"));
         },
         false,
         {{QStringLiteral("NETTYPE"), nullopt, QStringLiteral("(unreadable: 7)")},
          {QStringLiteral("NETPORT"), nullopt, QStringLiteral("2101")},
          {QStringLiteral("NETADDRESS"), nullopt, QStringLiteral("rtk.example.net")},
          {QStringLiteral("NETMOUNT"), nullopt, QStringLiteral("RTCM3_NEAR")},
          {QStringLiteral("NETUSER"), nullopt, QStringLiteral("surveyor")},
          {QStringLiteral("NETAPN"), nullopt, QStringLiteral("internet")},
          {QStringLiteral("NETAGENT"), nullopt, QStringLiteral("NTRIP TavoClient")}}},
        {"passwords only said to differ, in the file's place",
         [](RadioConfiguration &a, RadioConfiguration &b) {
             WithBridge(a);
             WithBridge(b);
             // Different passwords give one NETPASSWORD entry, marked secret and carrying fixed
             // texts instead of the values. It sits between NETUSER and NETAPN, in the file's
             // order.
             b.network.password = Secret(QStringLiteral("0ther-s3cret"));
             b.network.user = QStringLiteral("other");
             b.network.apn = QStringLiteral("other");
         },
         false,
         {{QStringLiteral("NETUSER"), QStringLiteral("surveyor"), QStringLiteral("other")},
          {QStringLiteral("NETPASSWORD"), QStringLiteral("(hidden)"), QStringLiteral("(hidden, new)"), true},
          {QStringLiteral("NETAPN"), QStringLiteral("internet"), QStringLiteral("other")}}},
        {"a file saved without the password leaves the radio's: no difference",
         [](RadioConfiguration &a, RadioConfiguration &b) {
             WithBridge(a);
             WithBridge(b);
             // A side with no password gives no NETPASSWORD entry at all.
             b.network.password = Setting<Secret>();
         },
         false, {}},
    };
    // Each case builds fresh sides, so an edit made in one case never carries into the next.
    for (const Case &c : cases) {
        RadioConfiguration a = Radio();
        RadioConfiguration b = Radio();
        c.edit(a, b);
        EXPECT_EQ(DiffConfigurations(a, b, c.identity), c.expected) << c.name;
        // The key names the field the text names: code acts on the key.
        for (const Diff &d : DiffConfigurations(a, b, c.identity))
            EXPECT_EQ(FieldNameOf(d.key), d.field) << c.name;
        // Swapping the sides swaps every pair and nothing else; a password
        // that differs is always the one held going to a new one.
        QList<Diff> swapped;
        // A secret entry keeps its texts when the sides swap, because it always reads as the held
        // password going to a new one. Every other entry has a and b exchanged.
        for (const Diff &d : c.expected)
            swapped.append(d.secret ? d : Diff{d.field, d.b, d.a});
        EXPECT_EQ(DiffConfigurations(b, a, c.identity), swapped) << c.name << " (swapped)";
    }
}

TEST(ConfigurationDiff, AConfigurationWithoutChannelsDiffersInEveryChannelValue)
{
    RadioConfiguration a = Radio();
    RadioConfiguration b = Radio();
    // With no channel table on b, each channel's TX and RX text is compared against nullopt.
    b.channels = Setting<ChannelTable>();
    const QList<Diff> diff = DiffConfigurations(a, b, false);
    // TX and RX of all 200 channels, and the bandwidth of the two in use.
    ASSERT_EQ(diff.size(), 2 * kChannelCount + 2);
    // Channel 0 is in use on a, so its TX is "461.025000" against nullopt.
    EXPECT_EQ(diff.first(), (Diff{QStringLiteral("CH 000 TX"), QStringLiteral("461.025000"), nullopt}));
    // Record 199 on a has zero frequencies, so the last entry is "0.000000" against nullopt.
    EXPECT_EQ(diff.last(), (Diff{QStringLiteral("CH 199 RX"), QStringLiteral("0.000000"), nullopt}));
}

// The settings' texts are the very values the file writes after their keys.
TEST(ConfigurationDiff, SettingValuesAreTheFilesTexts)
{
    RadioConfiguration a = Radio();
    RadioConfiguration b = Radio();
    // A default RadioSettings is expected to leave all 11 compared settings absent on b. That is
    // why each entry's b text is checked as nullopt.
    b.settings = RadioSettings{};
    const QList<Diff> diff = DiffConfigurations(a, b, false);
    // The file lines for a hold "KEY=text" for each setting, so each entry's a-text must match one
    // such line exactly.
    const QStringList lines = ConfigurationFileLines(a, ConfigurationFileStamp{});
    ASSERT_EQ(diff.size(), 11);
    for (const Diff &d : diff) {
        EXPECT_EQ(d.b, nullopt) << d.field.toStdString();
        EXPECT_TRUE(lines.contains(d.field + QLatin1Char('=') + d.a.value_or(QString()))) << d.field.toStdString();
    }
}
} // namespace
