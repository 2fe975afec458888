/*
 * Checks that the configuration writer turns a RadioConfiguration into text lines: single channel
 * lines, the whole file in its fixed line order, and values whose text could otherwise start a
 * line of its own. Every test runs once for each parameter that INSTANTIATE_SEPARATOR_TESTS
 * supplies, and the expected text stays the same for all of them. Frequencies held in hertz come
 * out as megahertz with six decimals, and bandwidth codes come out as text.
 */
#include "files/ConfigurationWriter.h"
#include "EverySettingKnown.h"

#include "SeparatorParam.h"

namespace {
// Adds nothing to SeparatorTest; it only gives TEST_P a fixture name to instantiate with the
// separator parameters.
class ConfigurationWriterTest : public SeparatorTest {};

// The file's numbers never follow the user's number format.
TEST_P(ConfigurationWriterTest, ChannelLinesCarryOneNormalForm)
{
    // 461025000 Hz divided by a million gives "461.025000", and bandwidth code 1 reads "12.5".
    EXPECT_EQ(ConfigurationChannelLine(1, ChannelRecord{461025000, 461025000, 1}), QStringLiteral("1, 461.025000, 461.025000, 12.5"));
    // The row number is written as passed. 4294967295, the largest 32-bit unsigned value, keeps
    // every digit as "4294.967295" with no rounding, zero reads "0.000000", and code 0 reads
    // "25.0".
    EXPECT_EQ(ConfigurationChannelLine(200, ChannelRecord{4294967295ULL, 0, 0}), QStringLiteral("200, 4294.967295, 0.000000, 25.0"));
    // A code the program does not know is kept as that code, never as 12.5.
    EXPECT_EQ(ConfigurationChannelLine(7, ChannelRecord{1, 2, 7}), QStringLiteral("7, 0.000001, 0.000002, ?7"));
}

TEST_P(ConfigurationWriterTest, WritesTheLinesInTheirOrderWithEveryChannelUpToRowTwoHundred)
{
    // Settings not changed below keep the values from EverySettingKnown; they show up in the
    // expected OUTPOWER, LINKRATE, UART, CALLSIGNINT and TXVDISABLE lines.
    RadioConfiguration c = EverySettingKnown();
    // The blanks around the serial number survive into "SN= A1234 ".
    c.identity.serialNumber = QStringLiteral(" A1234 ");
    RadioSettings &s = c.settings;
    s.workMode = 1;
    s.currentChannel = 3;
    s.protocol = 9;
    s.fec = true;
    s.callSign = QStringLiteral("WX1ABC");
    // Stored in tenths: 110 is written as "11.0".
    s.lowVoltageWarning = 110;
    ChannelTable table;
    // With a count of 200, only the three filled records appear in the output, and each row number
    // is index plus one (records[198] becomes "199"). The default records between them give no
    // line.
    table.count = 200;
    table.records[0] = ChannelRecord{461025000, 461025000, 1};
    table.records[198] = ChannelRecord{464750000, 469750000, 0};
    table.records[199] = ChannelRecord{462000000, 462000000, 1};
    c.channels = table;
    const QStringList expected{
        QStringLiteral("SN= A1234 "),
        QStringLiteral("; Ver: 1.0.0; 12/8/2021 3:45:12 PM; /home/u/SN_A1234.VexRadioConfig"),
        QStringLiteral("MODE=1 - Tx Only"),
        QStringLiteral("CHANNEL=3"),
        QStringLiteral("PROTOCOL=9 - Satel"),
        QStringLiteral("FEC=Y"),
        QStringLiteral("OUTPOWER=2 - Low (5-watts)"),
        QStringLiteral("LINKRATE=9600 baud"),
        QStringLiteral("UART=115200 baud"),
        QStringLiteral("CALLSIGN=WX1ABC"),
        QStringLiteral("CALLSIGNINT=15"),
        QStringLiteral("LOWVWARN=11.0"),
        QStringLiteral("TXVDISABLE=10.5"),
        QStringLiteral("; Channel Details (Tx, Rx, BW)"),
        QStringLiteral("1, 461.025000, 461.025000, 12.5"),
        QStringLiteral("199, 464.750000, 469.750000, 25.0"),
        QStringLiteral("200, 462.000000, 462.000000, 12.5"),
    };
    // The three header parts are version, date and time, and file path. Each is joined after "; "
    // into the second line.
    EXPECT_EQ(ConfigurationFileLines(c, {QStringLiteral("Ver: 1.0.0"), QStringLiteral("12/8/2021 3:45:12 PM"),
                                         QStringLiteral("/home/u/SN_A1234.VexRadioConfig")}),
              expected);
}

// A radio's own number that no list entry names is kept as that number (a
// backup holds the whole radio); any other unreadable text stays empty, so
// the file stays readable.
TEST_P(ConfigurationWriterTest, NoValueCanStartALineOfItsOwnAndUnknownNumbersAreKept)
{
    // A default configuration gives almost nothing, so most lines keep only their key.
    RadioConfiguration c;
    // CR and LF each become a blank, giving "A1  UART=9600 baud" with two blanks, so the injected
    // text stays inside the SN line.
    c.identity.serialNumber = QStringLiteral("A1\r\nUART=9600 baud");
    c.settings.callSign = QStringLiteral("WX\n1, 150, 150, 25");
    // Unreadable text that is a number is written back as that number.
    c.settings.workMode = Setting<int>::Unreadable(QStringLiteral("7"));
    // "1x.5" is not a number, so LOWVWARN is left empty.
    c.settings.lowVoltageWarning = Setting<int>::Unreadable(QStringLiteral("1x.5"));
    const QStringList lines = ConfigurationFileLines(c, {});
    // Fourteen lines, the same as a full file without channels: the header line stays even with no
    // parts, and an absent table adds no channel line.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("SN=A1  UART=9600 baud"));
    EXPECT_EQ(lines[2], QStringLiteral("MODE=7"));
    EXPECT_EQ(lines[11], QStringLiteral("LOWVWARN="));
    EXPECT_EQ(lines[5], QStringLiteral("FEC=")) << "not known, so not written as N";
    EXPECT_EQ(lines[9], QStringLiteral("CALLSIGN=WX 1, 150, 150, 25"));
}

// Instantiates every test above once for each separator parameter.
INSTANTIATE_SEPARATOR_TESTS(ConfigurationWriterTest);
} // namespace
