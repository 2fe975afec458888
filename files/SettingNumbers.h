#pragma once

#include <QString>
#include <QtGlobal>

// The numeric settings of a configuration file (CALLSIGNINT, CHANNEL,
// LOWVWARN, TXVDISABLE) as files have always written them: a leading number
// with anything after it ("15 minutes", "15min", "11.5 V"). Text after the
// number that would change what the number means ("15.5", "1e3", "0x0F",
// "11.5.3") is no such tail, so the value is refused rather than cut.

// A whole number with an optional sign: decimal digits ("," as group
// separator) or "$" and hexadecimal digits. False when the text does not
// start with one or it does not fit 32 bits.
bool ReadSettingWholeNumber(const QString &text, qint64 &value);

// Volts with at most one decimal, "." or "," as the decimal mark, as tenths.
// False when the text does not start with such a number, or it is negative
// or too large.
bool ReadSettingDecivolts(const QString &text, qint64 &tenths);
