#include "util/NumberFormat.h"

#include <QLocale>

namespace {
NumberFormat g_format;
}

const NumberFormat &CurrentNumberFormat()
{
    return g_format;
}

void SetNumberFormat(QChar decimalSeparator, QChar groupSeparator)
{
    g_format.DS = decimalSeparator;
    g_format.TS = groupSeparator;
}

void LoadNumberFormatFromLocale()
{
    const QLocale locale = QLocale::system();
    // Both are strings in Qt 6; the separators we handle are single characters.
    const QString ds = locale.decimalPoint();
    const QString ts = locale.groupSeparator();
    const QChar decimal = ds.isEmpty() ? QLatin1Char('.') : ds.at(0);
    QChar group = ts.isEmpty() ? QLatin1Char(',') : ts.at(0);
    // A locale without grouping must not end up with one character doing both jobs.
    if (group == decimal)
        group = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    SetNumberFormat(decimal, group);
}
