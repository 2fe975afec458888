/*
 * Builds the small JSON pieces that --json documents are assembled from (coded messages, FCC
 * findings with their channel or row, and field differences) and writes a finished document to
 * stdout through Console.
 */
#include "cli/JsonOutput.h"

#include "cli/Console.h"

#include <QJsonDocument>

QJsonObject MessageJson(const QString &code, const QString &message)
{
    // The line breaks a person would see on stderr, not the window's CR LF.
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), PlainLines(message)}};
}

void PrintJson(Console &console, const QJsonObject &document)
{
    console.OutBytes(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

// Each finding starts as a code and message object. "channel" is added only for a non-negative
// channel, so a negative one leaves the key out. "row" is added only when a row name is given, so
// the file's own findings carry no "row".
QJsonArray FindingsJson(const std::vector<FccFinding> &findings, const QString &row)
{
    QJsonArray list;
    for (const FccFinding &finding : findings) {
        QJsonObject json = MessageJson(finding.code, finding.message);
        if (finding.channel >= 0)
            json.insert(QStringLiteral("channel"), finding.channel);
        if (!row.isEmpty())
            json.insert(QStringLiteral("row"), row);
        list.append(json);
    }
    return list;
}

QJsonObject DifferenceJson(const ConfigurationDifference &difference)
{
    const auto value = [](const std::optional<QString> &text) {
        // A side that is not given becomes JSON null, so "a" and "b" are always present and a
        // script tests for null, never for a missing key.
        return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
    };
    return QJsonObject{{QStringLiteral("field"), difference.field},
                       {QStringLiteral("a"), value(difference.a)},
                       {QStringLiteral("b"), value(difference.b)}};
}
