/*
 * Tests how channel records, given as Hz and a bandwidth code, become grid texts and how the grid
 * is read back into a ChannelTable. ChannelsToGrid writes a downloaded table into the rows,
 * CleanupGrid rewrites the texts in their tidied form, and ChannelTableOfGrid parses every row,
 * returning the table together with one error per refused channel, optionally checked against a
 * FrequencyRange. Each test is a TEST_P of SeparatorTest, so it runs for each parameter
 * INSTANTIATE_SEPARATOR_TESTS supplies, with expected texts passed through L. Rows are 1-based and
 * labelled from CH 000, so row 4 is CH 003.
 */
#include "GridTestSupport.h"
#include "SeparatorParam.h"
#include "channels/ChannelConversion.h"
#include "channels/ChannelTexts.h"
#include "channels/GridCleanup.h"
#include "util/NumberFormat.h"

#include <QSignalSpy>

namespace {
// Column numbers of the grid, used with Cell to read one field of a row.
constexpr int kTx = ChannelGridModel::kTxColumn;
constexpr int kRx = ChannelGridModel::kRxColumn;
constexpr int kBw = ChannelGridModel::kBandwidthColumn;

ChannelRecord Record(quint64 tx, quint64 rx, quint8 bw)
{
    ChannelRecord record;
    record.txHz = tx;
    record.rxHz = rx;
    record.bandwidth = bw;
    return record;
}

// Only the three fields the tests set are compared, so any other contents of ChannelRecord cannot
// fail a case.
bool SameRecord(const ChannelRecord &a, const ChannelRecord &b)
{
    return a.txHz == b.txHz && a.rxHz == b.rxHz && a.bandwidth == b.bandwidth;
}
} // namespace

class ChannelConversion : public SeparatorTest {};

TEST_P(ChannelConversion, ADownloadOfThreeChannelsEmptiesEveryRowBelowThem)
{
    ChannelGridModel grid;
    for (int row = 1; row <= 200; ++row)
        FillRow(grid, row, QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"));
    // The braces value-initialise every slot, so slots left unset in a test hold zeros.
    ChannelRecords freqs{};
    for (int i = 0; i < 3; ++i)
        freqs[i] = Record(461025000, 461025000, 1);
    // This record lies past the count of 3; row 4 staying empty proves only count records are
    // read.
    freqs[3] = Record(470000000, 470000000, 0); // beyond the count: not shown

    // One dataChanged for the whole download, not one per row.
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    ChannelsToGrid(grid, freqs, 3);
    EXPECT_EQ(changed.count(), 1);

    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid.RowTexts(row), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), QStringLiteral("12.5 KHz")}))
            << row;
    }
    for (int row = 4; row <= 200; ++row)
        EXPECT_EQ(grid.RowTexts(row), ChannelRowTexts()) << row;
    // The label column survives emptying the row; row 4 is labelled CH 003.
    EXPECT_EQ(grid.Cell(4, 0), QStringLiteral(" CH 003"));
}

TEST_P(ChannelConversion, BandwidthCodesReadBackAfterTheDownloadsCleanup)
{
    // Code 0 shows as "25 KHz" and code 1 as "12.5 KHz", and cleanup rewrites the first as "25.0
    // KHz"; any other code shows as "? (code N)", survives cleanup and uploads back as the same
    // code.
    struct Case {
        quint8 code;
        const char *shown;
        const char *cleaned;
        quint8 uploaded;
    } cases[] = {
        {0, "25 KHz", "25.0 KHz", 0},
        {1, "12.5 KHz", "12.5 KHz", 1},
        // A code the program does not know stays itself: never 12.5 unseen.
        {7, "? (code 7)", "? (code 7)", 7},
        {255, "? (code 255)", "? (code 255)", 255},
    };
    for (const Case &c : cases) {
        ChannelGridModel grid;
        ChannelRecords freqs{};
        freqs[0] = Record(461025000, 462025000, c.code);
        ChannelsToGrid(grid, freqs, 1);
        EXPECT_EQ(grid.Cell(1, kBw), QString::fromUtf8(c.shown)) << int(c.code);
        CleanupGrid(grid);
        EXPECT_EQ(grid.Cell(1, kBw), QString::fromUtf8(c.cleaned)) << int(c.code);
        EXPECT_EQ(grid.Cell(1, kTx), L("461.025,000"));
        EXPECT_EQ(grid.Cell(1, kRx), L("462.025,000"));

        // Reading back after cleanup checks that the tidied texts are still parsed to the
        // downloaded record.
        const GridChannels back = ChannelTableOfGrid(grid, CurrentNumberFormat());
        ASSERT_TRUE(back.errors.isEmpty());
        ASSERT_EQ(back.table.count, 1);
        EXPECT_TRUE(SameRecord(back.table.records[0], Record(461025000, 462025000, c.uploaded))) << int(c.code);
    }
}

TEST_P(ChannelConversion, CountsAreCutToTheTable)
{
    // Record i has TX 450 MHz plus i × 12.5 kHz; record 199 is 450000000 + 199 × 12500 = 452487500
    // Hz, shown in row 200 as "452.487,500".
    ChannelRecords freqs{};
    for (int i = 0; i < kChannelCount; ++i)
        freqs[i] = Record(450000000 + quint64(i) * 12500, 450000000, 1);
    ChannelGridModel grid;
    // A count of 250 is cut to the grid's 200 rows instead of reading past the table.
    ChannelsToGrid(grid, freqs, 250);
    EXPECT_EQ(grid.Cell(200, kTx), L("452.487,500"));

    // A count of 0, and below a negative count, empties the rows.
    ChannelsToGrid(grid, freqs, 0);
    EXPECT_EQ(grid.RowTexts(1), ChannelRowTexts());
    FillRow(grid, 1, QStringLiteral("x"), QStringLiteral("x"));
    ChannelsToGrid(grid, freqs, -5);
    EXPECT_EQ(grid.RowTexts(1), ChannelRowTexts());
}

TEST_P(ChannelConversion, FrequenciesBeyondTheSignedRangeShowAsPositive)
{
    ChannelRecords freqs{};
    // TX is 2^63 Hz and RX is 2^64 − 1 Hz; read as signed 64-bit numbers both would be negative.
    freqs[0] = Record(quint64(1) << 63, ~quint64(0), 1);
    ChannelGridModel grid;
    ChannelsToGrid(grid, freqs, 1);
    EXPECT_FALSE(grid.Cell(1, kTx).contains(QLatin1Char('-')));
    // 2^63 Hz divided by 10^6 gives 9223372036854.775808 MHz, so the text parses back to the
    // unsigned value.
    EXPECT_DOUBLE_EQ(FrequencyTextToMHz(grid.Cell(1, kTx)), 9223372036854.775808);
    EXPECT_DOUBLE_EQ(FrequencyTextToMHz(grid.Cell(1, kRx)), 18446744073709.551615);
}

TEST_P(ChannelConversion, EveryTextIsReadWhollyOrNamedAsAnError)
{
    // taken tells whether row 4 counts as a channel, making the count 4; refused is the text the
    // one error must quote.
    struct Case {
        const char *tx;
        const char *rx;
        const char *bandwidth;
        bool taken;
        quint64 txHz;
        quint64 rxHz;
        quint8 bw;
        const char *refused; // the text an error names; null when none
    } cases[] = {
        {"0", "", "", false, 0, 0, 0, nullptr},
        {"000", "000", "25 KHz", false, 0, 0, 0, nullptr},
        {"", "", "25 KHz", false, 0, 0, 0, nullptr},
        {"0.0", "", "", false, 0, 0, 0, nullptr},
        {"", "461.025", "2", true, 0, 461025000, 0, nullptr},
        {" 461.025,000 ", "462.5", "25.0 KHz", true, 461025000, 462500000, 0, nullptr},
        {"1,000", "", "x", true, 1000000000, 0, 1, nullptr},
        // Hz are rounded half to even.
        {"461.0250005", "461.0250015", "", true, 461025000, 461025002, 1, nullptr},
        {"461.0250004", "461.0250006", "", true, 461025000, 461025001, 1, nullptr},
        {"0.0000025", "0.0000035", "", true, 2, 4, 1, nullptr},
        // The 32-bit wire field's last Hz goes; the next would arrive wrapped.
        {"4294.967295", "", "", true, 4294967295ULL, 0, 1, nullptr},
        {"4294.967296", "461", "", false, 0, 0, 0, "4294.967296"},
        {"5,000", "461", "", false, 0, 0, 0, "5,000"},
        {"461.025", "abc1", " 2", false, 0, 0, 0, "abc1"},
        {"abc", "", "", false, 0, 0, 0, "abc"},
        {"NaN", "", "", false, 0, 0, 0, "NaN"},
        {"inf", "", "", false, 0, 0, 0, "inf"},
        {"1e309", "", "", false, 0, 0, 0, "1e309"},
        {"-461", "461", "", false, 0, 0, 0, "-461"},
        {"461.025 MHz", "", "", false, 0, 0, 0, "461.025 MHz"},
        {"999999999999999999", "", "", false, 0, 0, 0, "999999999999999999"},
    };
    // A row whose frequencies are only zeros or blanks is no channel. Bandwidth "2" and "25.0 KHz"
    // read as code 0, while "x" and a blank read as code 1. Halves go to the even Hz: 461025000.5
    // Hz gives 461025000 and 461025001.5 Hz gives 461025002; 2.5 Hz gives 2 and 3.5 Hz gives 4.
    // 4294.967295 MHz is 2^32 − 1 Hz, the wire's largest, so 4294.967296 and "5,000" (5000 MHz)
    // are refused.
    for (const Case &c : cases) {
        ChannelGridModel grid;
        FillRow(grid, 4, L(c.tx), L(c.rx), QString::fromUtf8(c.bandwidth));
        const GridChannels read = ChannelTableOfGrid(grid, CurrentNumberFormat());
        if (c.refused) {
            ASSERT_EQ(read.errors.size(), 1) << c.tx << " / " << c.rx;
            // The error names the channel by its label: row 4 is CH 003.
            EXPECT_TRUE(read.errors[0].contains(QStringLiteral("CH 003"))) << read.errors[0].toStdString();
            // The refused text is quoted as typed, so the user can find it in the row.
            EXPECT_TRUE(read.errors[0].contains(QLatin1Char('"') + L(c.refused) + QLatin1Char('"')))
                << read.errors[0].toStdString();
            continue;
        }
        EXPECT_TRUE(read.errors.isEmpty()) << c.tx << " / " << c.rx;
        EXPECT_EQ(read.table.count, c.taken ? 4 : 0) << c.tx << " / " << c.rx;
        if (c.taken) {
            // Row 4 is record index 3.
            const ChannelRecord &r = read.table.records[3];
            EXPECT_TRUE(SameRecord(r, Record(c.txHz, c.rxHz, c.bw)))
                << c.tx << " / " << c.rx << ": " << r.txHz << ' ' << r.rxHz << ' ' << int(r.bandwidth);
        }
    }
}

TEST_P(ChannelConversion, ARowInsideTheCountWithoutAChannelIsAnEmptyRecord)
{
    ChannelGridModel grid;
    for (int row = 1; row <= 10; ++row) {
        if (row != 5)
            FillRow(grid, row, L("461.025"), L("461.025"), QStringLiteral("12.5 KHz"));
    }
    // Row 5 holds only "0" and a bandwidth, so it is no channel; being inside the count set by row
    // 10, it reads back as a default record.
    FillRow(grid, 5, L("0"), QString(), QStringLiteral("25 KHz"));
    const GridChannels read = ChannelTableOfGrid(grid, CurrentNumberFormat());
    EXPECT_EQ(read.table.count, 10);
    for (int i = 0; i < 10; ++i) {
        const ChannelRecord expected = i == 4 ? ChannelRecord() : Record(461025000, 461025000, 1);
        EXPECT_TRUE(SameRecord(read.table.records[i], expected)) << i;
    }
}

TEST_P(ChannelConversion, RowTwoHundredIsChannelOneHundredNinetyNine)
{
    ChannelGridModel grid;
    // Only row 200 is filled, so the count is 200; the blank TX reads as 0 Hz and the blank
    // bandwidth as code 1.
    FillRow(grid, 200, QString(), L("461.5"));
    const GridChannels read = ChannelTableOfGrid(grid, CurrentNumberFormat());
    EXPECT_EQ(read.table.count, 200);
    EXPECT_TRUE(SameRecord(read.table.records[199], Record(0, 461500000, 1)));
}

TEST_P(ChannelConversion, AnEmptySlotShowsAsABlankRowAndGoesBackAsOne)
{
    ChannelRecords freqs{};
    freqs[0] = Record(461025000, 461025000, 1);
    // A slot with both frequencies 0 is empty whatever its bandwidth byte; both empty slots blank
    // their rows, overwriting "old" in row 2.
    freqs[1] = Record(0, 0, 0);
    freqs[2] = Record(0, 0, 1); // whatever its bandwidth byte
    freqs[3] = Record(462025000, 462025000, 0);
    ChannelGridModel grid;
    FillRow(grid, 2, QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"));
    ChannelsToGrid(grid, freqs, 4);
    EXPECT_EQ(grid.RowTexts(2), ChannelRowTexts());
    EXPECT_EQ(grid.RowTexts(3), ChannelRowTexts());
    CleanupGrid(grid);

    const GridChannels back = ChannelTableOfGrid(grid, CurrentNumberFormat());
    ASSERT_TRUE(back.errors.isEmpty());
    // The count stays 4 because row 4 is filled, and the blank rows inside it read back as default
    // records.
    EXPECT_EQ(back.table.count, 4);
    EXPECT_TRUE(SameRecord(back.table.records[1], ChannelRecord()));
    EXPECT_TRUE(SameRecord(back.table.records[2], ChannelRecord()));
}

// Once the radio's range is known, a frequency outside it is refused naming
// that range, never the wire's 0 to 4294.967295 MHz.
TEST_P(ChannelConversion, WithTheRadiosRangeFrequenciesOutsideItAreRefusedNamingIt)
{
    // The range is parsed from its display text; a failed parse would leave every case below
    // unchecked, hence ASSERT.
    const std::optional<FrequencyRange> range = FrequencyRange::Parse(QStringLiteral("410.000 to 470.000 MHz"));
    ASSERT_TRUE(range.has_value());
    const QString allowed = QStringLiteral("a number of MHz within the radio's range, 410.000 to 470.000 MHz.");
    struct Case {
        const char *tx;
        const char *rx;
        // errors is how many messages the row must produce: both bounds, 410 and 470, are
        // accepted, 409.999999 and 470.000001 each give one, and "1,000" (1000 MHz), "5,000" and
        // unreadable "abc" are all refused with the range message.
        int errors;
    } cases[] = {
        {"410", "470", 0},
        {"461.025", "", 0}, // an empty cell is no frequency
        {"1,000", "461", 1},
        {"409.999999", "470.000001", 2},
        {"5,000", "461", 1},
        {"abc", "461", 1},
    };
    for (const Case &c : cases) {
        ChannelGridModel grid;
        FillRow(grid, 4, L(c.tx), L(c.rx), QStringLiteral("12.5 KHz"));
        const GridChannels read = ChannelTableOfGrid(grid, CurrentNumberFormat(), &*range);
        ASSERT_EQ(read.errors.size(), c.errors) << c.tx << " / " << c.rx;
        for (const QString &error : read.errors) {
            // Every message starts with the channel label and ends with the allowed range,
            // whatever the cause.
            EXPECT_TRUE(error.startsWith(QStringLiteral("Channel CH 003 "))) << error.toStdString();
            EXPECT_TRUE(error.endsWith(allowed)) << error.toStdString();
        }
    }
}

INSTANTIATE_SEPARATOR_TESTS(ChannelConversion);
