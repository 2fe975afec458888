/*
 * Checks that LocalDateTimeText shows one fixed moment as the locale's short date with a
 * four-digit year, then its long time with no zone, and that common locales give text that fits in
 * Latin-1 with no question marks.
 */
#include "files/LocalDateTime.h"

#include <gtest/gtest.h>

namespace {
const QDateTime kMoment(QDate(2021, 12, 8), QTime(15, 45, 12));

TEST(LocalDateTimeText, UsesTheShortDateWithFullYearAndTheLongTimeWithoutZone)
{
    EXPECT_EQ(LocalDateTimeText(kMoment, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("12/8/2021 3:45:12 PM"));
    EXPECT_EQ(LocalDateTimeText(kMoment, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("08.12.2021 15:45:12"));
}

TEST(LocalDateTimeText, HoldsOnlyOneByteCharactersForCommonLocales)
{
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale::c()}) {
        const QString text = LocalDateTimeText(kMoment, locale);
        // Converting to Latin-1 and back changes any character outside it, so equality shows every
        // character fits in one byte.
        EXPECT_EQ(QString::fromLatin1(text.toLatin1()), text) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('?')));
    }
}
} // namespace
