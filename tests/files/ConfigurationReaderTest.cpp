/*
 * Tests reading configuration files at two levels. ConfigurationLineReader turns one line into a
 * ConfigurationEntry (a channel, a setting or nothing) and carries the next row number from one
 * call to the next. ReadConfigurationFile reads a whole device into a ConfigurationFileRead, or
 * returns a ConfigurationReadError naming the line and the reason. The line tests run once for
 * each number format through SeparatorTest, so the file's numbers must read the same whatever
 * separators the user has set. The file tests cover refusals, the SN line replacing the table,
 * duplicate rows, round trips through ConfigurationFileLines and TextFileBytes, and the rules for
 * list, bandwidth and numeric settings.
 */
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
    // Asserts the kind first, so the channel fields are never checked on an entry that is not a
    // channel. Code 0 stands for 25 KHz and code 1 for 12.5 KHz in these cases.
    static void ExpectChannel(const ConfigurationEntry &e, int row, quint64 tx, quint64 rx, quint8 bw)
    {
        ASSERT_EQ(e.kind, Kind::Channel);
        EXPECT_EQ(e.row, row);
        EXPECT_EQ(e.channel.txHz, tx);
        EXPECT_EQ(e.channel.rxHz, rx);
        EXPECT_EQ(e.channel.bandwidth, bw);
    }

    // The key is compared as the reader keeps it, which can include blanks written before the "=".
    static void ExpectSetting(const ConfigurationEntry &e, const char *key, const char *value)
    {
        ASSERT_EQ(e.kind, Kind::Setting);
        EXPECT_EQ(e.key, QString::fromUtf8(key));
        EXPECT_EQ(e.value, QString::fromUtf8(value));
    }

    // gtest makes a new fixture for each test, so each test starts with a fresh reader and row
    // counter.
    ConfigurationLineReader reader;
};

TEST_P(ConfigurationReaderTest, LinesWithoutRowNumberFollowOnFromTheLastRow)
{
    // With no row number, the first line takes row 1, and MHz become Hz: 461.025 becomes
    // 461025000.
    ExpectChannel(reader.Read(QStringLiteral("461.025, 461.025, 12.5")), 1, 461025000, 461025000, 1);
    // The row follows on to 2, and a bandwidth of "25" gives code 0.
    ExpectChannel(reader.Read(QStringLiteral("462.5, 462.5, 25")), 2, 462500000, 462500000, 0);
    // An explicit row of 10 jumps ahead, and the next unnumbered line continues from there with
    // 11.
    ExpectChannel(reader.Read(QStringLiteral("10, 462.5, 462.5, 25")), 10, 462500000, 462500000, 0);
    ExpectChannel(reader.Read(QStringLiteral("461.0, 461.0, 12.5")), 11, 461000000, 461000000, 1);
    // After row 11 the reader expects row 12 next.
    EXPECT_EQ(reader.NextRow(), 12);
}

TEST_P(ConfigurationReaderTest, FillsMissingFieldsAndOddValues)
{
    // RX missing or below 1 MHz takes TX; bandwidth is 25 only for a field
    // that starts with 2.
    ExpectChannel(reader.Read(QStringLiteral("5, 462.5")), 5, 462500000, 462500000, 1);
    // An RX of 0.5 MHz is below 1 MHz, so it takes the TX value. "2x" starts with 2, so it reads
    // as 25 KHz, code 0.
    ExpectChannel(reader.Read(QStringLiteral("3, 461.5, 0.5, 2x")), 3, 461500000, 461500000, 0);
    // Two blanks after the comma; tabs between fields; commas alone.
    ExpectChannel(reader.Read(QStringLiteral("1,  461.0, 461.0, 12.5")), 1, 461000000, 461000000, 1);
    // Tabs separate fields as well as commas do, and 462 MHz becomes 462000000 Hz.
    ExpectChannel(reader.Read(QStringLiteral("9\t461\t462\t25")), 9, 461000000, 462000000, 0);
    ExpectChannel(reader.Read(QStringLiteral("12,461.5,462.5,25")), 12, 461500000, 462500000, 0);
}

TEST_P(ConfigurationReaderTest, RowNumbersRoundHalvesToEvenAndReachRowTwoHundred)
{
    // The row number is rounded half to even: 1.5 becomes 2, 2.5 stays 2, and 3.51 becomes 4.
    EXPECT_EQ(reader.Read(QStringLiteral("1.5, 461")).row, 2);
    EXPECT_EQ(reader.Read(QStringLiteral("2.5, 461")).row, 2);
    EXPECT_EQ(reader.Read(QStringLiteral("3.51, 461")).row, 4);
    // Row 200 holds channel 199 like any other row.
    ExpectChannel(reader.Read(QStringLiteral("200, 461.025, 461.025, 12.5")), 200, 461025000, 461025000, 1);
    // A first field above 200 is the TX frequency; with no row left it is an error.
    try {
        // 462 is above 200, so it is read as a TX frequency. The row would then follow on from 200
        // to 201, which does not exist, so the line is refused.
        reader.Read(QStringLiteral("462, 462"));
        ADD_FAILURE() << "a line beyond row 200 was taken";
    } catch (const VexrError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("beyond row 200"))) << e.what();
    }
    // A first field below 1 is a TX value.
    EXPECT_EQ(reader.Read(QStringLiteral("5, 461")).row, 5);
    // 0.5 is below 1, so it becomes a TX of 500000 Hz, and the row follows on from 5 to 6.
    ExpectChannel(reader.Read(QStringLiteral("0.5, 461")), 6, 500000, 461000000, 1);
}

TEST_P(ConfigurationReaderTest, SettingLinesKeepTheKeyAsWrittenInUpperCase)
{
    // The key is upper-cased and the value is kept as written.
    ExpectSetting(reader.Read(QStringLiteral("mode=1")), "MODE", "1");
    // Blanks before the "=" stay in the key, while the value loses its leading blank.
    ExpectSetting(reader.Read(QStringLiteral("MODE = 1")), "MODE ", "1");
    // Blanks around the whole line are trimmed.
    ExpectSetting(reader.Read(QStringLiteral("  FEC=yes  ")), "FEC", "yes");
    // The line splits at the first "=" only, so later "=" signs stay in the value.
    ExpectSetting(reader.Read(QStringLiteral("CALLSIGN=a=b")), "CALLSIGN", "a=b");
    // "SN," separates key from value just as "=" does.
    ExpectSetting(reader.Read(QStringLiteral("SN,A1234")), "SN", "A1234");
    // "SN," turns any line into a setting line.
    ExpectSetting(reader.Read(QStringLiteral("10, 462.5, SN,x")), "10, 462.5, SN", "x");
    // Empty lines, blank-only lines and lines whose first non-blank character is ";" yield no
    // entry.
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
            // A C string cannot carry a NUL inside it, so the test writes \x01 and swaps it for
            // QChar(0). The expected message shows that character escaped.
            reader.Read(QString::fromUtf8(c.line).replace(QChar(1), QChar(0)));
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const VexrError &e) {
            // Only the start of the message is fixed, so the reader may add more after it.
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message)))
                << e.what();
        }
    }
}

// Runs every ConfigurationReaderTest case once for each separator setting that SeparatorTest
// provides.
INSTANTIATE_SEPARATOR_TESTS(ConfigurationReaderTest);

// Wraps the bytes in an in-memory QBuffer, opened read-only, so file reading can be tested without
// touching disk. It returns no value when the file is taken.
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
    // A line of about 10 MiB checks that the reason stays short however long the quoted line is.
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
        // Every case in this table must be refused.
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
    // Values outside what the radio accepts are kept as read. "11,5" uses a comma as the decimal
    // mark, and an unrecognised MODE text leaves the mode absent.
    ASSERT_FALSE(ReadBytes("CHANNEL=-5\r\nCALLSIGNINT=300\r\nLOWVWARN=11,5\r\nMODE=xyz\r\n5, 462.5\r\n", read));
    const RadioSettings &s = read.configuration.settings;
    // Read as written: what the radio cannot take is the upload check's business.
    EXPECT_EQ(s.currentChannel, Setting<int>(-5));
    EXPECT_EQ(s.callSignInterval, Setting<int>(300));
    // Voltages are held in tenths of a volt: 11,5 is stored as 115.
    EXPECT_EQ(s.lowVoltageWarning, Setting<int>(115));
    EXPECT_TRUE(s.workMode.IsAbsent());
    EXPECT_TRUE(s.protocol.IsAbsent());
    // Without an SN line the file only adds to the table and does not replace it.
    EXPECT_FALSE(read.replacesTable);
    // rows is indexed from 0, so row 5 is at index 4 and row 1 at index 0 stays empty.
    ASSERT_TRUE(read.rows[4].has_value());
    EXPECT_FALSE(read.rows[0].has_value());
    // The table's count reaches the highest row given, here 5.
    EXPECT_EQ(read.Table().count, 5);

    // The same read object is used again. Row 1 comes before the SN line and is dropped by it, so
    // only row 3 remains and the table is marked as replaced.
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
        // TX starts at 4294967295 Hz and steps down by 12500 Hz, so channel 199 gets 4294967295 -
        // 199 * 12500 = 4292479795, written as "4292.479795". RX for channel 199 is 1000199,
        // written as "1.000199".
        table.records[i].txHz = 4294967295ULL - quint64(i) * 12500;
        table.records[i].rxHz = 1000000 + quint64(i);
        // Even channels use the 25 code and odd ones 12.5, so channel 199 ends its line with
        // "12.5".
        table.records[i].bandwidth = i % 2 == 0 ? kBandwidthCode25 : kBandwidthCode12_5;
    }
    c.channels = table;

    // The user's decimal separator is set to "." and then to ",", with the other character as the
    // group separator. The written file must be the same either way.
    for (const char ds : {'.', ','}) {
        SetNumberFormat(QLatin1Char(ds), QLatin1Char(ds == '.' ? ',' : '.'));
        const QStringList lines = ConfigurationFileLines(c, {QStringLiteral("Ver: 1"), QStringLiteral("now"), QStringLiteral("/x")});
        // The last line is row 200, which holds channel 199, written with "." and ", " whatever
        // the user's format.
        EXPECT_EQ(lines.last(), QStringLiteral("200, 4292.479795, 1.000199, 12.5"));
        ConfigurationFileRead read;
        ASSERT_FALSE(ReadBytes(TextFileBytes(lines), read));
        EXPECT_TRUE(read.configuration == c) << ds;
    }
    // Puts back "." as the decimal and "," as the group separator for the tests that follow.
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
        // Picks the setting that the line's key names, so one table can cover all four list
        // settings.
        const Setting<int> &setting = key == QLatin1String("MODE")       ? s.workMode
                                      : key == QLatin1String("PROTOCOL") ? s.protocol
                                      : key == QLatin1String("OUTPOWER") ? s.outputPower
                                                                         : s.linkRate;
        // A known entry reads as its index. Any other number is kept as the radio's unknown value:
        // "PROTOCOL=0" is unknown because protocol labels start at 1, while "LINKRATE=9600" reads
        // as 2 because entry 2 starts with "9600".
        if (c.known >= 0) {
            EXPECT_EQ(setting, Setting<int>(c.known));
        } else {
            ASSERT_TRUE(setting.IsUnreadable());
            // Raw returns the text the file gave for the unknown value.
            EXPECT_EQ(setting.Raw(), QString::fromLatin1(c.raw));
        }
    }
}

// "?N" is a bandwidth code the program does not know, as a backup keeps it;
// any other text that starts with "?" is refused naming its line, never
// sent as 12.5 KHz; every other text keeps the files' first-character rule.
TEST(ConfigurationFile, ABandwidthOfQuestionMarkAndNumberIsThatUnknownCode)
{
    // Marks the cases the reader must refuse.
    constexpr int kRefused = -1;
    struct Case {
        const char *field;
        int code;
    } cases[] = {
        {"?7", 7}, {" ?255", 255}, {"?2", 2}, {"?007", 7},
        {"?256", kRefused}, {"?-1", kRefused}, {"? 7", kRefused}, {"?", kRefused}, {"?7x", kRefused},
        {"?0", kRefused}, {"?1", kRefused}, {"?1000", kRefused}, {"??7", kRefused},
        {"25", 0}, {"25.0", 0}, {"12.5", 1}, {"2", 0}, {"x", 1}, {"5, 462.5", 1}, {"7?", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Every case is a channel line for row 1, with the field in the bandwidth place.
        const QByteArray line = QByteArray("1, 461.025, 461.025, ") + c.field;
        ConfigurationFileRead read;
        const std::optional<ConfigurationReadError> error = ReadBytes("CALLSIGN=X\r\n" + line + "\r\n", read);
        if (c.code == kRefused) {
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->line, 2);
            EXPECT_TRUE(error->reason.startsWith(QStringLiteral("bandwidth '")));
            EXPECT_TRUE(error->reason.contains(QStringLiteral("is not a bandwidth code from ?2 to ?255")))
                << error->reason.toStdString();
            // The reason ends with the whole channel line in double quotes.
            EXPECT_TRUE(error->reason.endsWith(QStringLiteral("\"%1\"").arg(QString::fromLatin1(line))))
                << error->reason.toStdString();
            continue;
        }
        ASSERT_FALSE(error) << error->reason.toStdString();
        ASSERT_TRUE(read.rows[0].has_value());
        // The read code is the number after "?", and other texts fall back to the rule on the
        // first character: a text starting with 2 gives 0, and anything else gives 1.
        EXPECT_EQ(read.rows[0]->bandwidth, c.code);
    }
    // The writer's form reads back as the code it wrote.
    for (int code = 0; code <= 0xFF; ++code)
        EXPECT_EQ(FileBandwidthCode(FileBandwidthText(static_cast<quint8>(code))), code);
}

// The numeric settings read as files have always written them: a leading
// number with a word or unit after it, "$" hexadecimal, an empty value as
// the documented default. A tail that would change the number, or a space or
// sign that goes on into another number, refuses the value instead of
// cutting it, and the reason names the key and the text.
TEST(ConfigurationFile, NumericSettingsTakeALeadingNumberAndRefuseWhatWouldChangeIt)
{
    struct Case {
        const char *line;
        int value;          // the setting's value; ignored when refused
        const char *reason; // the refusal's reason; nullptr when read
    } cases[] = {
        {"CALLSIGNINT=15", 15, nullptr},
        {"CALLSIGNINT=15 minutes", 15, nullptr},
        {"CALLSIGNINT=15min", 15, nullptr},
        {"CALLSIGNINT=  20\tmin", 20, nullptr},
        {"CALLSIGNINT=$0F", 15, nullptr},
        {"CALLSIGNINT=$0f min", 15, nullptr},
        {"CALLSIGNINT=1,500", 1500, nullptr}, // "," groups digits; the range is the upload check's
        {"CALLSIGNINT=15,", 15, nullptr},
        {"CALLSIGNINT=15.", 15, nullptr},
        {"CALLSIGNINT=", 15, nullptr}, // the documented default
        {"CALLSIGNINT=minutes", 0, "CALLSIGNINT 'minutes' is not a whole number"},
        {"CALLSIGNINT=$", 0, "CALLSIGNINT '$' is not a whole number"},
        {"CALLSIGNINT=15.5", 0, "CALLSIGNINT '15.5' is not a whole number"},
        {"CALLSIGNINT=1e3", 0, "CALLSIGNINT '1e3' is not a whole number"},
        {"CALLSIGNINT=0x0F", 0, "CALLSIGNINT '0x0F' is not a whole number"},
        {"CALLSIGNINT=1 5", 0, "CALLSIGNINT '1 5' has a space or sign inside the number"},
        {"CALLSIGNINT=10-15", 0, "CALLSIGNINT '10-15' has a space or sign inside the number"},
        {"CALLSIGNINT=10 - 15 min", 0, "CALLSIGNINT '10 - 15 min' has a space or sign inside the number"},
        {"CALLSIGNINT=15, 20", 0, "CALLSIGNINT '15, 20' has a space or sign inside the number"},
        {"CALLSIGNINT=15 .5", 0, "CALLSIGNINT '15 .5' has a space or sign inside the number"},
        {"CALLSIGNINT=$0F 1", 0, "CALLSIGNINT '$0F 1' has a space or sign inside the number"},
        // A Latin-1 no-break space, as some locales group digits with.
        {"CALLSIGNINT=1\xA0" "5", 0, "CALLSIGNINT '1\u00A05' has a space or sign inside the number"},
        {"CALLSIGNINT=99999999999", 0, "'99999999999' is too large for CALLSIGNINT (0\u2013255)"},
        {"CALLSIGNINT=$100000000", 0, "'$100000000' is too large for CALLSIGNINT (0\u2013255)"},
        {"CALLSIGNINT=-99999999999", 0, "'-99999999999' is too small for CALLSIGNINT (0\u2013255)"},
        {"CHANNEL=7 (the base)", 7, nullptr},
        {"CHANNEL=-1", -1, nullptr},
        {"CHANNEL=$0A", 10, nullptr},
        {"CHANNEL=", 0, nullptr},
        {"CHANNEL=ch 7", 0, "CHANNEL 'ch 7' is not a whole number"},
        {"CHANNEL=2147483648", 0, "'2147483648' is too large for CHANNEL (0\u2013199)"},
        {"LOWVWARN=11.5 V", 115, nullptr},
        {"LOWVWARN=11.5V", 115, nullptr},
        {"LOWVWARN=11,5 volts", 115, nullptr},
        {"LOWVWARN=+11.5", 115, nullptr},
        {"LOWVWARN=12", 120, nullptr},
        {"LOWVWARN=12. V", 120, nullptr},
        {"LOWVWARN=-0.0", 0, nullptr},
        {"LOWVWARN=", 115, nullptr},
        {"TXVDISABLE=", 105, nullptr},
        {"TXVDISABLE=10.5 V", 105, nullptr},
        {"LOWVWARN=11.55 V", 0, "LOWVWARN '11.55 V' is not a voltage with at most one decimal"},
        {"LOWVWARN=11.5.3", 0, "LOWVWARN '11.5.3' is not a voltage with at most one decimal"},
        {"LOWVWARN=V 11.5", 0, "LOWVWARN 'V 11.5' is not a voltage with at most one decimal"},
        {"TXVDISABLE=$0F", 0, "TXVDISABLE '$0F' is not a voltage with at most one decimal"},
        {"LOWVWARN=11 .8", 0, "LOWVWARN '11 .8' has a space or sign inside the number"},
        {"LOWVWARN=12. 5", 0, "LOWVWARN '12. 5' has a space or sign inside the number"},
        {"LOWVWARN=11.5-12", 0, "LOWVWARN '11.5-12' has a space or sign inside the number"},
        {"LOWVWARN=-11.5", 0, "LOWVWARN '-11.5' is below 0 V"},
        {"TXVDISABLE=-0.5 V", 0, "TXVDISABLE '-0.5 V' is below 0 V"},
        {"LOWVWARN=999999999999", 0, "'999999999999' is too large for LOWVWARN (0.0\u201399.9)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        ConfigurationFileRead read;
        const std::optional<ConfigurationReadError> error = ReadBytes(QByteArray(c.line) + "\r\n", read);
        // A reason is expected exactly when the case gives one. On a mismatch, the reader's own
        // reason is printed.
        ASSERT_EQ(error.has_value(), c.reason != nullptr) << (error ? error->reason.toStdString() : std::string());
        if (error) {
            // A refusal's full reason is the case's reason, a colon and the whole line in double
            // quotes.
            EXPECT_EQ(error->reason, QStringLiteral("%1: \"%2\"").arg(QString::fromUtf8(c.reason),
                                                                     QString::fromLatin1(c.line)));
            continue;
        }
        const RadioSettings &s = read.configuration.settings;
        const QString key = QString::fromLatin1(c.line).section(QLatin1Char('='), 0, 0);
        // Picks the setting that the line's key names, so one table can serve all four numeric
        // settings.
        const Setting<int> &setting = key == QLatin1String("CALLSIGNINT") ? s.callSignInterval
                                      : key == QLatin1String("CHANNEL")   ? s.currentChannel
                                      : key == QLatin1String("LOWVWARN")  ? s.lowVoltageWarning
                                                                          : s.txDisableVoltage;
        // Voltages compare in tenths: "11.5 V" gives 115, and an empty TXVDISABLE gives 105.
        EXPECT_EQ(setting, Setting<int>(c.value));
    }
}

TEST(ConfigurationFile, EmptyValuesAreNamedAndCountAsGiven)
{
    ConfigurationFileRead read;
    // Five keys have empty values. LOWVWARN=5 is not empty, so it must not be listed.
    ASSERT_FALSE(ReadBytes("MODE=\r\nCHANNEL=\r\nFEC=\r\nCALLSIGN=\r\nCALLSIGNINT=\r\nLOWVWARN=5\r\n", read));
    const RadioSettings &s = read.configuration.settings;
    // A list keeps what it had: nothing here.
    EXPECT_TRUE(s.workMode.IsAbsent());
    // An empty FEC reads as false and an empty CALLSIGN as a known empty text, while an empty MODE
    // leaves the mode absent.
    EXPECT_EQ(s.fec, Setting<bool>(false));
    EXPECT_EQ(s.callSign, Setting<QString>(QString()));
    // emptyValues lists the keys with empty values in the order the file gives them.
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
        // unendedLastLine holds the number of a last line that has no line end, and 0 otherwise. A
        // CR alone or an LF alone counts as a line end, so "SN=1" by itself gives 1.
        EXPECT_EQ(read.unendedLastLine, c.unended) << c.bytes.toStdString();
    }
}
