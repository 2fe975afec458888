#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class Console;

// The pieces every --json document is made of; docs/cli-json.md describes
// them. Codes are stable: scripts branch on them, the messages are for people.

// {"code": code, "message": message}, line breaks in the message as "\n".
QJsonObject MessageJson(const QString &code, const QString &message);

// Prints `document` on stdout as indented JSON, the only thing a --json run
// prints there.
void PrintJson(Console &console, const QJsonObject &document);
