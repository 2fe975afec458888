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

QJsonValue JsonValue(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

struct DiffRun {
    int status = kExitOk;
    QList<ConfigurationDifference> differences;
    QJsonArray errors;
};

int Print(CliSession &session, const CliRequest &request, const DiffRun &run)
{
    if (!request.json) {
        for (const ConfigurationDifference &d : run.differences)
            session.Out().Out(d.field + QStringLiteral(": ") + ShownComparedValue(d.a) + QStringLiteral(" -> ")
                              + ShownComparedValue(d.b));
        return run.status;
    }
    QJsonArray differences;
    for (const ConfigurationDifference &d : run.differences) {
        differences.append(QJsonObject{
            {QStringLiteral("field"), d.field}, {QStringLiteral("a"), JsonValue(d.a)}, {QStringLiteral("b"), JsonValue(d.b)}});
    }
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
    const std::array<QString, 2> names = {request.file, request.other};
    std::array<PortAddress, 2> ports{};
    for (size_t i = 0; i < names.size(); ++i) {
        if (!IsRadioSource(names.at(i)))
            continue;
        QString message;
        ports.at(i) = RadioSourcePort(names.at(i), &message);
        if (ports.at(i).IsNone()) {
            session.Out().Err(QStringLiteral("Error: ") + message);
            return PrintFailure(session, request, kExitUsage, QStringLiteral("usage"), message);
        }
    }

    // Files first: one that cannot be read ends the run before a radio is
    // woken. The radios are read one after the other.
    std::array<DiffSide, 2> sides;
    for (const bool radios : {false, true}) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (ports.at(i).IsNone() == radios)
                continue;
            sides.at(i) = radios ? ReadDiffRadio(session, request, ports.at(i)) : ReadDiffFile(session, names.at(i));
            if (!sides.at(i).configuration)
                return PrintFailure(session, request, sides.at(i).status, sides.at(i).code, sides.at(i).message);
        }
    }

    DiffRun run;
    run.differences = DiffConfigurations(*sides[0].configuration, *sides[1].configuration, request.identity);
    run.status = run.differences.isEmpty() ? int(kExitOk) : kExitDifferent;
    return Print(session, request, run);
}
