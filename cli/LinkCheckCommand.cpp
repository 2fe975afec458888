// link-check: whether each receiver can hear the corrections the
// transmitter sends, each a configuration file or a radio.
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DiffSide.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "files/LinkCheck.h"
#include "util/ShownText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace {
// A receiver that may not hear the transmitter; as diff's "different", a
// result rather than an error.
constexpr int kExitCannotHear = 1;

struct ReceiverCheck {
    QString source; // as given
    QList<LinkFinding> findings;
};

struct LinkRun {
    int status = kExitOk;
    QList<ReceiverCheck> receivers;
    QJsonArray errors;
};

QJsonValue JsonValue(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject FindingJson(const LinkFinding &f)
{
    return QJsonObject{{QStringLiteral("code"), f.code},
                       {QStringLiteral("what"), f.what},
                       {QStringLiteral("transmitter"), JsonValue(f.transmitter)},
                       {QStringLiteral("receiver"), JsonValue(f.receiver)}};
}

int Print(CliSession &session, const CliRequest &request, const LinkRun &run)
{
    if (!request.json) {
        for (const ReceiverCheck &receiver : run.receivers) {
            for (const LinkFinding &f : receiver.findings)
                session.Out().Out(EscapedText(receiver.source) + QStringLiteral(": ") + LinkFindingText(f));
        }
        return run.status;
    }
    QJsonArray receivers;
    for (const ReceiverCheck &receiver : run.receivers) {
        QJsonArray findings;
        for (const LinkFinding &f : receiver.findings)
            findings.append(FindingJson(f));
        receivers.append(QJsonObject{{QStringLiteral("source"), receiver.source},
                                     {QStringLiteral("hears"), receiver.findings.isEmpty()},
                                     {QStringLiteral("findings"), findings}});
    }
    PrintJson(session.Out(), QJsonObject{{QStringLiteral("command"), QStringLiteral("link-check")},
                                         {QStringLiteral("status"), run.status},
                                         {QStringLiteral("transmitter"), request.file},
                                         {QStringLiteral("receivers"), receivers},
                                         {QStringLiteral("errors"), run.errors}});
    return run.status;
}

// Ends the run with the failure of one configuration: nothing is checked.
int PrintFailure(CliSession &session, const CliRequest &request, int status, const QString &code,
                 const QString &message)
{
    LinkRun run;
    run.status = status;
    run.errors.append(MessageJson(code, message));
    return Print(session, request, run);
}
} // namespace

int RunLinkCheck(CliSession &session, const CliRequest &request)
{
    const QStringList names = QStringList{request.file} + request.receivers;
    // A radio read only halfway would show findings that are not there, so
    // it ends the run as a file that cannot be read does.
    const DiffSides sides = ReadDiffSides(session, request, names);
    if (sides.failure)
        return PrintFailure(session, request, sides.failure->status, sides.failure->code, sides.failure->message);

    LinkRun run;
    int hearing = 0;
    for (qsizetype i = 1; i < names.size(); ++i) {
        ReceiverCheck receiver{names.at(i), CheckLink(sides.configurations.front(),
                                                      sides.configurations.at(static_cast<size_t>(i)))};
        if (receiver.findings.isEmpty())
            ++hearing;
        else
            run.status = kExitCannotHear;
        run.receivers.append(receiver);
    }
    session.Out().Err(QStringLiteral("Receivers that can hear %1: %2 of %3.")
                          .arg(EscapedText(request.file))
                          .arg(hearing)
                          .arg(run.receivers.size()));
    return Print(session, request, run);
}
