/*
 * Tests the grid's block clipboard: copying a rectangle of cells to text with tabs between cells
 * and CRLF after each row, pasting such text back at a target cell, refusing a paste that would
 * overflow the table, and clearing a block. CopyCellBlock rewrites frequency and bandwidth cells
 * as plain numbers in the NumberFormat it is given, and PasteCellText splits text by tabs, line
 * ends and, depending on the decimal mark, commas. PasteCellText returns an empty string on
 * success and a message otherwise. Each test builds a fresh ChannelGridModel, so nothing carries
 * over between cases.
 */
#include "GridTestSupport.h"
#include "channels/CellBlock.h"

#include <gtest/gtest.h>

TEST(CellBlockTest, CopyGivesTabsAndCrLfAndPasteBringsItBack)
{
    ChannelGridModel grid;
    // The shown "461.025,000" copies as "461.025": the comma grouping the kHz digits goes, along
    // with trailing zeros, and "12.5 KHz" loses its unit.
    FillRow(grid, 5, QStringLiteral("461.025,000"), QStringLiteral("461.025,000"), QStringLiteral("12.5 KHz"));
    // An empty RX cell still yields its field, as two tabs in a row, so each copied line keeps
    // three cells.
    FillRow(grid, 6, QStringLiteral("462.5"), QString(), QStringLiteral("25 KHz"));
    // CellBlock is first row, first column, last row, last column, all inclusive: here rows 5 to
    // 6, columns 1 (TX) to 3 (bandwidth).
    const QString text = CopyCellBlock(grid, CellBlock{5, 1, 6, 3}, NumberFormat{});
    EXPECT_EQ(text, QStringLiteral("461.025\t461.025\t12.5\r\n462.5\t\t25\r\n"));

    // Pasted back, the cells read as the same channels.
    ChannelGridModel other;
    // Pasting at row 10, column 1 puts the first copied line in row 10 and the second in row 11.
    EXPECT_EQ(PasteCellText(other, 10, 1, text, QLatin1Char('.')), QString());
    EXPECT_EQ(other.RowTexts(10), (ChannelRowTexts{QStringLiteral("461.025"), QStringLiteral("461.025"),
                                                   QStringLiteral("12.5")}));
    EXPECT_EQ(other.RowTexts(11), (ChannelRowTexts{QStringLiteral("462.5"), QString(), QStringLiteral("25")}));
    // The closing CRLF ends row 11 and does not start a third pasted row, so row 12 stays
    // untouched.
    EXPECT_EQ(other.RowTexts(12), ChannelRowTexts());
}

TEST(CellBlockTest, CopiedCellsArePlainNumbersInTheUsersDecimalMark)
{
    // Each case puts one cell in row 1 at the given column and copies that cell alone; the first
    // NumberFormat field is the decimal mark and the second the grouping mark, so {',', '.'} turns
    // "461,025.000" into "461,025" and "12.5 KHz" into "12,5".
    struct Case {
        const char *cell;
        int column;
        NumberFormat format;
        const char *copied;
    } cases[] = {
        {"461.025,000", 1, {}, "461.025"},
        {"461.025", 2, {}, "461.025"},
        {"450.000,000", 1, {}, "450"},
        {"0.000,001", 1, {}, "0.000001"},
        {"461,025.000", 1, {QLatin1Char(','), QLatin1Char('.')}, "461,025"},
        {"12.5 KHz", 3, {}, "12.5"},
        {"12.5 KHz?", 3, {}, "12.5"},
        {"25.0 KHz", 3, {}, "25"},
        {"x", 3, {}, "12.5"},
        {"12.5 KHz", 3, {QLatin1Char(','), QLatin1Char('.')}, "12,5"},
        // Not a number of MHz: the text as it stands.
        {"462.5x", 1, {}, "462.5x"},
        {"", 1, {}, ""},
        {"  ", 3, {}, "  "},
    };
    // Beyond the format cases: "450.000,000" loses its zeros and its point, giving "450";
    // "0.000,001" keeps every needed digit; a bandwidth text that cannot be read, such as "x",
    // copies as 12.5; blank or non-numeric frequency text is copied unchanged.
    for (const Case &c : cases) {
        ChannelGridModel grid;
        grid.SetCell(1, c.column, QString::fromLatin1(c.cell));
        EXPECT_EQ(CopyCellBlock(grid, CellBlock{1, c.column, 1, c.column}, c.format),
                  QString::fromLatin1(c.copied) + QStringLiteral("\r\n"))
            << c.cell;
    }
}

TEST(CellBlockTest, PartialBlocksCopyAndPasteWhereTheyStart)
{
    ChannelGridModel grid;
    FillRow(grid, 1, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    FillRow(grid, 2, QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"));
    // "c" and "f" are no bandwidths, so they copy as 12.5 just as "x" did above; the block starts
    // at column 2, so TX is left out.
    EXPECT_EQ(CopyCellBlock(grid, CellBlock{1, 2, 2, 3}, NumberFormat{}), QStringLiteral("b\t12.5\r\ne\t12.5\r\n"));
    // One line of two fields pasted at column 1 replaces TX and RX of row 1 only; row 1's
    // bandwidth "c" and all of row 2 stay.
    EXPECT_EQ(PasteCellText(grid, 1, 1, QStringLiteral("x\ty"), QLatin1Char('.')), QString());
    EXPECT_EQ(grid.RowTexts(1), (ChannelRowTexts{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("c")}));
    EXPECT_EQ(grid.RowTexts(2).tx, QStringLiteral("d"));
}

// rows holds the expected RowTexts from row 1 downwards, and decimalSeparator is the user's mark,
// which decides whether a comma splits fields or belongs to a number.
struct PasteCase {
    const char *name;
    QString text;
    QChar decimalSeparator;
    std::vector<ChannelRowTexts> rows; // from row 1, column 1
};

class PasteFormatTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteFormatTest, CellsLandAsTyped)
{
    ChannelGridModel grid;
    // ASSERT, not EXPECT: after a refused paste the row checks below would only add noise.
    ASSERT_EQ(PasteCellText(grid, 1, 1, GetParam().text, GetParam().decimalSeparator), QString());
    for (size_t i = 0; i < GetParam().rows.size(); ++i)
        EXPECT_EQ(grid.RowTexts(int(i) + 1), GetParam().rows[i]) << "row " << i + 1;
}

// Commas splits fields on commas under a '.' mark; DecimalComma keeps each comma inside its
// number; TabsWin trims the spaces around a field, drops its enclosing quotes and still splits on
// the tab under a ',' mark; LoneCr treats each bare CR as a line end.
INSTANTIATE_TEST_SUITE_P(
    Formats, PasteFormatTest,
    ::testing::Values(
        PasteCase{"Commas", QStringLiteral("461.025,462.025,12.5\n450,455,25"), QLatin1Char('.'),
                  {{QStringLiteral("461.025"), QStringLiteral("462.025"), QStringLiteral("12.5")},
                   {QStringLiteral("450"), QStringLiteral("455"), QStringLiteral("25")}}},
        // With "," as decimal mark a comma belongs to the number.
        PasteCase{"DecimalComma", QStringLiteral("461,025\n450,5\n"), QLatin1Char(','),
                  {{QStringLiteral("461,025"), QString(), QString()}, {QStringLiteral("450,5"), QString(), QString()}}},
        PasteCase{"TabsWin", QStringLiteral(" 461.025 \t\"462.5\"\r\n"), QLatin1Char(','),
                  {{QStringLiteral("461.025"), QStringLiteral("462.5"), QString()}}},
        PasteCase{"LoneCr", QStringLiteral("1\r2\r"), QLatin1Char('.'),
                  {{QStringLiteral("1"), QString(), QString()}, {QStringLiteral("2"), QString(), QString()}}}),
    [](const ::testing::TestParamInfo<PasteCase> &info) { return std::string(info.param.name); });

TEST(CellBlockTest, APastePastTheTableIsRefusedWhole)
{
    ChannelGridModel grid;
    // Row 199 is filled so that any partial write by a refused paste would show in the snapshot.
    FillRow(grid, 199, QStringLiteral("keep"), QStringLiteral("keep"), QStringLiteral("keep"));
    const auto before = ChannelRows(grid);

    // Three lines from row 199 would need rows 199 to 201, but the grid ends at row 200; the
    // message names CH 198, the label of row 199.
    const QString downwards = PasteCellText(grid, 199, 1, QStringLiteral("1\n2\n3"), QLatin1Char('.'));
    EXPECT_TRUE(downwards.contains(QStringLiteral("past the last channel"))) << downwards.toStdString();
    EXPECT_TRUE(downwards.contains(QStringLiteral("CH 198"))) << downwards.toStdString();
    // Three fields from column 2 would reach column 4, one past Bandwidth, so the message names
    // that column.
    const QString sideways = PasteCellText(grid, 1, 2, QStringLiteral("1\t2\t3"), QLatin1Char('.'));
    EXPECT_TRUE(sideways.contains(QStringLiteral("Bandwidth"))) << sideways.toStdString();
    // Empty text is refused with a message too, not accepted as a no-op.
    EXPECT_FALSE(PasteCellText(grid, 1, 1, QString(), QLatin1Char('.')).isEmpty());
    // The three refused pastes left every row as it was: refusal happens before any cell is
    // written.
    EXPECT_EQ(ChannelRows(grid), before);

    // Exactly to the corner fits.
    EXPECT_EQ(PasteCellText(grid, 199, 2, QStringLiteral("1\t2\n3\t4\n"), QLatin1Char('.')), QString());
    // Two by two from row 199, column 2 ends at row 200, column 3, the last cell, so it fits
    // exactly.
    EXPECT_EQ(grid.Cell(200, 3), QStringLiteral("4"));
}

TEST(CellBlockTest, ClearEmptiesTheBlockOnly)
{
    ChannelGridModel grid;
    FillRow(grid, 1, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    FillRow(grid, 2, QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"));
    // The block is column 2 alone on rows 1 and 2, so only the RX cells are emptied.
    ClearCellBlock(grid, CellBlock{1, 2, 2, 2});
    EXPECT_EQ(grid.RowTexts(1), (ChannelRowTexts{QStringLiteral("a"), QString(), QStringLiteral("c")}));
    EXPECT_EQ(grid.RowTexts(2), (ChannelRowTexts{QStringLiteral("d"), QString(), QStringLiteral("f")}));
}
