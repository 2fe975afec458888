#pragma once

#include "util/NumberFormat.h"

#include <QString>
#include <QtGlobal>

// Values as people write them, read strictly: the whole text (blanks at both
// ends and group separators aside) must be the number, or the reading fails.
// Nothing is read as 0 or as a default; the format is passed in, so two
// readers with different formats never disturb each other.

// A decimal number of MHz to whole Hz (halves to even). False when the text
// is no finite decimal number, is negative, or exceeds 64 bits of Hz.
bool ReadMHz(const QString &text, const NumberFormat &format, quint64 &hz);

// A decimal number with an optional sign, no exponent. False for anything
// else, or beyond the range of a double.
bool ReadDecimal(const QString &text, const NumberFormat &format, double &value);

// A whole number with an optional sign. False when the text is anything
// else or exceeds 32 bits.
bool ReadWholeNumber(const QString &text, const NumberFormat &format, qint64 &value);

// Volts with at most one decimal, as tenths. False for anything else,
// negative values included; the range is the check's business.
bool ReadDecivolts(const QString &text, const NumberFormat &format, qint64 &tenths);

// "11.5" with the format's decimal separator.
QString DecivoltsText(int tenths, QChar decimalSeparator);

// A channel bandwidth code the program does not know, as the grid and the
// listing show it: "? (code 7)".
QString UnknownBandwidthText(quint8 code);

// MHz with six decimals and "." as decimal point, no grouping: the form the
// configuration file keeps.
QString PlainMHzText(quint64 hz);
