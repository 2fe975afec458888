#pragma once

#include "config/RadioConfiguration.h"

#include <QString>
#include <QStringList>

// What an upload of the network bridge's values would write that the radio,
// or the caster behind it, cannot use: one message each naming the field,
// the value (never the password's) and what is allowed. A password that is
// absent is no problem: the upload leaves the radio's own in place. Every
// other value must be given.
QStringList BridgeProblems(const NetworkBridge &bridge);

// "2101": a whole number from 1 to 65535 in digits only.
bool IsServerPortText(const QString &text);

// "192.0.2.10": four numbers 0 to 255 without leading zeros, joined by dots.
bool IsDottedIpv4(const QString &text);

// Each character printable ASCII (a blank included), at most `maxLength`.
bool IsPrintableAscii(const QString &text, int maxLength);
