/*
 * Checks the lenient readers TolerantInt and TolerantFloat, and the writers GroupDigits,
 * FloatToFixed, FloatToGrouped and IntToGrouped, against case tables. A failing case prints its
 * input text in quotes. The last test joins readers and writers: grouped text must read back to
 * the value that was written.
 */
#include "SeparatorParam.h"
#include "util/NumberText.h"

#include <limits>

// Every case is written with "." as decimal and "," as group separator and
// runs again with the two swapped.
class NumberText : public SeparatorTest {};

// Empty text is the only input that yields the default; blank or unreadable text yields 0. "15abc"
// yields 0 because a, b and c are hex digits, so they stay in the leading run and make it invalid.
// "15min" stops at the m, and "2147483648", one past the maximum, gives 0.
TEST_P(NumberText, TolerantInt)
{
    struct Case {
        const char *text;
        qint32 defaultValue;
        qint32 expected;
    } cases[] = {
        {"", 15, 15},
        {" ", 15, 0},
        {" 15 ", 1, 15},
        {"15 minutes", 1, 15},
        {"15min", 1, 15},
        {"1,500", 1, 1500},
        {"$1F", 1, 31},
        {"-$10", 1, -16},
        {"15abc", 1, 0},
        {"abc", 7, 0},
        {"-42", 1, -42},
        {"+7", 1, 7},
        {"-", 9, 0},
        {"$", 9, 0},
        {"12.5", 1, 12},
        {"1 500", 1, 1},
        {"2147483647", 1, std::numeric_limits<qint32>::max()},
        {"-2147483648", 1, std::numeric_limits<qint32>::min()},
        {"2147483648", 1, 0},
        {"99999999999999999999", 1, 0},
        {"\t200\r\n", 1, 200},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TolerantInt(L(c.text), c.defaultValue), c.expected) << '"' << c.text << '"';
}

// "1.2.3" and "+-5" fall back because the leading run keeps every separator and sign, and the
// strict parse then rejects them. ",5" reads as 5 because group separators are removed before
// parsing.
TEST_P(NumberText, TolerantFloat)
{
    // A default far from any case value, so a fallback can't pass for a parsed number.
    const double dflt = -999.0;
    struct Case {
        const char *text;
        double expected;
    } cases[] = {
        {"461.025,000", 461.025},
        {"12.5 KHz", 12.5},
        {"-461", -461},
        {"KHz", dflt},
        {"1.2.3", dflt},
        {",5", 5},
        {"", dflt},
        {"   ", dflt},
        {"-", dflt},
        {".", dflt},
        {"+5.", 5},
        {".5", 0.5},
        {"1,234.5", 1234.5},
        {"  462.5  ", 462.5},
        {"470.000,000 MHz", 470.0},
        {"+-5", dflt},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TolerantFloat(L(c.text), dflt), c.expected) << '"' << c.text << '"';
}

// Integer digits are grouped from the right and fraction digits from the left, so "1.1234" gives
// "1.123,4". Text holding any other character, such as a unit or a group separator, comes back
// only trimmed.
TEST_P(NumberText, GroupDigits)
{
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"12 KHz", "12 KHz"},
        {" 12 KHz ", "12 KHz"},
        {"-1234.5", "-1,234.5"},
        {"1234", "1,234"},
        {"1234567", "1,234,567"},
        {"123", "123"},
        {"461.025000", "461.025,000"},
        {"0.012500", "0.012,500"},
        {"1.5", "1.5"},
        {"1.1234", "1.123,4"},
        {"", ""},
        {"  1234  ", "1,234"},
        {"+1234", "+1,234"},
        {"1,234", "1,234"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GroupDigits(L(c.text)), L(c.expected)) << '"' << c.text << '"';
}

// Each row is written both ways; the grouped text is the fixed text with group separators added to
// both the integer and fraction digits.
TEST_P(NumberText, FixedAndGroupedWriters)
{
    struct Case {
        double value;
        int decimals;
        const char *fixed;
        const char *grouped;
    } cases[] = {
        {12.5, 1, "12.5", "12.5"},
        {25, 1, "25.0", "25.0"},
        {461025000, 0, "461025000", "461,025,000"},
        {461.025, 6, "461.025000", "461.025,000"},
        {1234.5, 6, "1234.500000", "1,234.500,000"},
        {0, 6, "0.000000", "0.000,000"},
        {-1.5, 2, "-1.50", "-1.50"},
        {470.0125, 6, "470.012500", "470.012,500"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FloatToFixed(c.value, c.decimals), L(c.fixed)) << c.value;
        EXPECT_EQ(FloatToGrouped(c.value, c.decimals), L(c.grouped)) << c.value;
    }
}

// The minus sign is set apart before grouping, so -1234 gives "-1,234" and not a separator after
// the sign.
TEST_P(NumberText, IntToGrouped)
{
    EXPECT_EQ(IntToGrouped(461025000), L("461,025,000"));
    EXPECT_EQ(IntToGrouped(-1234), L("-1,234"));
    EXPECT_EQ(IntToGrouped(115200), L("115,200"));
    EXPECT_EQ(IntToGrouped(999), L("999"));
    EXPECT_EQ(IntToGrouped(0), L("0"));
}

// Six decimals add trailing zeros, for example "406.100,000", which must read back as exactly
// 406.1 once the group separators are dropped.
TEST_P(NumberText, GroupedTextReadsBackToTheSameValue)
{
    for (double v : {461.025, 470.0125, 0.0, 1234.5, 406.1}) {
        EXPECT_DOUBLE_EQ(TolerantFloat(FloatToGrouped(v, 6), -1), v) << v;
    }
}

// Instantiates every TEST_P above for the separator settings of SeparatorTest.
INSTANTIATE_SEPARATOR_TESTS(NumberText);
