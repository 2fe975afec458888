/*
 * Tests CSV export and import of a ChannelTable. ChannelCsvBytes writes a header and one line per
 * channel that has a frequency, with MHz to six decimals and bandwidth in kHz, or returns errors
 * and no bytes. ReadChannelCsv takes comma- or semicolon-separated bytes, quoted fields, blank
 * lines and mixed line ends, and returns per-line errors with an empty table whenever anything is
 * refused. Export bytes are checked exactly, then round-tripped through both number conventions,
 * then a table of malformed files each must be refused naming its line.
 */
#include "channels/ChannelCsv.h"

#include <gtest/gtest.h>

namespace {

// Channels 1, 3 and 200 are set, and the count of 200 reaches the last; channel 200 spans the
// wire's range, from 1 Hz to 2^32 − 1 Hz.
ChannelTable SampleTable()
{
    ChannelTable table;
    table.records[0] = ChannelRecord{461025000, 461025000, kBandwidthCode12_5};
    table.records[2] = ChannelRecord{462500000, 0, kBandwidthCode25};
    table.records[199] = ChannelRecord{1, 4294967295ULL, kBandwidthCode12_5};
    table.count = 200;
    return table;
}

// Bandwidth is compared only for slots with a frequency: export writes no line for an empty slot,
// so its bandwidth cannot come back.
void ExpectSameTable(const ChannelTable &actual, const ChannelTable &expected)
{
    ASSERT_EQ(actual.count, expected.count);
    for (int i = 0; i < expected.count; ++i) {
        EXPECT_EQ(actual.records[i].txHz, expected.records[i].txHz) << "channel " << i + 1;
        EXPECT_EQ(actual.records[i].rxHz, expected.records[i].rxHz) << "channel " << i + 1;
        if (expected.records[i].txHz != 0 || expected.records[i].rxHz != 0) {
            EXPECT_EQ(actual.records[i].bandwidth, expected.records[i].bandwidth) << "channel " << i + 1;
        }
    }
}

// What a spreadsheet set to "," decimals saves: ";" between fields.
QByteArray AsSemicolonSpreadsheet(const QByteArray &csv)
{
    // Commas become ';' before points become ',': the other order would turn every new decimal
    // comma into a field separator. "1,461.025000" becomes "1;461,025000".
    QByteArray out = csv;
    out.replace(',', ';');
    out.replace('.', ',');
    return QByteArray("\xEF\xBB\xBF") + out;
}

} // namespace

TEST(ChannelCsvTest, ExportWritesTheDocumentedLines)
{
    const ChannelCsvWriting csv = ChannelCsvBytes(SampleTable());
    ASSERT_TRUE(csv.errors.isEmpty());
    // Channel 200's 1 Hz shows as 0.000001, six decimals being exactly one Hz.
    EXPECT_EQ(csv.bytes, QByteArray("Channel,TX MHz,RX MHz,Bandwidth kHz\r\n"
                                    "1,461.025000,461.025000,12.5\r\n"
                                    "3,462.500000,0.000000,25\r\n"
                                    "200,0.000001,4294.967295,12.5\r\n"));
}

TEST(ChannelCsvTest, ExportRefusesABandwidthItCannotSay)
{
    ChannelTable table = SampleTable();
    // Code 7 has no kHz text, so export refuses the whole table naming Channel 3 and writes no
    // bytes.
    table.records[2].bandwidth = 7;
    const ChannelCsvWriting csv = ChannelCsvBytes(table);
    ASSERT_EQ(csv.errors.size(), 1);
    EXPECT_TRUE(csv.errors[0].contains(QStringLiteral("Channel 3"))) << csv.errors[0].toStdString();
    EXPECT_TRUE(csv.bytes.isEmpty());
}

TEST(ChannelCsvTest, RoundTripsUnderBothNumberConventions)
{
    const QByteArray written = ChannelCsvBytes(SampleTable()).bytes;
    for (const QByteArray &bytes : {written, AsSemicolonSpreadsheet(written)}) {
        const ChannelCsvReading reading = ReadChannelCsv(bytes);
        ASSERT_TRUE(reading.errors.isEmpty()) << reading.errors.join(QLatin1Char('\n')).toStdString();
        ExpectSameTable(reading.table, SampleTable());
    }
}

TEST(ChannelCsvTest, ReadsWhatSpreadsheetsMakeOfIt)
{
    const QByteArray bytes = "\n"
                             "\"5\",\" 450.5 \",\"451\",\"25\"\n"
                             ",,,\n"
                             "\n"
                             "2,461.0125,,12.5,,\r"
                             "\"1\",\"461.\"\"\"\"\",1,25\n";
    ChannelCsvReading reading = ReadChannelCsv(bytes);
    ASSERT_EQ(reading.errors.size(), 1) << reading.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reading.errors[0].startsWith(QStringLiteral("Line 6:"))) << reading.errors[0].toStdString();

    reading = ReadChannelCsv(QByteArray(bytes).replace("\"1\",\"461.\"\"\"\"\",1,25\n", ""));
    ASSERT_TRUE(reading.errors.isEmpty()) << reading.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(reading.table.count, 5);
    // " 450.5 " is trimmed before parsing: 450500000 Hz.
    EXPECT_EQ(reading.table.records[4].txHz, 450500000u);
    EXPECT_EQ(reading.table.records[4].bandwidth, kBandwidthCode25);
    EXPECT_EQ(reading.table.records[1].txHz, 461012500u);
    EXPECT_EQ(reading.table.records[1].rxHz, 0u);
    EXPECT_EQ(reading.table.records[0].txHz, 0u);
}

// line is the line the first error must name and mentions a text it must contain.
struct BadCsv {
    const char *name;
    QByteArray bytes;
    int line;
    const char *mentions;
};

class MalformedCsvTest : public ::testing::TestWithParam<BadCsv> {};

TEST_P(MalformedCsvTest, IsRefusedNamingTheLine)
{
    const ChannelCsvReading reading = ReadChannelCsv(GetParam().bytes);
    ASSERT_FALSE(reading.errors.isEmpty()) << GetParam().name;
    const QString first = reading.errors.first();
    EXPECT_TRUE(first.startsWith(QStringLiteral("Line %1:").arg(GetParam().line))) << first.toStdString();
    EXPECT_TRUE(first.contains(QString::fromUtf8(GetParam().mentions))) << first.toStdString();
    // Any error leaves the table empty, so a bad file never half-imports.
    EXPECT_EQ(reading.table.count, 0);
}

namespace {
QByteArray TooMany()
{
    QByteArray bytes = "Channel,TX MHz,RX MHz,Bandwidth kHz\n";
    for (int i = 1; i <= 201; ++i)
        bytes += QByteArray::number(i % 200 + 1) + ",450,450,25\n";
    return bytes;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedCsvTest,
    ::testing::Values(
        BadCsv{"ThreeFields", "1,450,450\n", 1, "3 fields"},
        BadCsv{"ChannelZero", "0,450,450,25\n", 1, "\"0\""},
        BadCsv{"Channel201", "\n201,450,450,25\n", 2, "\"201\""},
        BadCsv{"ChannelText", "one,450,450,25\n", 1, "\"one\""},
        BadCsv{"HeaderNotFirst", "1,450,450,25\nChannel,TX,RX,BW\n", 2, "\"Channel\""},
        BadCsv{"Twice", "1,450,450,25\n2,451,451,25\n1,452,452,25\n", 3, "first on line 1"},
        BadCsv{"GroupedFrequency", "1,\"461,025\",450,25\n", 1, "\"461,025\""},
        BadCsv{"CommaDecimalWithCommas", "1,450,450,12,5\n", 1, "5 fields"},
        BadCsv{"Negative", "1,-450,450,25\n", 1, "\"-450\""},
        BadCsv{"BeyondWire", "1,4294.967296,450,25\n", 1, "\"4294.967296\""},
        BadCsv{"Exponent", "1,4.5e2,450,25\n", 1, "\"4.5e2\""},
        BadCsv{"Bandwidth20", "1,450,450,20\n", 1, "\"20\""},
        BadCsv{"BandwidthText", "1,450,450,12.5 KHz\n", 1, "\"12.5 KHz\""},
        BadCsv{"OpenQuote", "1,450,450,25\n2,\"450,450,25\n3,450,450,25\n", 2, "not closed"},
        BadCsv{"TextAfterQuote", "1,\"450\"x,450,25\n", 1, "closing quote"},
        BadCsv{"NotUtf8", "1,450,450,25\n2,45\xff,450,25\n", 2, "UTF-8"},
        BadCsv{"Nul", QByteArray("1,45\0000,450,25\n", 14), 1, "TX frequency"},
        BadCsv{"TooMany", TooMany(), 202, "more than 200"}),
    [](const ::testing::TestParamInfo<BadCsv> &info) { return std::string(info.param.name); });

TEST(ChannelCsvTest, EveryBadLineIsReported)
{
    const ChannelCsvReading reading = ReadChannelCsv("1,450,450,25\n2,x,450,25\n3,450,450,30\n");
    ASSERT_EQ(reading.errors.size(), 2);
    EXPECT_TRUE(reading.errors[0].startsWith(QStringLiteral("Line 2:")));
    EXPECT_TRUE(reading.errors[1].startsWith(QStringLiteral("Line 3:")));
}

// An import replaces the table: a line without frequencies is an empty slot,
// a blank row, and a file without any channel imports nothing.
TEST(ChannelCsvTest, ALineWithoutFrequenciesIsAnEmptySlotAndAFileWithoutChannelsIsRefused)
{
    // "2,0,0," and "3,,,12.5" are empty slots within the count of 4, not errors.
    const ChannelCsvReading reading =
        ReadChannelCsv("Channel,TX MHz,RX MHz,Bandwidth kHz\n1,450,450,25\n2,0,0,\n3,,,12.5\n4,451,451,12.5\n");
    ASSERT_TRUE(reading.errors.isEmpty()) << reading.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(reading.table.count, 4);
    EXPECT_TRUE(IsEmptySlot(reading.table.records[1]));
    EXPECT_TRUE(IsEmptySlot(reading.table.records[2]));
    EXPECT_EQ(reading.table.records[3].txHz, 451000000u);

    // An empty file, the three prefix bytes alone, blank lines, a header alone, and a channel with
    // only zero frequencies each hold no channel, and all get the same message.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\r\n\r\n"),
                                    QByteArray("Channel,TX MHz,RX MHz,Bandwidth kHz\r\n"),
                                    QByteArray("5,0,0,25\n")}) {
        const ChannelCsvReading empty = ReadChannelCsv(bytes);
        EXPECT_EQ(empty.errors, QStringList{QStringLiteral("The file holds no channel; there is nothing to import.")})
            << bytes.toStdString();
        EXPECT_EQ(empty.table.count, 0);
    }
}
