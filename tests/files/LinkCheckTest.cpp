/*
 * Checks CheckLink, which compares a transmitting radio's configuration with a receiving one's and
 * returns one LinkFinding for each rule that fails. A finding holds the rule's code, the setting
 * or channels it compared, and both radios' values as display text, or nullopt where a value is
 * not given. Each case starts both radios from Radio(), edits them through a lambda and compares
 * the whole list, so a stray extra finding fails the case too. Findings come in the file's order.
 * The last test checks that LinkFindingText renders a finding as one line.
 */
#include "files/LinkCheck.h"
#include "EverySettingKnown.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
using std::nullopt;

std::ostream &operator<<(std::ostream &os, const std::optional<QString> &v)
{
    // Lets gtest failure messages show an optional value in quotes, or the word nullopt.
    return os << (v ? '"' + v->toStdString() + '"' : std::string("nullopt"));
}
} // namespace

// Printed by gtest when a list of findings does not match.
void PrintTo(const LinkFinding &f, std::ostream *os)
{
    *os << "{" << f.code.toStdString() << " " << f.what.toStdString() << ": " << f.transmitter << " vs "
        << f.receiver << "}";
}

namespace {

// A radio as a download gives it, on channel 0 of three: a simplex channel,
// a split pair and a wide one.
RadioConfiguration Radio()
{
    // The findings below show the starting values from EverySettingKnown: mode 0 transceiver,
    // channel 0, protocol 1, FEC off, link rate 9600 baud and call sign KD2XYZ.
    RadioConfiguration c = EverySettingKnown();
    ChannelTable table;
    table.count = 3;
    table.records[0] = ChannelRecord{461025000, 461025000, kBandwidthCode12_5};
    // A split pair: it transmits on 464.5 MHz and receives on 469.5 MHz.
    table.records[1] = ChannelRecord{464500000, 469500000, kBandwidthCode12_5};
    table.records[2] = ChannelRecord{461050000, 461050000, kBandwidthCode25};
    c.channels = table;
    return c;
}

ChannelTable &Table(RadioConfiguration &c)
{
    // Gives a writable reference into the Setting so a case can change records in place; the
    // channels must hold a value.
    return c.channels.Value();
}

// name labels a failing case, edit changes the two fresh copies, and expected is the exact ordered
// list CheckLink must return.
struct Case {
    const char *name;
    std::function<void(RadioConfiguration &tx, RadioConfiguration &rx)> edit;
    QList<LinkFinding> expected;
};

// Display text of mode 0, the mode both radios start in.
const QString kTransceiver = QStringLiteral("0 - Transceiver (Tx & Rx)");

TEST(LinkCheck, EachRuleFindsItsMismatchAndNothingElse)
{
    using C = RadioConfiguration;
    const QList<Case> cases = {
        {"alike", [](C &, C &) {}, {}},
        {"every mode but these two pairs", [](C &tx, C &rx) {
             tx.settings.workMode = 1; // Tx Only transmits
             rx.settings.workMode = 4; // a bridge hears
         }, {}},
        {"transmitter only receives", [](C &tx, C &) { tx.settings.workMode = 2; },
         {{QStringLiteral("work-mode"), QStringLiteral("MODE"), QStringLiteral("2 - Rx Only"), kTransceiver}}},
        {"receiver only transmits", [](C &, C &rx) { rx.settings.workMode = 1; },
         {{QStringLiteral("work-mode"), QStringLiteral("MODE"), kTransceiver, QStringLiteral("1 - Tx Only")}}},
        {"both the wrong way: one finding", [](C &tx, C &rx) {
             // A mismatch on both sides gives a single work-mode finding carrying both values, not
             // two findings.
             tx.settings.workMode = 2;
             rx.settings.workMode = 1;
         }, {{QStringLiteral("work-mode"), QStringLiteral("MODE"), QStringLiteral("2 - Rx Only"),
              QStringLiteral("1 - Tx Only")}}},
        {"protocol", [](C &, C &rx) { rx.settings.protocol = 6; },
         {{QStringLiteral("protocol"), QStringLiteral("PROTOCOL"), QStringLiteral("1 - Transparent MDS"),
           QStringLiteral("6 - Trimtalk II")}}},
        {"FEC", [](C &tx, C &) { tx.settings.fec = true; },
         {{QStringLiteral("fec"), QStringLiteral("FEC"), QStringLiteral("Y"), QStringLiteral("N")}}},
        {"link rate", [](C &, C &rx) { rx.settings.linkRate = 4; },
         {{QStringLiteral("link-rate"), QStringLiteral("LINKRATE"), QStringLiteral("9600 baud"),
           QStringLiteral("19200 baud")}}},
        {"settings the link does not depend on", [](C &, C &rx) {
             // Output power, UART rate and call sign interval all differ here, and the call sign
             // is emptied on the receiving side only, yet no finding is raised.
             rx.settings.outputPower = 0;
             rx.settings.uartRate = 0;
             rx.settings.callSign = QString();
             rx.settings.callSignInterval = 0;
         }, {}},
        {"receiver listens on another frequency", [](C &, C &rx) { rx.settings.currentChannel = 2; },
         {{QStringLiteral("frequency"), QStringLiteral("CH 000 TX vs CH 002 RX"), QStringLiteral("461.025000"),
           QStringLiteral("461.050000")},
          {QStringLiteral("bandwidth"), QStringLiteral("CH 000 BW vs CH 002 BW"), QStringLiteral("12.5"),
           QStringLiteral("25.0")}}},
        // A rover hears on its RX what the base sends on its TX, whatever
        // the channel numbers and the other frequencies of the pair.
        {"split pair the right way round", [](C &tx, C &rx) {
             tx.settings.currentChannel = 1;
             // The transmitter's TX on channel 1 is 464.5 MHz, and this record's RX is 464.5 MHz
             // too. The count is raised to 5 so record 4 lies inside the table.
             Table(rx).records[4] = ChannelRecord{469500000, 464500000, kBandwidthCode12_5};
             Table(rx).count = 5;
             rx.settings.currentChannel = 4;
         }, {}},
        {"split pair programmed alike", [](C &tx, C &rx) {
             tx.settings.currentChannel = 1;
             // The same channel on both compares the transmitter's TX (464.5) with the receiver's
             // RX (469.5), so there is a frequency finding; the bandwidths match, so there is no
             // bandwidth finding.
             rx.settings.currentChannel = 1;
         }, {{QStringLiteral("frequency"), QStringLiteral("CH 001 TX vs CH 001 RX"), QStringLiteral("464.500000"),
              QStringLiteral("469.500000")}}},
        {"bandwidth alone", [](C &tx, C &) { Table(tx).records[0].bandwidth = kBandwidthCode25; },
         {{QStringLiteral("bandwidth"), QStringLiteral("CH 000 BW vs CH 000 BW"), QStringLiteral("25.0"),
           QStringLiteral("12.5")}}},
        {"a bandwidth code the program does not know", [](C &, C &rx) { Table(rx).records[0].bandwidth = 7; },
         {{QStringLiteral("bandwidth"), QStringLiteral("CH 000 BW vs CH 000 BW"), QStringLiteral("12.5"),
           QStringLiteral("?7")}}},
        // The same unknown code on both sides shows no agreement either.
        {"the same unknown bandwidth code on both", [](C &tx, C &rx) {
             Table(tx).records[0].bandwidth = 7;
             // An unknown code cannot show agreement, so even equal unknown codes give a finding,
             // shown as "?7" on each side.
             Table(rx).records[0].bandwidth = 7;
         }, {{QStringLiteral("bandwidth"), QStringLiteral("CH 000 BW vs CH 000 BW"), QStringLiteral("?7"),
              QStringLiteral("?7")}}},
        // An empty channel sends and hears nothing; it has no bandwidth to
        // compare.
        {"transmitter's channel empty", [](C &tx, C &) { Table(tx).records[0] = ChannelRecord{}; },
         {{QStringLiteral("frequency"), QStringLiteral("CH 000 TX vs CH 000 RX"), QStringLiteral("0.000000"),
           QStringLiteral("461.025000")}}},
        {"both on a channel beyond their tables", [](C &tx, C &rx) {
             // Channel 150 is past the count of 3, yet it gives zero frequencies and a frequency
             // finding rather than a channel finding as 250 does. Two empty channels still do not
             // agree.
             tx.settings.currentChannel = 150;
             rx.settings.currentChannel = 150;
         }, {{QStringLiteral("frequency"), QStringLiteral("CH 150 TX vs CH 150 RX"), QStringLiteral("0.000000"),
              QStringLiteral("0.000000")}}},
        {"transmitter's call sign blank", [](C &tx, C &) { tx.settings.callSign = QStringLiteral("  "); },
         {{QStringLiteral("call-sign"), QStringLiteral("CALLSIGN"), QStringLiteral("  "), QStringLiteral("KD2XYZ")}}},
        {"several at once, in the file's order", [](C &tx, C &rx) {
             // Edited in a different order from the findings, which follow the file's order.
             tx.settings.callSign = QString();
             rx.settings.linkRate = 0;
             rx.settings.workMode = 1;
             rx.settings.fec = true;
         }, {{QStringLiteral("work-mode"), QStringLiteral("MODE"), kTransceiver, QStringLiteral("1 - Tx Only")},
             {QStringLiteral("fec"), QStringLiteral("FEC"), QStringLiteral("N"), QStringLiteral("Y")},
             {QStringLiteral("link-rate"), QStringLiteral("LINKRATE"), QStringLiteral("9600 baud"),
              QStringLiteral("4800 baud")},
             {QStringLiteral("call-sign"), QStringLiteral("CALLSIGN"), QString(), QStringLiteral("KD2XYZ")}}},
    };
    for (const Case &c : cases) {
        // Each case gets new copies, so no edit carries over to the next case.
        RadioConfiguration tx = Radio();
        RadioConfiguration rx = Radio();
        c.edit(tx, rx);
        EXPECT_EQ(CheckLink(tx, rx), c.expected) << c.name;
    }
}

// Nothing shows that two radios agree on a value one of them does not
// give: a file that leaves a setting out leaves the radio's own in place.
TEST(LinkCheck, AValueNotGivenOrUnreadableIsAFindingOfItsRule)
{
    using C = RadioConfiguration;
    const QList<Case> cases = {
        {"receiver without a protocol", [](C &, C &rx) { rx.settings.protocol = Setting<int>(); },
         {{QStringLiteral("protocol"), QStringLiteral("PROTOCOL"), QStringLiteral("1 - Transparent MDS"), nullopt}}},
        {"neither gives FEC", [](C &tx, C &rx) {
             tx.settings.fec = Setting<bool>();
             // A value absent on both sides is still a finding, with nullopt on each side.
             rx.settings.fec = Setting<bool>();
         }, {{QStringLiteral("fec"), QStringLiteral("FEC"), nullopt, nullopt}}},
        {"a mode the program cannot show", [](C &tx, C &) { tx.settings.workMode = Setting<int>::Unreadable(QStringLiteral("7")); },
         {{QStringLiteral("work-mode"), QStringLiteral("MODE"), QStringLiteral("(unreadable: 7)"), kTransceiver}}},
        {"the same unreadable link rate on both", [](C &tx, C &rx) {
             tx.settings.linkRate = Setting<int>::Unreadable(QStringLiteral("9"));
             // Equal unreadable text does not count as agreement; each side shows "(unreadable:
             // 9)".
             rx.settings.linkRate = Setting<int>::Unreadable(QStringLiteral("9"));
         }, {{QStringLiteral("link-rate"), QStringLiteral("LINKRATE"), QStringLiteral("(unreadable: 9)"),
              QStringLiteral("(unreadable: 9)")}}},
        {"the same list value no entry names on both", [](C &tx, C &rx) {
             // A list value that no entry names is shown as unreadable, so 99 on both sides is a
             // finding. The transmitter's mode 9 adds a work-mode finding ahead of it.
             tx.settings.protocol = 99;
             rx.settings.protocol = 99;
             tx.settings.workMode = 9;
         }, {{QStringLiteral("work-mode"), QStringLiteral("MODE"), QStringLiteral("(unreadable: 9)"), kTransceiver},
             {QStringLiteral("protocol"), QStringLiteral("PROTOCOL"), QStringLiteral("(unreadable: 99)"),
              QStringLiteral("(unreadable: 99)")}}},
        {"transmitter without a call sign", [](C &tx, C &) { tx.settings.callSign = Setting<QString>(); },
         {{QStringLiteral("call-sign"), QStringLiteral("CALLSIGN"), nullopt, QStringLiteral("KD2XYZ")}}},
        // Without a channel number there is no frequency to compare: one
        // finding, not three.
        {"receiver without a current channel", [](C &, C &rx) { rx.settings.currentChannel = Setting<int>(); },
         {{QStringLiteral("channel"), QStringLiteral("CHANNEL"), QStringLiteral("0"), nullopt}}},
        {"a current channel past the last one", [](C &tx, C &) { tx.settings.currentChannel = 250; },
         {{QStringLiteral("channel"), QStringLiteral("CHANNEL"), QStringLiteral("250"), QStringLiteral("0")}}},
        {"receiver without a channel table", [](C &, C &rx) { rx.channels = Setting<ChannelTable>(); },
         {{QStringLiteral("frequency"), QStringLiteral("CH 000 TX vs CH 000 RX"), QStringLiteral("461.025000"),
           nullopt}}},
        {"transmitter's table unreadable", [](C &tx, C &) {
             // The unreadable text takes the place of the transmitter's frequency.
             tx.channels = Setting<ChannelTable>::Unreadable(QStringLiteral("short read"));
         }, {{QStringLiteral("frequency"), QStringLiteral("CH 000 TX vs CH 000 RX"),
              QStringLiteral("(unreadable: short read)"), QStringLiteral("461.025000")}}},
    };
    for (const Case &c : cases) {
        RadioConfiguration tx = Radio();
        RadioConfiguration rx = Radio();
        c.edit(tx, rx);
        EXPECT_EQ(CheckLink(tx, rx), c.expected) << c.name;
    }

    // A configuration that gives nothing at all: every rule says so.
    QStringList codes;
    // Against an empty configuration there are six findings and no frequency or bandwidth finding,
    // since no channel is given to look up.
    for (const LinkFinding &f : CheckLink(RadioConfiguration(), Radio()))
        codes << f.code;
    EXPECT_EQ(codes, QStringList({QStringLiteral("work-mode"), QStringLiteral("channel"), QStringLiteral("protocol"),
                                  QStringLiteral("fec"), QStringLiteral("link-rate"), QStringLiteral("call-sign")}));
}

TEST(LinkCheck, AFindingReadsAsOneSafeLine)
{
    // The text reads "what: transmitter vs receiver". nullopt reads "(none)" and an empty string
    // reads "\"\"". Control characters become \x followed by two uppercase hex digits, so a value
    // cannot break the line or carry terminal codes.
    const struct {
        LinkFinding finding;
        QString line;
    } cases[] = {
        {{QStringLiteral("protocol"), QStringLiteral("PROTOCOL"), QStringLiteral("6 - Trimtalk II"), nullopt},
         QStringLiteral("PROTOCOL: 6 - Trimtalk II vs (none)")},
        {{QStringLiteral("call-sign"), QStringLiteral("CALLSIGN"), QString(), QStringLiteral("N0\nCALL\x1b[2J")},
         QStringLiteral("CALLSIGN: \"\" vs N0\\x0ACALL\\x1B[2J")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LinkFindingText(c.finding), c.line);
}

} // namespace
