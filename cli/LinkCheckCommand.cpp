// link-check: whether each receiver can hear the corrections the
// transmitter sends, each a configuration file or a radio.
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CompareReport.h"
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

CompareReport LinkReport(const CliRequest &request, const QList<ReceiverCheck> &checks)
{
    CompareReport report;
    report.command = QStringLiteral("link-check");
    QJsonArray receivers;
    for (const ReceiverCheck &receiver : checks) {
        QJsonArray findings;
        for (const LinkFinding &f : receiver.findings) {
            report.lines << EscapedText(receiver.source) + QStringLiteral(": ") + LinkFindingText(f);
            findings.append(FindingJson(f));
        }
        receivers.append(QJsonObject{{QStringLiteral("source"), receiver.source},
                                     {QStringLiteral("hears"), receiver.findings.isEmpty()},
                                     {QStringLiteral("findings"), findings}});
    }
    report.fields =
        QJsonObject{{QStringLiteral("transmitter"), request.file}, {QStringLiteral("receivers"), receivers}};
    return report;
}
} // namespace

int RunLinkCheck(CliSession &session, const CliRequest &request)
{
    const QStringList names = QStringList{request.file} + request.receivers;
    // A radio read only halfway would show findings that are not there, so
    // it ends the run as a file that cannot be read does.
    const DiffSides sides = ReadDiffSides(session, request, names);
    if (sides.failure)
        return PrintCompareFailure(session, request, LinkReport(request, {}), *sides.failure);

    QList<ReceiverCheck> checks;
    int status = kExitOk;
    int hearing = 0;
    for (qsizetype i = 1; i < names.size(); ++i) {
        ReceiverCheck receiver{
            names.at(i), CheckLink(sides.configurations.front(), sides.configurations.at(static_cast<size_t>(i)))};
        if (receiver.findings.isEmpty())
            ++hearing;
        else
            status = kExitCannotHear;
        checks.append(receiver);
    }
    session.Out().Err(QStringLiteral("Receivers that can hear %1: %2 of %3.")
                          .arg(EscapedText(request.file))
                          .arg(hearing)
                          .arg(checks.size()));
    CompareReport report = LinkReport(request, checks);
    report.status = status;
    return PrintCompareReport(session, request, report);
}
