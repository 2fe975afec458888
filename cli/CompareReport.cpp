/*
 * Finishes diff and link-check. It either prints the report's text lines or prints one JSON
 * document. A failed side first overwrites the status and adds its error.
 */
#include "cli/CompareReport.h"

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/DiffSide.h"
#include "cli/JsonOutput.h"

int PrintCompareReport(CliSession &session, const CliRequest &request, const CompareReport &report)
{
    if (!request.json) {
        for (const QString &line : report.lines)
            session.Out().Out(line);
        return report.status;
    }
    // The three keys inserted next replace any field of the same name.
    QJsonObject document = report.fields;
    document.insert(QStringLiteral("command"), report.command);
    document.insert(QStringLiteral("status"), report.status);
    document.insert(QStringLiteral("errors"), report.errors);
    PrintJson(session.Out(), document);
    return report.status;
}

int PrintCompareFailure(CliSession &session, const CliRequest &request, CompareReport report, const DiffSide &failure)
{
    report.status = failure.status;
    report.errors.append(MessageJson(failure.code, failure.message));
    return PrintCompareReport(session, request, report);
}
