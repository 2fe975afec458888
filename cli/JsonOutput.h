#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "channels/FccRuleCheck.h"
#include "files/ConfigurationDiff.h"

#include <vector>

class Console;

// The pieces every --json document is made of; docs/cli-json.md describes
// them. Codes are stable: scripts branch on them, the messages are for people.

// {"code": code, "message": message}, line breaks in the message as "\n".
QJsonObject MessageJson(const QString &code, const QString &message);

// {"field": ..., "a": ..., "b": ...}, a value not given as null.
QJsonObject DifferenceJson(const ConfigurationDifference &difference);

// Prints `document` on stdout as indented JSON, the only thing a --json run
// prints there.
void PrintJson(Console &console, const QJsonObject &document);

// The FCC check's findings as {"code", "message"} objects, with "channel"
// when a finding is about one channel and "row" when it is a per-radio row's
// own ("SN 10234", "COM 7").
QJsonArray FindingsJson(const std::vector<FccFinding> &findings, const QString &row = QString());
