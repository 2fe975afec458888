/*
 * Shared ending of download and upload. RunEachRadio serves the radios, and FinishRadioRun closes
 * each radio's job and its log. ReportRuns or ReportRefusal then writes the JSON document or the
 * table and returns the exit status. A document is the caller's fields with command, status and
 * radios added.
 */
#include "cli/RunReport.h"

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "cli/RadioRunJson.h"
#include "cli/StopRelay.h"
#include "cli/WorkflowRun.h"

#include <QFileInfo>

QString CommandName(const CliRequest &request)
{
    switch (request.command) {
    case CliCommand::Download:
        return QStringLiteral("download");
    case CliCommand::Upload:
        return QStringLiteral("upload");
    default:
        break;
    }
    // Other commands have no radio document and get an empty name.
    return QString();
}

QList<RadioRun> RunEachRadio(CliSession &session, const CliRequest &request, const RadioJob &job)
{
    // Only one radio without --json stays on this thread with its own signal relay; everything
    // else goes through RunRadios.
    if (request.SeveralRadios() || request.json)
        return RunRadios(session.Out(), request, job);
    SignalStopRelay relay;
    return {job(session, request, relay)};
}

namespace {
// The document of a run: `document` with the command, the status and the radios.
void PrintRunDocument(CliSession &session, const CliRequest &request, int status, const QList<RadioRun> &runs,
                      QJsonObject document)
{
    document.insert(QStringLiteral("command"), CommandName(request));
    document.insert(QStringLiteral("status"), status);
    QJsonArray radios;
    for (const RadioRun &run : runs)
        radios.append(RadioRunJson(run, request.command == CliCommand::Upload));
    document.insert(QStringLiteral("radios"), radios);
    // A caller's own "errors" array is kept; otherwise an empty one is added, so the key is always
    // present.
    if (!document.contains(QStringLiteral("errors")))
        document.insert(QStringLiteral("errors"), QJsonArray());
    PrintJson(session.Out(), document);
}
} // namespace

int ReportRuns(CliSession &session, const CliRequest &request, const QList<RadioRun> &runs,
               const QString &fileHeading, QJsonObject document)
{
    // The highest status wins, so one failed radio of three sets the exit status; with no runs it
    // is kExitOk.
    const int status = WorstStatus(runs);
    if (request.json) {
        PrintRunDocument(session, request, status, runs, std::move(document));
    } else if (request.SeveralRadios()) {
        for (const QString &line : RunTable(runs, fileHeading))
            session.Out().Out(line);
    }
    return status;
}

int ReportRefusal(CliSession &session, const CliRequest &request, int status, QJsonObject document)
{
    PrintRunDocument(session, request, status, {}, std::move(document));
    return status;
}

RadioRun FinishRadioRun(CliSession &session, const CliRequest &request, RadioRun run)
{
    run.port = request.port;
    const int status = FinishWithLog(session, request.log, run.status);
    // FinishWithLog returns a different status when the log could not be written. Comparing it
    // with run.status tells whether the log was written, and only then is its absolute path noted.
    if (!request.log.isEmpty() && status == run.status)
        run.log = QFileInfo(request.log).absoluteFilePath();
    else if (status != run.status)
        run.messages.append({QStringLiteral("log-not-written"), QStringLiteral("The log %1 was not written.").arg(request.log)});
    run.status = status;
    return run;
}
