#include "files/ConfigurationReader.h"
#include "files/ConfigurationWriter.h"
#include "files/TextFileLines.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include "SeparatorParam.h"

#include <QBuffer>
#include <QStringList>

#include <vector>

namespace {
using Kind = ConfigurationEntry::Kind;

// The file's numbers are read the same whatever the user's number format.
class ConfigurationReaderTest : public SeparatorTest {
protected:
    static void ExpectChannel(const ConfigurationEntry &e, int row, quint64 tx, quint64 rx, quint8 bw)
    {
        ASSERT_EQ(e.kind, Kind::Channel);
        EXPECT_EQ(e.row, row);
        EXPECT_EQ(e.channel.txHz, tx);
        EXPECT_EQ(e.channel.rxHz, rx);
        EXPECT_EQ(e.channel.bandwidth, bw);
    }

    static void ExpectSetting(const ConfigurationEntry &e, const char *key, const char *value)
    {
        ASSERT_EQ(e.kind, Kind::Setting);
        EXPECT_EQ(e.key, QString::fromUtf8(key));
        EXPECT_EQ(e.value, QString::fromUtf8(value));
    }

    ConfigurationLineReader reader;
};

TEST_P(ConfigurationReaderTest, LinesWithoutRowNumberFollowOnFromTheLastRow)
{
    ExpectChannel(reader.Read(QStringLiteral("461.025, 461.025, 12.5")), 1, 461025000, 461025000, 1);
    ExpectChannel(reader.Read(QStringLiteral("462.5, 462.5, 25")), 2, 462500000, 462500000, 0);
    ExpectChannel(reader.Read(QStringLiteral("10, 462.5, 462.5, 25")), 10, 462500000, 462500000, 0);
    ExpectChannel(reader.Read(QStringLiteral("461.0, 461.0, 12.5")), 11, 461000000, 461000000, 1);
    EXPECT_EQ(reader.NextRow(), 12);
}

TEST_P(ConfigurationReaderTest, FillsMissingFieldsAndOddValues)
{
    // RX missing or below 1 MHz takes TX; bandwidth is 25 only for a field
    // that starts with 2.
    ExpectChannel(reader.Read(QStringLiteral("5, 462.5")), 5, 462500000, 462500000, 1);
    ExpectChannel(reader.Read(QStringLiteral("3, 461.5, 0.5, 2x")), 3, 461500000, 461500000, 0);
    // Two blanks after the comma; tabs between fields; commas alone.
    ExpectChannel(reader.Read(QStringLiteral("1,  461.0, 461.0, 12.5")), 1, 461000000, 461000000, 1);
    ExpectChannel(reader.Read(QStringLiteral("9\t461\t462\t25")), 9, 461000000, 462000000, 0);
    ExpectChannel(reader.Read(QStringLiteral("12,461.5,462.5,25")), 12, 461500000, 462500000, 0);
}

TEST_P(ConfigurationReaderTest, RowNumbersRoundHalvesToEvenAndReachRowTwoHundred)
{
    EXPECT_EQ(reader.Read(QStringLiteral("1.5, 461")).row, 2);
    EXPECT_EQ(reader.Read(QStringLiteral("2.5, 461")).row, 2);
    EXPECT_EQ(reader.Read(QStringLiteral("3.51, 461")).row, 4);
    // Row 200 holds channel 199 like any other row.
    ExpectChannel(reader.Read(QStringLiteral("200, 461.025, 461.025, 12.5")), 200, 461025000, 461025000, 1);
    // A first field above 200 is the TX frequency; with no row left it is an error.
    try {
        reader.Read(QStringLiteral("462, 462"));
        ADD_FAILURE() << "a line beyond row 200 was taken";
    } catch (const VexrError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("beyond row 200"))) << e.what();
    }
    // A first field below 1 is a TX value.
    EXPECT_EQ(reader.Read(QStringLiteral("5, 461")).row, 5);
    ExpectChannel(reader.Read(QStringLiteral("0.5, 461")), 6, 500000, 461000000, 1);
}

TEST_P(ConfigurationReaderTest, SettingLinesKeepTheKeyAsWrittenInUpperCase)
{
    ExpectSetting(reader.Read(QStringLiteral("mode=1")), "MODE", "1");
    ExpectSetting(reader.Read(QStringLiteral("MODE = 1")), "MODE ", "1");
    ExpectSetting(reader.Read(QStringLiteral("  FEC=yes  ")), "FEC", "yes");
    ExpectSetting(reader.Read(QStringLiteral("CALLSIGN=a=b")), "CALLSIGN", "a=b");
    ExpectSetting(reader.Read(QStringLiteral("SN,A1234")), "SN", "A1234");
    // "SN," turns any line into a setting line.
    ExpectSetting(reader.Read(QStringLiteral("10, 462.5, SN,x")), "10, 462.5, SN", "x");
    for (const char *line : {"", "   ", "\t", "; Channel Details (Tx, Rx, BW)", "  ;x=1"})
        EXPECT_EQ(reader.Read(QString::fromUtf8(line)).kind, Kind::Nothing) << line;
}

TEST_P(ConfigurationReaderTest, AChannelNumberThatCannotBeReadStopsWithItsReason)
{
    const struct {
        const char *line;
        const char *message;
    } cases[] = {
        {"abc, 1, 2", "'abc' is not a valid floating point value"},
        {", 461.0, 461.0", "'' is not a valid floating point value"},
        {"461.0.1 461", "'461.0.1' is not a valid floating point value"},
        {"NaN, 461", "'NaN' is not a valid floating point value"},
        {"1, 461.0\x01" "25000", "TX frequency '461.0\\x0025000' is not a number of MHz"},
        {"1, inf", "TX frequency 'inf' is not a number of MHz"},
        {"1, 461, 1e309", "RX frequency '1e309' is not a number of MHz"},
        {"1, 99999999999999999999", "TX frequency '99999999999999999999' is not a number of MHz"},
    };
    for (const auto &c : cases) {
        try {
            reader.Read(QString::fromUtf8(c.line).replace(QChar(1), QChar(0)));
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const VexrError &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message)))
                << e.what();
        }
    }
}

INSTANTIATE_SEPARATOR_TESTS(ConfigurationReaderTest);

std::optional<ConfigurationReadError> ReadBytes(const QByteArray &bytes, ConfigurationFileRead &read)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return ReadConfigurationFile(in, read);
}

TEST(ConfigurationFile, AFileIsTakenWholeOrRefusedNamingTheLine)
{
    // Each row once before the SN line empties the table, and one after.
    QByteArray manyChannels;
    for (int i = 1; i <= 200; ++i)
        manyChannels += "461.025\r\n";
    manyChannels += "SN=1\r\n1, 461.025\r\n";
    const QByteArray longJunk = "1, " + QByteArray(qsizetype{10} * 1024 * 1024, 'x');
    const struct {
        QByteArray bytes;
        int line;
        const char *reason;
    } cases[] = {
        {"", 1, "no setting and no channel line found"},
        {QByteArray(64, '\0'), 1, "no setting and no channel line found"},
        {"MOOD=1\r\n; comment\r\n", 2, "no setting and no channel line found"},
        {QByteArray("\xFF\xFEM\0O\0D\0E\0=\0" "1\0", 14), 1, "no setting and no channel line found"},
        {"SN=1\r\nSN=2\r\n", 2, "a second SN line"},
        {manyChannels, 202, "more than 200 channel lines"},
        {"200, 461\r\n461.5\r\n", 2, "a channel line beyond row 200"},
        {"CHANNEL=abc\r\n", 1, "CHANNEL 'abc' is not a whole number"},
        {"CALLSIGNINT=1e3\r\n", 1, "CALLSIGNINT '1e3' is not a whole number"},
        {"LOWVWARN=11.55\r\n", 1, "LOWVWARN '11.55' is not a voltage"},
        {longJunk, 1, "TX frequency"},
    };
    for (const auto &c : cases) {
        ConfigurationFileRead read;
        const std::optional<ConfigurationReadError> error = ReadBytes(c.bytes, read);
        ASSERT_TRUE(error.has_value()) << c.reason;
        EXPECT_EQ(error->line, c.line) << c.reason;
        EXPECT_TRUE(error->reason.contains(QString::fromUtf8(c.reason))) << error->reason.toStdString();
        // A line is quoted with at most 80 characters of it, and reasons
        // quote their fields cut as well.
        EXPECT_LT(error->reason.size(), 400) << c.reason;
    }
}

TEST(ConfigurationFile, KeysTheFileLacksStayAbsentAndAnSnLineReplacesTheTable)
{
    ConfigurationFileRead read;
    ASSERT_FALSE(ReadBytes("CHANNEL=-5\r\nCALLSIGNINT=300\r\nLOWVWARN=11,5\r\nMODE=xyz\r\n5, 462.5\r\n", read));
    const RadioSettings &s = read.configuration.settings;
    // Read as written: what the radio cannot take is the upload check's business.
    EXPECT_EQ(s.currentChannel, Setting<int>(-5));
    EXPECT_EQ(s.callSignInterval, Setting<int>(300));
    EXPECT_EQ(s.lowVoltageWarning, Setting<int>(115));
    EXPECT_TRUE(s.workMode.IsAbsent());
    EXPECT_TRUE(s.protocol.IsAbsent());
    EXPECT_FALSE(read.replacesTable);
    ASSERT_TRUE(read.rows[4].has_value());
    EXPECT_FALSE(read.rows[0].has_value());
    EXPECT_EQ(read.Table().count, 5);

    ASSERT_FALSE(ReadBytes("1, 461\r\nSN=A1\r\n3, 462\r\n", read));
    EXPECT_TRUE(read.replacesTable);
    EXPECT_FALSE(read.rows[0].has_value());
    EXPECT_EQ(read.configuration.identity.serialNumber, Setting<QString>(QStringLiteral("A1")));
}

TEST(ConfigurationFile, EveryWrittenFileReadsBackToTheSameConfigurationWithAllTwoHundredChannels)
{
    RadioConfiguration c;
    c.identity.serialNumber = QStringLiteral("SN 42");
    RadioSettings &s = c.settings;
    s.workMode = 3;
    s.currentChannel = 199;
    s.protocol = 10;
    s.fec = true;
    s.outputPower = 2;
    s.linkRate = 4;
    s.uartRate = 0;
    s.callSign = QStringLiteral("WQAB123");
    s.callSignInterval = 255;
    s.lowVoltageWarning = 999;
    s.txDisableVoltage = 0;
    ChannelTable table;
    table.count = kChannelCount;
    for (int i = 0; i < kChannelCount; ++i) {
        table.records[i].txHz = 4294967295ULL - quint64(i) * 12500;
        table.records[i].rxHz = 1000000 + quint64(i);
        table.records[i].bandwidth = i % 2 == 0 ? kBandwidthCode25 : kBandwidthCode12_5;
    }
    c.channels = table;

    for (const char ds : {'.', ','}) {
        SetNumberFormat(QLatin1Char(ds), QLatin1Char(ds == '.' ? ',' : '.'));
        const QStringList lines = ConfigurationFileLines(c, {QStringLiteral("Ver: 1"), QStringLiteral("now"), QStringLiteral("/x")});
        EXPECT_EQ(lines.last(), QStringLiteral("200, 4292.479795, 1.000199, 12.5"));
        ConfigurationFileRead read;
        ASSERT_FALSE(ReadBytes(TextFileBytes(lines), read));
        EXPECT_TRUE(read.configuration == c) << ds;
    }
    SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// A bare number names the list entry that starts with it; one that no entry
// starts with is the radio's own unknown value (as a backup keeps it), never
// an entry that merely contains its digits.
TEST(ConfigurationFile, ABareNumberNamesItsEntryOrStaysTheUnknownValueItIs)
{
    struct Case {
        const char *line;
        int known;         // the value read; -1 when unknown
        const char *raw;   // the unknown value kept
    } cases[] = {
        {"MODE=1", 1, ""},
        {"MODE=5", -1, "5"},
        {"PROTOCOL=10", 10, ""},
        {"PROTOCOL=11", -1, "11"},
        {"PROTOCOL=0", -1, "0"},
        {"OUTPOWER=2", 2, ""},
        {"OUTPOWER=3", -1, "3"},   // not "0 - High (35-watts)"
        {"LINKRATE=9600", 2, ""},  // "9600 baud"
        {"LINKRATE=2", -1, "2"},   // not "19200 baud"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        ConfigurationFileRead read;
        ASSERT_FALSE(ReadBytes(QByteArray(c.line) + "\r\n", read));
        const RadioSettings &s = read.configuration.settings;
        const QString key = QString::fromLatin1(c.line).section(QLatin1Char('='), 0, 0);
        const Setting<int> &setting = key == QLatin1String("MODE")       ? s.workMode
                                      : key == QLatin1String("PROTOCOL") ? s.protocol
                                      : key == QLatin1String("OUTPOWER") ? s.outputPower
                                                                         : s.linkRate;
        if (c.known >= 0) {
            EXPECT_EQ(setting, Setting<int>(c.known));
        } else {
            ASSERT_TRUE(setting.IsUnreadable());
            EXPECT_EQ(setting.Raw(), QString::fromLatin1(c.raw));
        }
    }
}

// "?N" is a bandwidth code the program does not know, as a backup keeps it;
// every other text keeps the files' first-character rule.
TEST(ConfigurationFile, ABandwidthOfQuestionMarkAndNumberIsThatUnknownCode)
{
    struct Case {
        const char *field;
        int code;
    } cases[] = {
        {"?7", 7}, {" ?255", 255}, {"?0", 0}, {"?256", 1}, {"?", 1}, {"? 7", 1}, {"?7x", 1},
        {"25", 0}, {"25.0", 0}, {"12.5", 1}, {"2", 0}, {"x", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        ConfigurationFileRead read;
        ASSERT_FALSE(ReadBytes(QByteArray("1, 461.025, 461.025, ") + c.field + "\r\n", read));
        ASSERT_TRUE(read.rows[0].has_value());
        EXPECT_EQ(read.rows[0]->bandwidth, c.code);
    }
    // The writer's form reads back as the code it wrote.
    for (int code = 0; code <= 0xFF; ++code)
        EXPECT_EQ(FileBandwidthCode(FileBandwidthText(static_cast<quint8>(code))), code);
}

// The numeric settings read as files have always written them: a leading
// number with a word or unit after it, "$" hexadecimal, an empty value as
// the documented default. A tail that would change the number refuses the
// value instead of cutting it.
TEST(ConfigurationFile, NumericSettingsTakeALeadingNumberAndRefuseWhatWouldChangeIt)
{
    struct Case {
        const char *line;
        int value; // the setting's value; ignored when refused
        bool refused;
    } cases[] = {
        {"CALLSIGNINT=15", 15, false},
        {"CALLSIGNINT=15 minutes", 15, false},
        {"CALLSIGNINT=15min", 15, false},
        {"CALLSIGNINT=  20\tmin", 20, false},
        {"CALLSIGNINT=$0F", 15, false},
        {"CALLSIGNINT=$0f min", 15, false},
        {"CALLSIGNINT=1,500", 1500, false}, // "," groups digits; the range is the upload check's
        {"CALLSIGNINT=", 15, false},         // the documented default
        {"CALLSIGNINT=minutes", 0, true},
        {"CALLSIGNINT=$", 0, true},
        {"CALLSIGNINT=15.5", 0, true},
        {"CALLSIGNINT=1e3", 0, true},
        {"CALLSIGNINT=0x0F", 0, true},
        {"CALLSIGNINT=99999999999", 0, true}, // beyond 32 bits
        {"CALLSIGNINT=$100000000", 0, true},
        {"CHANNEL=7 (the base)", 7, false},
        {"CHANNEL=-1", -1, false},
        {"CHANNEL=$0A", 10, false},
        {"CHANNEL=", 0, false},
        {"CHANNEL=ch 7", 0, true},
        {"LOWVWARN=11.5 V", 115, false},
        {"LOWVWARN=11.5V", 115, false},
        {"LOWVWARN=11,5 volts", 115, false},
        {"LOWVWARN=12", 120, false},
        {"LOWVWARN=12. V", 120, false},
        {"LOWVWARN=", 115, false},
        {"TXVDISABLE=", 105, false},
        {"TXVDISABLE=10.5 V", 105, false},
        {"LOWVWARN=11.55 V", 0, true}, // a second decimal does not fit tenths
        {"LOWVWARN=11.5.3", 0, true},
        {"LOWVWARN=V 11.5", 0, true},
        {"LOWVWARN=-11.5", 0, true},
        {"TXVDISABLE=$0F", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        ConfigurationFileRead read;
        const std::optional<ConfigurationReadError> error = ReadBytes(QByteArray(c.line) + "\r\n", read);
        ASSERT_EQ(error.has_value(), c.refused) << (error ? error->reason.toStdString() : std::string());
        if (c.refused)
            continue;
        const RadioSettings &s = read.configuration.settings;
        const QString key = QString::fromLatin1(c.line).section(QLatin1Char('='), 0, 0);
        const Setting<int> &setting = key == QLatin1String("CALLSIGNINT") ? s.callSignInterval
                                      : key == QLatin1String("CHANNEL")   ? s.currentChannel
                                      : key == QLatin1String("LOWVWARN")  ? s.lowVoltageWarning
                                                                          : s.txDisableVoltage;
        EXPECT_EQ(setting, Setting<int>(c.value));
    }
}

TEST(ConfigurationFile, EmptyValuesAreNamedAndCountAsGiven)
{
    ConfigurationFileRead read;
    ASSERT_FALSE(ReadBytes("MODE=\r\nCHANNEL=\r\nFEC=\r\nCALLSIGN=\r\nCALLSIGNINT=\r\nLOWVWARN=5\r\n", read));
    const RadioSettings &s = read.configuration.settings;
    // A list keeps what it had: nothing here.
    EXPECT_TRUE(s.workMode.IsAbsent());
    EXPECT_EQ(s.fec, Setting<bool>(false));
    EXPECT_EQ(s.callSign, Setting<QString>(QString()));
    EXPECT_EQ(read.emptyValues, (QStringList{QStringLiteral("MODE"), QStringLiteral("CHANNEL"), QStringLiteral("FEC"),
                                             QStringLiteral("CALLSIGN"), QStringLiteral("CALLSIGNINT")}));
}

TEST(ConfigurationFile, TwoLinesForOneRowAreRefusedNamingBoth)
{
    const struct {
        QByteArray bytes;
        int line;
        const char *reason;
    } cases[] = {
        {"SN=1\r\n5, 461.0\r\n6, 462.0\r\n5, 463.0\r\n", 4, "row 5 is given a second time (first on line 2)"},
        // A line without a number takes the next row, which may be taken.
        {"SN=1\r\n2, 461.0\r\n1, 462.0\r\n463.0\r\n", 4, "row 2 is given a second time (first on line 2)"},
    };
    for (const auto &c : cases) {
        ConfigurationFileRead read;
        const std::optional<ConfigurationReadError> error = ReadBytes(c.bytes, read);
        ASSERT_TRUE(error.has_value()) << c.reason;
        EXPECT_EQ(error->line, c.line);
        EXPECT_TRUE(error->reason.startsWith(QString::fromUtf8(c.reason))) << error->reason.toStdString();
    }
    // The SN line empties the table: a row named before it may be named again.
    ConfigurationFileRead read;
    EXPECT_FALSE(ReadBytes("5, 461.0\r\nSN=1\r\n5, 463.0\r\n", read));
}

TEST(ConfigurationFile, ALastLineWithoutLineEndIsNoted)
{
    const struct {
        QByteArray bytes;
        int unended;
    } cases[] = {
        {"SN=1\r\n5, 461.025", 2},
        {"SN=1\r\n5, 461.025\r\n", 0},
        {"SN=1\n5, 461.025\n", 0},
        {"SN=1\r5, 461.025\r", 0},
        {"SN=1\r\n5, 461.025\r\n   ", 0}, // blanks after the last line end say nothing
        {"SN=1", 1},
    };
    for (const auto &c : cases) {
        ConfigurationFileRead read;
        ASSERT_FALSE(ReadBytes(c.bytes, read));
        EXPECT_EQ(read.unendedLastLine, c.unended) << c.bytes.toStdString();
    }
}
