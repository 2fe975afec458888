#include "files/FieldText.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
struct FieldCase {
    const char *text;
    const char *separators;
    const char *field;
    const char *rest;
};

std::ostream &operator<<(std::ostream &os, const FieldCase &c)
{
    return os << '[' << c.text << "] with [" << c.separators << ']';
}

class NextFieldCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NextFieldCases, TakesTheFieldOffTheFront)
{
    const FieldCase &c = GetParam();
    QString text = QString::fromUtf8(c.text);
    const QString field = NextField(text, QString::fromUtf8(c.separators));
    EXPECT_EQ(field, QString::fromUtf8(c.field));
    EXPECT_EQ(text, QString::fromUtf8(c.rest));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NextFieldCases,
    ::testing::Values(
        // The first separator of the list that occurs wins, not the leftmost one.
        FieldCase{"1, 461.0", " ,\t", "1,", "461.0"},
        FieldCase{"1,461.0 x", " ,\t", "1,461.0", "x"},
        FieldCase{"1,461.0", " ,\t", "1", "461.0"},
        FieldCase{"\tx\ty", " ,\t", "x", "y"},
        // Trimmed first; an empty list means blank, semicolon, comma, tab.
        FieldCase{"  a;b  ", "", "a", "b"},
        FieldCase{"a,b;c", "", "a,b", "c"},
        FieldCase{"   ", " ", "", ""},
        FieldCase{"", " ", "", ""},
        // A separator at the front gives an empty field and goes.
        FieldCase{",x", " ,\t", "", "x"},
        FieldCase{"abc", " ,\t", "abc", ""},
        // The rest is not trimmed until the next call.
        FieldCase{"MODE = 1", "=", "MODE ", " 1"},
        FieldCase{"=1", "=", "", "1"},
        // Double quotes: content kept in quotes, closing quote and the next
        // character removed.
        FieldCase{"\"a b\",c", " ,", "\"a b\"", "c"},
        FieldCase{"\"a b\"xc", " ,", "\"a b\"", "c"},
        FieldCase{"\"\",c", ",", "\"\"", "c"},
        FieldCase{"\"abc", ",", "abc", ""},
        // Single quotes: an empty pair gives an empty field and removes only
        // the closing quote; content comes back in double quotes.
        FieldCase{"'a b' c", " ", "\"a b\"", "c"},
        FieldCase{"'',c", ",", "", ",c"},
        FieldCase{"'abc", " ", "abc", ""}));

TEST(NextField, WalksThroughAChannelLine)
{
    QString text = QStringLiteral("10,  462.5,462.5\t25");
    QStringList fields;
    while (!text.isEmpty())
        fields << NextField(text, QStringLiteral(" ,\t"));
    EXPECT_EQ(fields, (QStringList{QStringLiteral("10,"), QStringLiteral("462.5"), QStringLiteral("462.5"), QStringLiteral("25")}));
}

struct ReplaceCase {
    const char *text;
    const char *find;
    const char *replacement;
    const char *result;
};

class ReplaceAllCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllCases, ReplacesUntilNoneIsLeft)
{
    const ReplaceCase &c = GetParam();
    EXPECT_EQ(ReplaceAll(QString::fromUtf8(c.text), QString::fromUtf8(c.find), QString::fromUtf8(c.replacement)),
              QString::fromUtf8(c.result))
        << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceAllCases,
                         ::testing::Values(ReplaceCase{"SN,A1234", "SN,", "SN=", "SN=A1234"},
                                           ReplaceCase{"SN,SN,x", "SN,", "SN=", "SN=SN=x"},
                                           ReplaceCase{"1,234,567", ",", "", "1234567"},
                                           // A replacement can make a new occurrence, which goes too.
                                           ReplaceCase{"aabb", "ab", "a", "aa"},
                                           ReplaceCase{"abab", "ab", "", ""},
                                           // These would never end: left alone.
                                           ReplaceCase{"x,y", ",", ",,", "x,y"},
                                           ReplaceCase{"abc", "", "x", "abc"},
                                           ReplaceCase{"none", "SN,", "SN=", "none"}));

TEST(UpperCaseAscii, ChangesOnlyTheLettersAToZ)
{
    EXPECT_EQ(UpperCaseAscii(QStringLiteral("wx1abc mode")), QStringLiteral("WX1ABC MODE"));
    EXPECT_EQ(UpperCaseAscii(QString::fromUtf8("straße é")), QString::fromUtf8("STRAßE é"));
}
} // namespace
