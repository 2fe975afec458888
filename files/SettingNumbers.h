#pragma once

#include <QString>
#include <QtGlobal>

// The numeric settings of a configuration file (CALLSIGNINT, CHANNEL,
// LOWVWARN, TXVDISABLE) as files have always written them: a leading number
// with anything after it ("15 minutes", "15min", "11.5 V"). Text after the
// number that would change what the number means ("15.5", "1e3", "0x0F",
// "11.5.3") is no such tail, nor is a space or sign that goes on into
// another number ("1 5", "11 .8", "10-15"): the value is refused rather
// than cut.

// How the reading of such a text went.
enum class SettingNumberReading {
    // The value is set.
    Read,
    // No leading number, or a tail that would change it.
    NoNumber,
    // A space or sign inside the number: "1 5", "11 .8", "10-15".
    SplitNumber,
    // Above 32 bits, which no setting holds; the setting's own range (a
    // call sign interval up to 255) is the upload check's.
    TooLarge,
    // A whole number below 32 bits.
    TooSmall,
    // Volts below 0.
    Negative,
};

// A whole number with an optional sign: decimal digits ("," as group
// separator) or "$" and hexadecimal digits, within 32 bits.
SettingNumberReading ReadSettingWholeNumber(const QString &text, qint64 &value);

// Volts with at most one decimal, "." or "," as the decimal mark, as tenths,
// from 0 up to 32 bits of tenths.
SettingNumberReading ReadSettingDecivolts(const QString &text, qint64 &tenths);
