/*
 * Checks small text helpers: FirstChar's blank for empty text, KeepOnlyChars filtering by a
 * character set, the ON/OFF, Y/N and OK/FAIL words, zero padding to a minimum width, and trimming
 * of blanks and control characters at both ends.
 */
#include "util/TextHelpers.h"

#include <gtest/gtest.h>

// A leading blank is returned as it is and is not skipped, so " 2" gives a blank just as empty
// text does.
TEST(FirstChar, EmptyTextGivesBlankAndLeadingBlankIsKept)
{
    EXPECT_EQ(FirstChar(QString()), QLatin1Char(' '));
    EXPECT_EQ(FirstChar(QStringLiteral(" 2")), QLatin1Char(' '));
    EXPECT_EQ(FirstChar(QStringLiteral("25 KHz")), QLatin1Char('2'));
}

// Characters are kept in their original order. "0" against a set without 0 gives empty text,
// "462.500,000" loses its zeros and comma, and "08.12.2021" loses its dots because the set has
// none.
TEST(KeepOnlyChars, Cases)
{
    struct Case {
        const char *text;
        const char *set;
        const char *expected;
    } cases[] = {
        {"12.5 KHz", ".0123456789", "12.5"},
        {"462.500,000", "123456789.", "462.5"},
        {"0", "123456789.", ""},
        {"COM 17", "0123456789", "17"},
        // Letters match in either case and keep the case they had.
        {"12-8-2021_3_45_12_pm", "01123456789AMP_-", "12-8-2021_3_45_12_pm"},
        {"08.12.2021_15_45_12", "01123456789AMP_-", "08122021_15_45_12"},
        {"Ab,cD", "abcd", "AbcD"},
        {"", "0123456789", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KeepOnlyChars(QString::fromUtf8(c.text), QString::fromUtf8(c.set)), QString::fromUtf8(c.expected))
            << c.text << " / " << c.set;
    }
}

TEST(BoolTexts, AllThreeForms)
{
    EXPECT_EQ(BoolToOnOff(true), QStringLiteral("ON"));
    EXPECT_EQ(BoolToOnOff(false), QStringLiteral("OFF"));
    EXPECT_EQ(BoolToYN(true), QStringLiteral("Y"));
    EXPECT_EQ(BoolToYN(false), QStringLiteral("N"));
    EXPECT_EQ(BoolToOkFail(true), QStringLiteral("OK"));
    EXPECT_EQ(BoolToOkFail(false), QStringLiteral("FAIL"));
}

// Width is a minimum: longer numbers are never cut. The minus of -5 counts toward the width, and
// the padding goes in front of it to give "0-5". 5000000000 checks values beyond 32 bits.
TEST(IntToZeroPadded, Cases)
{
    struct Case {
        qint64 value;
        int width;
        const char *expected;
    } cases[] = {
        {7, 3, "007"},     {1234, 3, "1234"}, {123, 3, "123"}, {-5, 3, "0-5"},
        {0, 0, "0"},       {42, 1, "42"},     {199, 3, "199"}, {5000000000LL, 12, "005000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IntToZeroPadded(c.value, c.width), QString::fromUtf8(c.expected)) << c.value << "," << c.width;
}

// Tabs, CR and LF go along with spaces at both ends, inner spaces stay, and text that is all
// blanks becomes empty.
TEST(TrimBlanks, RemovesControlCharactersAndBlanksAtBothEnds)
{
    EXPECT_EQ(TrimBlanks(QStringLiteral("\t 15 \r\n")), QStringLiteral("15"));
    EXPECT_EQ(TrimBlanks(QStringLiteral(" a b ")), QStringLiteral("a b"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(TrimBlanks(QString()), QString());
}
