#pragma once

#include <QChar>

// The decimal separator (DS) and digit-group separator (TS) that every number
// reader and writer uses. They come from the user's locale once at start-up and
// can be set explicitly (tests, a user override).
struct NumberFormat {
    QChar DS = QLatin1Char('.');
    QChar TS = QLatin1Char(',');
};

const NumberFormat &CurrentNumberFormat();
void SetNumberFormat(QChar decimalSeparator, QChar groupSeparator);
// Reads both separators from QLocale::system().
void LoadNumberFormatFromLocale();
