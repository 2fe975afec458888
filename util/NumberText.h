#pragma once

#include <QString>
#include <QtGlobal>

// Lenient number readers and grouped writers. All of them use the decimal and
// group separators of CurrentNumberFormat().

// Empty text gives `defaultValue`; otherwise the leading run of sign, "$",
// digits and hex letters (group separators removed) as a 32-bit integer, or 0
// when that run is no valid number.
qint32 TolerantInt(const QString &text, qint32 defaultValue);

// The leading run of sign, digits and decimal separators (group separators
// removed) as a number, or `defaultValue` when it is no valid number.
double TolerantFloat(const QString &text, double defaultValue);

// Inserts group separators: integer digits grouped from the right, fraction
// digits from the left. A text with anything but digits, signs and the
// decimal separator comes back trimmed and otherwise unchanged.
QString GroupDigits(const QString &text);

// Fixed-point text with exactly `decimals` decimals, no grouping.
QString FloatToFixed(double value, int decimals);
QString FloatToGrouped(double value, int decimals);
QString IntToGrouped(qint64 value);
