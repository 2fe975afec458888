/*
 * Runs the diff command. ReadDiffSides reads the two named sides, each a file or a radio, and
 * DiffConfigurations compares them. DiffReport turns the differences into text lines and a JSON
 * object. The status is 0 for equal and 1 for different; a side that cannot be read ends the
 * command with that side's failure instead.
 */
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CompareReport.h"
#include "cli/DiffSide.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "files/ConfigurationDiff.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// As diff(1): 0 equal, 1 different.
constexpr int kExitDifferent = 1;

CompareReport DiffReport(const CliRequest &request, const QList<ConfigurationDifference> &differences)
{
    CompareReport report;
    report.command = QStringLiteral("diff");
    QJsonArray array;
    // Each difference gives one text line and one JSON entry, in the same order.
    for (const ConfigurationDifference &d : differences) {
        report.lines << DifferenceLine(d);
        array.append(DifferenceJson(d));
    }
    report.fields = QJsonObject{{QStringLiteral("a"), request.file},
                                {QStringLiteral("b"), request.other},
                                {QStringLiteral("differences"), array}};
    return report;
}
} // namespace

int RunDiff(CliSession &session, const CliRequest &request)
{
    const DiffSides sides = ReadDiffSides(session, request, {request.file, request.other});
    if (sides.failure)
        return PrintCompareFailure(session, request, DiffReport(request, {}), *sides.failure);
    const QList<ConfigurationDifference> differences =
        DiffConfigurations(sides.configurations.at(0), sides.configurations.at(1), request.identity);
    CompareReport report = DiffReport(request, differences);
    report.status = differences.isEmpty() ? int(kExitOk) : kExitDifferent;
    return PrintCompareReport(session, request, report);
}
