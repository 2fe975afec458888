#pragma once

#include "radio/ValueRanges.h"

#include <QString>

// What the radio's registers can hold, and the one wording of a value that
// does not fit.

constexpr int kHighestDecivolts = 999; // four characters with one decimal: 99.9

// The documented defaults an empty edit (or a file's empty value) stands for.
constexpr int kEmptyCallSignInterval = 15;
constexpr int kEmptyWarningDecivolts = 115;
constexpr int kEmptyTxDisableDecivolts = 105;
constexpr int kEmptyCurrentChannel = 0;

// `{field} "{value}" cannot be sent to the radio: {allowed}.` The value is
// quoted as an excerpt, so a long or binary text cannot flood the message.
QString CannotSend(const QString &field, const QString &value, const QString &allowed);

// `{field} is not set: {allowed}.`
QString NotSetText(const QString &field, const QString &allowed);

// The allowed-values texts, one per kind of value.
QString AllowedFrequencies();
QString AllowedChannelNumbers();
QString AllowedInterval();
QString AllowedVoltages();
QString AllowedText(int maxLength);
QString AllowedListEntry();

// Whether the radio's text register of `maxLength` characters carries the
// text unchanged: not too long, every character one byte of the code page.
bool FitsTextRegister(const QString &text, int maxLength);
