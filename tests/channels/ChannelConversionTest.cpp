#include "GridTestSupport.h"
#include "SeparatorParam.h"
#include "channels/ChannelConversion.h"
#include "channels/ChannelTexts.h"
#include "channels/GridCleanup.h"
#include "util/Error.h"

#include <QSignalSpy>

namespace {
constexpr int kTx = ChannelGridModel::kTxColumn;
constexpr int kRx = ChannelGridModel::kRxColumn;
constexpr int kBw = ChannelGridModel::kBandwidthColumn;

tFreqRec Record(quint64 tx, quint64 rx, quint8 bw)
{
    tFreqRec record;
    record.TX = tx;
    record.RX = rx;
    record.BW = bw;
    return record;
}

bool SameRecord(const tFreqRec &a, const tFreqRec &b)
{
    return a.TX == b.TX && a.RX == b.RX && a.BW == b.BW;
}

// A table left over from an earlier download: every channel filled.
tAFreqRec StaleTable()
{
    tAFreqRec freqs;
    for (int i = 0; i < kChannelCount; ++i)
        freqs[i] = Record(400000000 + quint64(i), 401000000 + quint64(i), 7);
    return freqs;
}
} // namespace

class ChannelConversion : public SeparatorTest {};

TEST_P(ChannelConversion, ADownloadOfThreeChannelsEmptiesEveryRowBelowThem)
{
    ChannelGridModel grid;
    for (int row = 1; row <= 200; ++row)
        FillRow(grid, row, QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"));
    tAFreqRec freqs{};
    for (int i = 0; i < 3; ++i)
        freqs[i] = Record(461025000, 461025000, 1);
    freqs[3] = Record(470000000, 470000000, 0); // beyond the count: not shown

    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    ChannelsToGrid(grid, freqs, 3);
    EXPECT_EQ(changed.count(), 1);

    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid.RowTexts(row), (ChannelRowTexts{L("461.025,000"), L("461.025,000"), QStringLiteral("12.5 KHz")}))
            << row;
    }
    for (int row = 4; row <= 200; ++row)
        EXPECT_EQ(grid.RowTexts(row), ChannelRowTexts()) << row;
    EXPECT_EQ(grid.Cell(4, 0), QStringLiteral(" CH 003"));
}

TEST_P(ChannelConversion, BandwidthCodesReadBackAfterTheDownloadsCleanup)
{
    struct Case {
        quint8 code;
        const char *shown;
        const char *cleaned;
        quint8 uploaded;
    } cases[] = {
        {0, "25 KHz", "25.0 KHz", 0},
        {1, "12.5 KHz", "12.5 KHz", 1},
        {7, "12.5 KHz?", "12.5 KHz", 1},
        {255, "12.5 KHz?", "12.5 KHz", 1},
    };
    for (const Case &c : cases) {
        ChannelGridModel grid;
        tAFreqRec freqs{};
        freqs[0] = Record(461025000, 462025000, c.code);
        ChannelsToGrid(grid, freqs, 1);
        EXPECT_EQ(grid.Cell(1, kBw), QString::fromUtf8(c.shown)) << int(c.code);
        CleanupGrid(grid);
        EXPECT_EQ(grid.Cell(1, kBw), QString::fromUtf8(c.cleaned)) << int(c.code);
        EXPECT_EQ(grid.Cell(1, kTx), L("461.025,000"));
        EXPECT_EQ(grid.Cell(1, kRx), L("462.025,000"));

        tAFreqRec back{};
        ASSERT_EQ(GridToChannels(grid, back), 1);
        EXPECT_TRUE(SameRecord(back[0], Record(461025000, 462025000, c.uploaded))) << int(c.code);
    }
}

TEST_P(ChannelConversion, CountsAreCutToTheTable)
{
    tAFreqRec freqs{};
    for (int i = 0; i < kChannelCount; ++i)
        freqs[i] = Record(450000000 + quint64(i) * 12500, 450000000, 1);
    ChannelGridModel grid;
    ChannelsToGrid(grid, freqs, 250);
    EXPECT_EQ(grid.Cell(200, kTx), L("452.487,500"));

    ChannelsToGrid(grid, freqs, 0);
    EXPECT_EQ(grid.RowTexts(1), ChannelRowTexts());
    FillRow(grid, 1, QStringLiteral("x"), QStringLiteral("x"));
    ChannelsToGrid(grid, freqs, -5);
    EXPECT_EQ(grid.RowTexts(1), ChannelRowTexts());
}

TEST_P(ChannelConversion, FrequenciesBeyondTheSignedRangeShowAsPositive)
{
    tAFreqRec freqs{};
    freqs[0] = Record(quint64(1) << 63, ~quint64(0), 1);
    ChannelGridModel grid;
    ChannelsToGrid(grid, freqs, 1);
    EXPECT_FALSE(grid.Cell(1, kTx).contains(QLatin1Char('-')));
    EXPECT_DOUBLE_EQ(FrequencyTextToMHz(grid.Cell(1, kTx)), 9223372036854.775808);
    EXPECT_DOUBLE_EQ(FrequencyTextToMHz(grid.Cell(1, kRx)), 18446744073709.551615);
}

TEST_P(ChannelConversion, RowsAreTakenWhenAFrequencyTextHoldsANonZeroDigitOrTheDecimalSeparator)
{
    struct Case {
        const char *tx;
        const char *rx;
        const char *bandwidth;
        bool taken;
        quint64 txHz;
        quint64 rxHz;
        quint8 bw;
    } cases[] = {
        {"0", "", "", false, 0, 0, 0},
        {"000", "000", "25 KHz", false, 0, 0, 0},
        {"", "", "25 KHz", false, 0, 0, 0},
        {"abc", "KHz", "", false, 0, 0, 0},
        {"0.0", "", "", true, 0, 0, 1},
        {"", "461.025", "2", true, 0, 461025000, 0},
        {" 461.025,000 ", "462.5", "25.0 KHz", true, 461025000, 462500000, 0},
        {"461.025", "abc1", " 2", true, 461025000, 0, 0},
        {"1,000", "", "x", true, 1000000000, 0, 1},
        // Hz are rounded half to even.
        {"461.0250005", "461.0250015", "", true, 461025000, 461025002, 1},
        {"461.0250004", "461.0250006", "", true, 461025000, 461025001, 1},
        {"0.0000025", "0.0000035", "", true, 2, 4, 1},
        {"-0.0000001", "", "", true, 0, 0, 1},
        {"9223372036854", "", "", true, 9223372036853999616ULL, 0, 1},
    };
    for (const Case &c : cases) {
        ChannelGridModel grid;
        FillRow(grid, 1, L(c.tx), L(c.rx), QString::fromUtf8(c.bandwidth));
        const tAFreqRec stale = StaleTable();
        tAFreqRec freqs = stale;
        EXPECT_EQ(GridToChannels(grid, freqs), c.taken ? 1 : 0) << c.tx << " / " << c.rx;
        const tFreqRec expected = c.taken ? Record(c.txHz, c.rxHz, c.bw) : stale[0];
        EXPECT_TRUE(SameRecord(freqs[0], expected))
            << c.tx << " / " << c.rx << ": " << freqs[0].TX << ' ' << freqs[0].RX << ' ' << int(freqs[0].BW);
    }
}

TEST_P(ChannelConversion, ARowInsideTheCountWithoutAChannelIsSentAsZeroNotAsAStaleRecord)
{
    ChannelGridModel grid;
    for (int row = 1; row <= 10; ++row) {
        if (row != 5)
            FillRow(grid, row, L("461.025"), L("461.025"), QStringLiteral("12.5 KHz"));
    }
    FillRow(grid, 5, L("0"), QString(), QStringLiteral("25 KHz"));
    const tAFreqRec stale = StaleTable();
    tAFreqRec freqs = stale;
    EXPECT_EQ(GridToChannels(grid, freqs), 10);
    for (int i = 0; i < 10; ++i) {
        const tFreqRec expected = i == 4 ? tFreqRec() : Record(461025000, 461025000, 1);
        EXPECT_TRUE(SameRecord(freqs[i], expected)) << i;
    }
    for (int i = 10; i < kChannelCount; ++i)
        EXPECT_TRUE(SameRecord(freqs[i], stale[i])) << i;
}

TEST_P(ChannelConversion, TheLastFilledRowSetsTheCount)
{
    ChannelGridModel grid;
    FillRow(grid, 200, QString(), L("0.0"));
    tAFreqRec freqs = StaleTable();
    EXPECT_EQ(GridToChannels(grid, freqs), 200);
    for (int i = 0; i < 199; ++i)
        EXPECT_TRUE(SameRecord(freqs[i], tFreqRec())) << i;
    EXPECT_TRUE(SameRecord(freqs[199], Record(0, 0, 1)));
}

TEST_P(ChannelConversion, AnUnsendableFrequencyStopsWithAnErrorNamingTheRowAndLeavesTheRecordsAlone)
{
    struct Case {
        int row;
        const char *tx;
        const char *rx;
        const char *named;
    } cases[] = {
        {5, "-461", "461", "TX frequency \"-461\""},
        {1, "461", "-0.5", "RX frequency \"-0.5\""},
        {200, "9223372036855", "", "TX frequency \"9223372036855\""},
        {3, "99,999,999,999,999", "461", "TX frequency \"99,999,999,999,999\""},
    };
    for (const Case &c : cases) {
        ChannelGridModel grid;
        FillRow(grid, 1, L("461.025"), L("461.025"));
        FillRow(grid, c.row, L(c.tx), L(c.rx));
        const tAFreqRec stale = StaleTable();
        tAFreqRec freqs = stale;
        try {
            GridToChannels(grid, freqs);
            ADD_FAILURE() << "no error for " << c.tx << " / " << c.rx;
        } catch (const VexrError &error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Range check error"))) << error.what();
            EXPECT_TRUE(error.Message().contains(QStringLiteral("CH %1").arg(c.row - 1, 3, 10, QLatin1Char('0'))))
                << error.what();
            EXPECT_TRUE(error.Message().contains(L(c.named))) << error.what();
        }
        for (int i = 0; i < kChannelCount; ++i)
            EXPECT_TRUE(SameRecord(freqs[i], stale[i])) << c.tx << " record " << i;
    }
}

INSTANTIATE_SEPARATOR_TESTS(ChannelConversion);
