#include "files/ConfigurationWriter.h"

#include "SeparatorParam.h"

namespace {
class ConfigurationWriterTest : public SeparatorTest {};

// The grid's texts follow the user's number format; the file's never do.
TEST_P(ConfigurationWriterTest, ChannelLinesCarryValuesWithAPointAndNoGroups)
{
    const struct {
        const char *tx;
        const char *rx;
        const char *line;
    } cases[] = {
        {"461.025,000", "461.025,000", "1, 461.025000, 461.025000, 12.5"},
        {"1,234.500,000", "461.025", "1, 1234.500000, 461.025000, 12.5"},
        {"462.5", "", "1, 462.500000, 0.000000, 12.5"},
        {"461.025 MHz", "abc", "1, 461.025000, 0.000000, 12.5"},
        {"461,025,000", "-461", "1, 461025000.000000, -461.000000, 12.5"},
    };
    for (const auto &c : cases) {
        const ConfigurationChannel channel{1, L(c.tx), L(c.rx), QStringLiteral("12.5 KHz")};
        EXPECT_EQ(ConfigurationChannelLine(channel), QString::fromUtf8(c.line)) << c.tx;
    }
}

TEST_P(ConfigurationWriterTest, BandwidthKeepsItsDigitsUnlessThatChangesItsMeaning)
{
    const struct {
        QString cell;
        const char *field;
    } cases[] = {
        {QStringLiteral("12.5 KHz"), "12.5"}, {QStringLiteral("25 KHz"), "25"},   {QStringLiteral("25.0 KHz"), "25.0"},
        {QStringLiteral("12.5 KHz?"), "12.5"}, {QString(), ""},                   {QStringLiteral(" 2"), "2"},
        {L("12.5"), "12.5"},                   {L("25.0"), "25.0"},
        // The grid reads these as 12.5 KHz; their digits alone would say 25.
        {QStringLiteral("x2"), "12.5"},        {QStringLiteral("-25"), "12.5"},   {QStringLiteral("KHz 25"), "12.5"},
        // And this one as 25 KHz.
        {QStringLiteral("2x5"), "25"},
    };
    for (const auto &c : cases) {
        const ConfigurationChannel channel{7, L("461.025,000"), L("461.025,000"), c.cell};
        EXPECT_EQ(ConfigurationChannelLine(channel),
                  QStringLiteral("7, 461.025000, 461.025000, ") + QString::fromUtf8(c.field))
            << c.cell.toStdString();
    }
}

TEST_P(ConfigurationWriterTest, WritesTheLinesInTheirOrder)
{
    ConfigurationContent c;
    c.serialNumber = QStringLiteral(" A1234 ");
    c.versionText = QStringLiteral("Ver: 1.0.0");
    c.dateTimeText = QStringLiteral("12/8/2021 3:45:12 PM");
    c.path = QStringLiteral("/home/u/SN_A1234.VexRadioConfig");
    c.radioMode = QStringLiteral("1 - Tx Only");
    c.currentChannel = QStringLiteral("3");
    c.protocol = QStringLiteral("9 - Satel");
    c.fec = true;
    c.outputPower = QStringLiteral("2 - Low (5-watts)");
    c.linkRate = QStringLiteral("9600 baud");
    c.uartRate = QStringLiteral("115200 baud");
    c.callSign = QStringLiteral("WX1ABC");
    c.callSignInterval = QStringLiteral("15");
    c.warningVoltage = L("11.0");
    c.txDisable = L("10.5");
    c.channels = {{1, L("461.025,000"), L("461.025,000"), QStringLiteral("12.5 KHz")},
                  {199, L("464.750,000"), L("469.750,000"), QStringLiteral("25.0 KHz")}};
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
        QStringLiteral("LOWVWARN=") + L("11.0"),
        QStringLiteral("TXVDISABLE=") + L("10.5"),
        QStringLiteral("; Channel Details (Tx, Rx, BW)"),
        QStringLiteral("1, 461.025000, 461.025000, 12.5"),
        QStringLiteral("199, 464.750000, 469.750000, 25.0"),
    };
    EXPECT_EQ(ConfigurationFileLines(c), expected);
}

TEST_P(ConfigurationWriterTest, NoValueCanStartALineOfItsOwn)
{
    ConfigurationContent c;
    c.serialNumber = QStringLiteral("A1\r\nUART=9600 baud");
    c.callSign = QStringLiteral("WX\n1, 150, 150, 25");
    const QStringList lines = ConfigurationFileLines(c);
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("SN=A1  UART=9600 baud"));
    EXPECT_EQ(lines[5], QStringLiteral("FEC=N"));
    EXPECT_EQ(lines[9], QStringLiteral("CALLSIGN=WX 1, 150, 150, 25"));
}

INSTANTIATE_SEPARATOR_TESTS(ConfigurationWriterTest);
} // namespace
