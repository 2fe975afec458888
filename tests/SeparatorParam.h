#pragma once

#include "util/NumberFormat.h"

#include <QString>
#include <gtest/gtest.h>

#include <ostream>

// Runs number cases under an English-style and a German-style number format.
// Cases are written the English way ("." decimal, "," group) and translated
// with L() into the format under test.
struct Separators {
    char ds;
    char ts;
};

inline std::ostream &operator<<(std::ostream &os, const Separators &s)
{
    return os << "DS'" << s.ds << "'TS'" << s.ts << "'";
}

class SeparatorTest : public ::testing::TestWithParam<Separators> {
protected:
    void SetUp() override { SetNumberFormat(QLatin1Char(GetParam().ds), QLatin1Char(GetParam().ts)); }
    void TearDown() override { SetNumberFormat(QLatin1Char('.'), QLatin1Char(',')); }

    // "1,234.5" in the format under test.
    static QString L(const char *english)
    {
        QString out = QString::fromUtf8(english);
        for (QChar &c : out) {
            if (c == QLatin1Char('.'))
                c = QLatin1Char(GetParam().ds);
            else if (c == QLatin1Char(','))
                c = QLatin1Char(GetParam().ts);
        }
        return out;
    }
};

#define INSTANTIATE_SEPARATOR_TESTS(fixture)                                                                 \
    INSTANTIATE_TEST_SUITE_P(BothFormats, fixture,                                                           \
                             ::testing::Values(Separators{'.', ','}, Separators{',', '.'}),                  \
                             [](const ::testing::TestParamInfo<Separators> &info) {                          \
                                 return info.param.ds == '.' ? std::string("PointDecimal")                   \
                                                             : std::string("CommaDecimal");                  \
                             })
