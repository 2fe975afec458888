/*
 * Runs TextToFloatStrict over accepted and refused texts for each parameter of SeparatorTest.
 * Accepted text must give its number, and refused text must raise VexrError quoting the text with
 * its group separators removed.
 */
#include "files/StrictFloat.h"
#include "util/Error.h"

#include "SeparatorParam.h"

namespace {
class TextToFloatStrictTest : public SeparatorTest {};

TEST_P(TextToFloatStrictTest, ReadsWholeNumbersWithoutGroupSeparators)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"1", 1},          {"1,", 1},       {"461.025", 461.025}, {"1,234.5", 1234.5}, {" 7 ", 7},
        {"-2.5", -2.5},    {"+3", 3},       {"5.", 5},            {".5", 0.5},         {"1e3", 1000},
        {"199", 199},      {"1,,", 1},      {"2.5E-1", 0.25},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TextToFloatStrict(L(c.text)), c.value) << c.text;
}

TEST_P(TextToFloatStrictTest, RefusesAnythingElseNamingTheTextAsRead)
{
    const struct {
        const char *text;
        const char *named; // the text without group separators
    } cases[] = {
        {"", ""},         {"abc,", "abc"},   {",", ""},       {"1.2.3", "1.2.3"}, {"12 KHz", "12 KHz"},
        {"1e", "1e"},     {"-", "-"},        {".", "."},      {"1e999", "1e999"}, {"0x10", "0x10"},
        {"1 2", "1 2"},   {"--1", "--1"},
    };
    for (const auto &c : cases) {
        try {
            TextToFloatStrict(L(c.text));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const VexrError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid floating point value").arg(L(c.named)))
                << c.text;
        }
    }
}

INSTANTIATE_SEPARATOR_TESTS(TextToFloatStrictTest);
} // namespace
