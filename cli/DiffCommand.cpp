#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DiffSide.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "files/ConfigurationDiff.h"

#include <QJsonArray>
#include <QJsonObject>

#include <array>

namespace {
// As diff(1): 0 equal, 1 different.
constexpr int kExitDifferent = 1;

struct DiffRun {
    int status = kExitOk;
    QList<ConfigurationDifference> differences;
    QJsonArray errors;
};

int Print(CliSession &session, const CliRequest &request, const DiffRun &run)
{
    if (!request.json) {
        for (const ConfigurationDifference &d : run.differences)
            session.Out().Out(DifferenceLine(d));
        return run.status;
    }
    QJsonArray differences;
    for (const ConfigurationDifference &d : run.differences)
        differences.append(DifferenceJson(d));
    PrintJson(session.Out(), QJsonObject{{QStringLiteral("command"), QStringLiteral("diff")},
                                         {QStringLiteral("status"), run.status},
                                         {QStringLiteral("a"), request.file},
                                         {QStringLiteral("b"), request.other},
                                         {QStringLiteral("differences"), differences},
                                         {QStringLiteral("errors"), run.errors}});
    return run.status;
}

// Ends the run with the failure of one side: nothing is compared.
int PrintFailure(CliSession &session, const CliRequest &request, int status, const QString &code,
                 const QString &message)
{
    DiffRun run;
    run.status = status;
    run.errors.append(MessageJson(code, message));
    return Print(session, request, run);
}
} // namespace

int RunDiff(CliSession &session, const CliRequest &request)
{
    const DiffSides sides = ReadDiffSides(session, request, {request.file, request.other});
    if (sides.failure)
        return PrintFailure(session, request, sides.failure->status, sides.failure->code, sides.failure->message);
    DiffRun run;
    run.differences = DiffConfigurations(sides.configurations.at(0), sides.configurations.at(1), request.identity);
    run.status = run.differences.isEmpty() ? int(kExitOk) : kExitDifferent;
    return Print(session, request, run);
}
