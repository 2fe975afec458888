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
