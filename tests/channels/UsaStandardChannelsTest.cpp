/*
 * Checks that FillUsaStandardChannels replaces a fully filled grid in one dataChanged. Rows 1 to
 * 15 get the listed frequencies, each with equal Tx and Rx and 12.5 KHz, and rows 16 to 200 are
 * cleared. Reading the grid back with ChannelTableOfGrid must give fifteen records with the
 * frequencies in Hz.
 */
#include "GridTestSupport.h"
#include "SeparatorParam.h"
#include "channels/ChannelConversion.h"
#include "channels/UsaStandardChannels.h"

#include <QSignalSpy>

class UsaStandardChannels : public SeparatorTest {};

TEST_P(UsaStandardChannels, TheListReplacesAFullTable)
{
    const char *expected[] = {"461.025,000", "461.050,000", "461.100,000", "461.150,000", "462.125,000",
                              "462.375,000", "462.400,000", "464.500,000", "464.550,000", "464.600,000",
                              "464.625,000", "464.650,000", "464.700,000", "464.725,000", "464.750,000"};
    ChannelGridModel grid;
    // Every row is filled first so the test shows that rows past 15 are cleared rather than merely
    // left empty.
    for (int row = 1; row <= 200; ++row)
        FillRow(grid, row, L("450.5"), L("455.5"), QStringLiteral("25 KHz"));
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    FillUsaStandardChannels(grid);
    EXPECT_EQ(changed.count(), 1);

    for (int row = 1; row <= 15; ++row) {
        const QString mhz = L(expected[row - 1]);
        EXPECT_EQ(grid.RowTexts(row), (ChannelRowTexts{mhz, mhz, QStringLiteral("12.5 KHz")})) << row;
    }
    for (int row = 16; row <= 200; ++row)
        EXPECT_EQ(grid.RowTexts(row), ChannelRowTexts()) << row;

    const GridChannels read = ChannelTableOfGrid(grid, CurrentNumberFormat());
    ASSERT_EQ(read.table.count, 15);
    const ChannelRecords &freqs = read.table.records;
    EXPECT_EQ(freqs[0].txHz, 461025000u);
    EXPECT_EQ(freqs[14].rxHz, 464750000u);
    // A 12.5 KHz cell reads back as bandwidth code 1.
    EXPECT_EQ(freqs[14].bandwidth, 1);
}

INSTANTIATE_SEPARATOR_TESTS(UsaStandardChannels);
