#include "cli/JsonOutput.h"

#include "cli/Console.h"

#include <QJsonDocument>

QJsonObject MessageJson(const QString &code, const QString &message)
{
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
}

void PrintJson(Console &console, const QJsonObject &document)
{
    console.OutBytes(QJsonDocument(document).toJson(QJsonDocument::Indented));
}
