#include "files/ConfigurationReader.h"
#include "util/Error.h"

#include "SeparatorParam.h"

#include <QStringList>

#include <vector>

namespace {
using Kind = ConfigurationEntry::Kind;

// File lines are always written the same way; the grid texts that come out
// follow the user's number format (L()).
class ConfigurationReaderTest : public SeparatorTest {
protected:
    std::vector<ConfigurationEntry> ReadLines(const QStringList &lines)
    {
        std::vector<ConfigurationEntry> entries;
        for (const QString &line : lines)
            entries.push_back(reader.Read(line));
        return entries;
    }

    static void ExpectChannel(const ConfigurationEntry &e, int row, const char *tx, const char *rx, const char *bw)
    {
        ASSERT_EQ(e.kind, Kind::Channel);
        EXPECT_EQ(e.row, row);
        EXPECT_EQ(e.tx, L(tx));
        EXPECT_EQ(e.rx, L(rx));
        EXPECT_EQ(e.bandwidth, L(bw));
    }

    static void ExpectSetting(const ConfigurationEntry &e, const char *key, const char *value)
    {
        ASSERT_EQ(e.kind, Kind::Setting);
        EXPECT_EQ(e.key, QString::fromUtf8(key));
        EXPECT_EQ(e.value, QString::fromUtf8(value));
    }

    ConfigurationLineReader reader;
};

TEST_P(ConfigurationReaderTest, ReadsAWrittenChannelLineIntoItsRow)
{
    const auto e = ReadLines({QStringLiteral("7, 461.025000, 462.500000, 12.5"),
                              QStringLiteral("8, 461.025000, 461.025000, 25.0")});
    ExpectChannel(e[0], 7, "461.025,000", "462.500,000", "12.5");
    ExpectChannel(e[1], 8, "461.025,000", "461.025,000", "25.0");
    EXPECT_EQ(reader.NextRow(), 9);
}

TEST_P(ConfigurationReaderTest, LinesWithoutRowNumberFollowOnFromTheLastRow)
{
    const auto e = ReadLines({QStringLiteral("461.025, 461.025, 12.5"), QStringLiteral("462.5, 462.5, 25"),
                              QStringLiteral("10, 462.5, 462.5, 25"), QStringLiteral("461.0, 461.0, 12.5")});
    ExpectChannel(e[0], 1, "461.025,000", "461.025,000", "12.5");
    ExpectChannel(e[1], 2, "462.500,000", "462.500,000", "25.0");
    ExpectChannel(e[2], 10, "462.500,000", "462.500,000", "25.0");
    ExpectChannel(e[3], 11, "461.000,000", "461.000,000", "12.5");
}

TEST_P(ConfigurationReaderTest, FillsMissingFieldsAndOddValues)
{
    // RX missing or below 1 takes TX; bandwidth is 25 only for a field that
    // starts with 2.
    ExpectChannel(reader.Read(QStringLiteral("5, 462.5")), 5, "462.500,000", "462.500,000", "12.5");
    ExpectChannel(reader.Read(QStringLiteral("3, 461.5, 0.5, 2x")), 3, "461.500,000", "461.500,000", "25.0");
    ExpectChannel(reader.Read(QStringLiteral("4, abc, def, x")), 4, "0.000,000", "0.000,000", "12.5");
    // A first field above 199 is the TX frequency, not a row.
    ExpectChannel(reader.Read(QStringLiteral("200, 461.025, 461.025, 12.5")), 5, "200.000,000", "461.025,000",
                  "12.5");
    // Two blanks after the comma; tabs between fields.
    ExpectChannel(reader.Read(QStringLiteral("1,  461.0, 461.0, 12.5")), 1, "461.000,000", "461.000,000", "12.5");
    ExpectChannel(reader.Read(QStringLiteral("9\t461\t462\t25")), 9, "461.000,000", "462.000,000", "25.0");
    // Commas without blanks: the comma is the separator found.
    ExpectChannel(reader.Read(QStringLiteral("12,461.5,462.5,25")), 12, "461.500,000", "462.500,000", "25.0");
    // A TX of 150 or 450 keeps the six-decimal form.
    ExpectChannel(reader.Read(QStringLiteral("150, 150")), 150, "150.000,000", "150.000,000", "12.5");
}

TEST_P(ConfigurationReaderTest, RowNumbersRoundHalvesToEvenAndStayWithin1To199)
{
    EXPECT_EQ(reader.Read(QStringLiteral("1.5, 461")).row, 2);
    EXPECT_EQ(reader.Read(QStringLiteral("2.5, 461")).row, 2);
    EXPECT_EQ(reader.Read(QStringLiteral("3.51, 461")).row, 4);
    EXPECT_EQ(reader.Read(QStringLiteral("199, 461")).row, 199);
    // Row 200 is never written: the line is skipped and the row stays.
    EXPECT_EQ(reader.Read(QStringLiteral("462, 462")).kind, Kind::Nothing);
    EXPECT_EQ(reader.Read(QStringLiteral("463, 463")).kind, Kind::Nothing);
    EXPECT_EQ(reader.NextRow(), 200);
    EXPECT_EQ(reader.Read(QStringLiteral("0.5, 461")).kind, Kind::Nothing);
    // A row number starts over; a first field below 1 is a TX value.
    EXPECT_EQ(reader.Read(QStringLiteral("5, 461")).row, 5);
    ExpectChannel(reader.Read(QStringLiteral("0.5, 461")), 6, "0.500,000", "461.000,000", "12.5");
}

TEST_P(ConfigurationReaderTest, SettingLinesKeepTheKeyAsWrittenInUpperCase)
{
    ExpectSetting(reader.Read(QStringLiteral("mode=1")), "MODE", "1");
    ExpectSetting(reader.Read(QStringLiteral("MODE = 1")), "MODE ", "1");
    ExpectSetting(reader.Read(QStringLiteral("  FEC=yes  ")), "FEC", "yes");
    ExpectSetting(reader.Read(QStringLiteral("CALLSIGN=a=b")), "CALLSIGN", "a=b");
    ExpectSetting(reader.Read(QStringLiteral("SN,A1234")), "SN", "A1234");
    ExpectSetting(reader.Read(QStringLiteral("SN=")), "SN", "");
    // "SN," turns any line into a setting line.
    ExpectSetting(reader.Read(QStringLiteral("10, 462.5, SN,x")), "10, 462.5, SN", "x");
    EXPECT_EQ(reader.NextRow(), 1);
}

TEST_P(ConfigurationReaderTest, SkipsEmptyAndCommentLines)
{
    for (const char *line : {"", "   ", "\t", "; Channel Details (Tx, Rx, BW)", "  ;x=1"})
        EXPECT_EQ(reader.Read(QString::fromUtf8(line)).kind, Kind::Nothing) << line;
}

TEST_P(ConfigurationReaderTest, AChannelLineWithoutLeadingNumberStopsWithTheConversionError)
{
    const struct {
        const char *line;
        const char *message;
    } cases[] = {
        {"abc, 1, 2", "'abc' is not a valid floating point value"},
        {", 461.0, 461.0", "'' is not a valid floating point value"},
        {"461.0.1 461", "'461.0.1' is not a valid floating point value"},
        {"sn,A1", "'sn' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        try {
            reader.Read(QString::fromUtf8(c.line));
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const VexrError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
    // The user's number format is back after the error.
    EXPECT_EQ(CurrentNumberFormat().DS, QLatin1Char(GetParam().ds));
    EXPECT_EQ(CurrentNumberFormat().TS, QLatin1Char(GetParam().ts));
}

INSTANTIATE_SEPARATOR_TESTS(ConfigurationReaderTest);
} // namespace
