/*
 * Tests ConfigurationListingLines, which turns a ListingContent of ready-made texts into the lines
 * of a printable listing. The listing has a header whose labels end in column 40, a Network Bridge
 * section for a configuration in bridge mode, and 100 channel lines, each pairing channel k with
 * channel k+100. SampleContent gives known texts for the header, and single channels are edited to
 * show padding, the "=" or "!" mark between Tx and Rx, and the blocks of empty channels. Further
 * tests cover trimming, line breaks inside values, the ListingLabel and RightFilled helpers, and
 * ListingContentOf for bridge configurations, including that the password is never printed.
 */
#include "files/ConfigurationListing.h"
#include "EverySettingKnown.h"

#include <gtest/gtest.h>

namespace {
QString Spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The serial number has blanks around it to show that the header trims it. Only channel 0 is
// filled, so every other block prints as empty.
ListingContent SampleContent()
{
    ListingContent c;
    c.programName = QStringLiteral("vexr-programmer");
    c.versionText = QStringLiteral("Ver: 1.0.0");
    c.dateTimeText = QStringLiteral("12/8/2021 3:45:12 PM");
    c.serialNumber = QStringLiteral("  A1234 ");
    c.model = QStringLiteral("VR-35");
    c.firmware = QStringLiteral("2.1");
    c.hardware = QStringLiteral("B");
    c.frequencyRange = QStringLiteral("410-470 MHz");
    c.radioMode = QStringLiteral("3 - Repeater");
    c.currentChannel = QStringLiteral("2");
    c.protocol = QStringLiteral("6 - Trimtalk II");
    c.fec = QStringLiteral("Y");
    c.outputPower = QStringLiteral("0 - High (35-watts)");
    c.linkRate = QStringLiteral("9600 baud");
    c.uartRate = QStringLiteral("38400 baud");
    c.callSign = QStringLiteral("WX1ABC");
    c.callSignInterval = QStringLiteral("15");
    c.warningVoltage = QStringLiteral("11.0");
    c.txDisable = QStringLiteral("10.5");
    c.channels[0] = {QStringLiteral("461.025,000"), QStringLiteral("461.025,000"), QStringLiteral("12.5 KHz")};
    return c;
}

TEST(ConfigurationListing, HeaderLinesEndTheirLabelsInColumn40)
{
    const QStringList lines = ConfigurationListingLines(SampleContent());
    // 123 lines: 23 for the header and the channel heading, then 100 channel lines.
    ASSERT_EQ(lines.size(), 123);
    const QStringList header{
        QStringLiteral(" ===== Radio Configuration Listing ====="),
        QString(),
        Spaces(31) + QStringLiteral("Program: vexr-programmer Ver: 1.0.0"),
        Spaces(34) + QStringLiteral("Date: 12/8/2021 3:45:12 PM"),
        Spaces(36) + QStringLiteral("SN: A1234"),
        Spaces(27) + QStringLiteral("Radio Model: VR-35"),
        Spaces(16) + QStringLiteral("Current Radio Firmware: 2.1"),
        Spaces(16) + QStringLiteral("Radio Hardware Version: B"),
        Spaces(17) + QStringLiteral("Radio Frequency Range: 410-470 MHz"),
        QString(),
        Spaces(28) + QStringLiteral("Radio Mode: 3 - Repeater"),
        Spaces(25) + QStringLiteral("Radio Channel: 2"),
        Spaces(17) + QStringLiteral("Over-the-Air Protocol: 6 - Trimtalk II"),
        Spaces(8) + QStringLiteral("Forward Error Correction (FEC): Y"),
        Spaces(26) + QStringLiteral("Output Power: 0 - High (35-watts)"),
        Spaces(16) + QStringLiteral("Over-the-Air Link Rate: 9600 baud"),
        Spaces(16) + QStringLiteral("UART (Cable) BAUD Rate: 38400 baud"),
        Spaces(20) + QStringLiteral("FCC ID (Call Sign): WX1ABC"),
        Spaces(20) + QStringLiteral("Call Sign Interval: 15 minutes"),
        Spaces(19) + QStringLiteral("Low Voltage Warning: 11.0 volts"),
        Spaces(10) + QStringLiteral("Low Voltage Transmit Disable: 10.5 volts"),
        QString(),
        QStringLiteral("----- Channel Assignments -----"),
    };
    // The first 23 lines are compared whole, which pins down both the labels and the blank
    // separator lines.
    EXPECT_EQ(lines.mid(0, 23), header);
    // ": " at index 38 puts the colon in column 39 and the blank in column 40, for labels of
    // several lengths.
    for (int i : {2, 3, 4, 5, 13, 20})
        EXPECT_EQ(lines[i].indexOf(QLatin1String(": ")), 38) << i;
}

TEST(ConfigurationListing, ChannelLinesPairChannelKWithKPlus100)
{
    ListingContent c = SampleContent();
    // Channel 7's Tx text is longer than 12 characters, and channel 107's Rx differs from its Tx
    // only by a trailing blank. Channel 150 has no bandwidth text, which prints as 11 blanks.
    c.channels[7] = {QStringLiteral("461.025,000 MHz"), QStringLiteral("462.5"), QStringLiteral("25 KHz")};
    c.channels[107] = {QStringLiteral("461.025,000"), QStringLiteral("461.025,000 "), QStringLiteral("25.0 KHz")};
    c.channels[150] = {QStringLiteral("450"), QStringLiteral("450"), QString()};
    const QStringList lines = ConfigurationListingLines(c);
    ASSERT_EQ(lines.size(), 123);
    // An empty channel block prints " Tx", 13 blanks, "= Rx", 13 blanks and 11 blanks for the
    // bandwidth.
    const QString emptyBlockTail = QStringLiteral(" Tx") + Spaces(13) + QStringLiteral("= Rx") + Spaces(13) + Spaces(11);
    EXPECT_EQ(lines[23], QStringLiteral("   000 Tx 461.025,000 = Rx 461.025,000  12.5 KHz    100") + emptyBlockTail);
    // A Tx text longer than 12 characters pushes the rest of its block to
    // the right; an Rx text that differs by a trailing blank shows "!".
    EXPECT_EQ(lines[30], QStringLiteral("   007 Tx 461.025,000 MHz! Rx 462.5        25 KHz    "
                                        "  107 Tx 461.025,000 ! Rx 461.025,000  25.0 KHz  "));
    EXPECT_EQ(lines[73], QStringLiteral("   050") + emptyBlockTail
                             + QStringLiteral("  150 Tx 450         = Rx 450         ") + Spaces(11));
    // The last line, 122, pairs 099 with 199, both empty.
    EXPECT_EQ(lines[122], QStringLiteral("   099") + emptyBlockTail + QStringLiteral("  199") + emptyBlockTail);
}

TEST(ConfigurationListing, AnEmptySerialNumberLeavesTheLabelAlone)
{
    ListingContent c = SampleContent();
    // A serial number of blanks only is trimmed to nothing, leaving the label and its trailing
    // blank.
    c.serialNumber = QStringLiteral("   ");
    EXPECT_EQ(ConfigurationListingLines(c)[4], Spaces(36) + QStringLiteral("SN: "));
}

TEST(ConfigurationListing, ValuesWithLineBreaksStayOnTheirLine)
{
    ListingContent c = SampleContent();
    // Each CR and LF becomes a blank, so "VR\r\n35" prints as "VR" followed by two blanks and
    // "35".
    c.model = QStringLiteral("VR\r\n35");
    c.channels[1] = {QStringLiteral("46\n1"), QStringLiteral("46\n1"), QStringLiteral("12.5\r")};
    const QStringList lines = ConfigurationListingLines(c);
    ASSERT_EQ(lines.size(), 123);
    EXPECT_EQ(lines[5], Spaces(27) + QStringLiteral("Radio Model: VR  35"));
    // Only the first 50 characters are checked, which covers channel 001's whole block.
    EXPECT_EQ(lines[24].left(50), QStringLiteral("   001 Tx 46 1        = Rx 46 1         12.5      "));
}

TEST(ListingLayout, FillsWithoutCutting)
{
    // A label is padded on the left to 40 columns, so its text ends at column 40.
    EXPECT_EQ(ListingLabel(QStringLiteral("Date: ")).size(), 40);
    EXPECT_EQ(RightFilled(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    // RightFilled pads a short text with blanks but returns a longer text uncut.
    EXPECT_EQ(RightFilled(QStringLiteral("abcdef"), 5), QStringLiteral("abcdef"));
}
} // namespace

namespace {
// Builds a configuration with the given work mode and every bridge value, including a password
// that the listing must leave out.
RadioConfiguration BridgeConfiguration(int workMode)
{
    RadioConfiguration c;
    c.settings.workMode = workMode;
    WithEveryBridgeValue(c);
    c.network.password = Secret(QStringLiteral("hunter2"));
    return c;
}
} // namespace

// A bridge's listing shows where its corrections come from, never the
// password; any other mode has no such section.
TEST(ConfigurationListing, ANetworkBridgeGetsItsSectionWithoutThePassword)
{
    // Mode 4 yields the bridge section.
    const QStringList lines = ConfigurationListingLines(ListingContentOf(BridgeConfiguration(4)));
    // 132 is the usual 123 lines plus 9: the section heading, seven values and a blank line.
    ASSERT_EQ(lines.size(), 132);
    const qsizetype at = lines.indexOf(QStringLiteral("----- Network Bridge -----"));
    ASSERT_EQ(at, 22);
    EXPECT_EQ(lines.mid(at + 1, 8), (QStringList{
                                         Spaces(27) + QStringLiteral("Server Type: 1 - NTRIP"),
                                         Spaces(21) + QStringLiteral("Server IP Address: 192.0.2.10"),
                                         Spaces(27) + QStringLiteral("Server Port: 2101"),
                                         Spaces(20) + QStringLiteral("Server Mount Point: RTCM3_NEAR"),
                                         Spaces(29) + QStringLiteral("User Name: surveyor"),
                                         Spaces(21) + QStringLiteral("Client Agent Name: NTRIP TavoClient"),
                                         Spaces(20) + QStringLiteral("Cellular Modem APN: internet"),
                                         QString(),
                                     }));
    EXPECT_EQ(lines.at(at + 9), QStringLiteral("----- Channel Assignments -----"));
    // Neither the password's text nor a password label appears anywhere in the listing.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QLatin1String("hunter2")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QLatin1String("Password")));

    // Mode 3 gives no bridge section, so the line count stays at 123.
    EXPECT_EQ(ConfigurationListingLines(ListingContentOf(BridgeConfiguration(3))).size(), 123);
}
