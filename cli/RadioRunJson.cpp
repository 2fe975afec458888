/*
 * Turns one RadioRun into the JSON object of a download or upload document. The fields both
 * commands share are built first. The upload flag then adds either backup, read-back, changes and
 * row, or the download's file and listing. Empty texts become null through TextOrNull, and paths
 * are given with native separators.
 */
#include "cli/RadioRunJson.h"

#include "cli/JsonOutput.h"
#include "config/ConfigurationJson.h"

#include <QDir>

namespace {
QJsonValue TextOrNull(const QString &text)
{
    // A default QJsonValue is null, so an empty serial number, report or path shows as null rather
    // than "".
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}
} // namespace

QJsonArray MessagesJson(const QList<RunMessage> &messages)
{
    QJsonArray array;
    for (const RunMessage &m : messages)
        array.append(MessageJson(m.code, m.message));
    return array;
}

QJsonObject RadioRunJson(const RadioRun &run, bool upload)
{
    QJsonObject o{
        // A port number stays the number scripts know; a server is its address.
        {QStringLiteral("port"), run.port.IsCom() ? QJsonValue(run.port.ComNumber()) : QJsonValue(run.port.Text())},
        {QStringLiteral("serialNumber"), TextOrNull(run.serialNumber)},
        {QStringLiteral("result"), RunResultText(run)},
        {QStringLiteral("status"), run.status},
        {QStringLiteral("errorCount"), run.errors},
        {QStringLiteral("seconds"), run.seconds},
        {QStringLiteral("report"), TextOrNull(run.report)},
        {QStringLiteral("log"), TextOrNull(QDir::toNativeSeparators(run.log))},
        {QStringLiteral("errors"), MessagesJson(run.messages)},
        {QStringLiteral("configuration"),
         run.configuration ? QJsonValue(ConfigurationJson(*run.configuration)) : QJsonValue(QJsonValue::Null)},
    };
    if (upload) {
        o.insert(QStringLiteral("backup"), TextOrNull(QDir::toNativeSeparators(run.backupPath)));
        o.insert(QStringLiteral("readBack"),
                 // A radio that held everything has the line too, and 0 of 0.
                 !run.readBack.isEmpty()
                     ? QJsonValue(QJsonObject{{QStringLiteral("checked"), run.readBackChecked},
                                              {QStringLiteral("differ"), static_cast<int>(run.differences.size())},
                                              {QStringLiteral("text"), run.readBack}})
                     : QJsonValue(QJsonValue::Null));
        // "changes" stays null when the radio was not compared, and is an array, possibly empty,
        // when it was; a script can tell "not compared" from "nothing to change".
        QJsonValue changes(QJsonValue::Null);
        if (run.changes) {
            QJsonArray list;
            for (const ConfigurationDifference &d : *run.changes)
                list.append(DifferenceJson(d));
            changes = list;
        }
        o.insert(QStringLiteral("changes"), changes);
        // Always an array, empty both when the read-back found nothing and when none ran;
        // "readBack" being null tells those apart.
        QJsonArray differences;
        for (const ReadBackDifference &d : run.differences) {
            differences.append(QJsonObject{{QStringLiteral("field"), d.field},
                                           {QStringLiteral("sent"), d.sent},
                                           {QStringLiteral("held"), d.held}});
        }
        o.insert(QStringLiteral("readBackDifferences"), differences);
        o.insert(QStringLiteral("row"), TextOrNull(run.row));
    } else {
        o.insert(QStringLiteral("file"), TextOrNull(QDir::toNativeSeparators(run.file)));
        o.insert(QStringLiteral("listing"), TextOrNull(QDir::toNativeSeparators(run.listing)));
    }
    return o;
}
