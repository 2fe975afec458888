/*
 * Builds a date and time text from the locale's own formats, widened to a four-digit year and
 * stripped of the time zone.
 */
#include "files/LocalDateTime.h"

#include <QRegularExpression>

QString LocalDateTimeText(const QDateTime &moment, const QLocale &locale)
{
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // For example "M/d/yy" becomes "M/d/yyyy". A format that already holds "yyyy" is left as it
    // is.
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Drops the zone letters together with the blanks before them; trimmed() then removes any
    // blank left at either end.
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    QString text = locale.toString(moment.date(), dateFormat) + QLatin1Char(' ')
                   + locale.toString(moment.time(), timeFormat.trimmed());
    for (QChar &c : text) {
        if (c.isSpace())
            c = QLatin1Char(' ');
    }
    return text;
}
