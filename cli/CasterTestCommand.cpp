// caster-test: the network bridge's server tested from this computer, with
// the values of a configuration file or of a radio.
#include "caster/BridgeCasterRequest.h"
#include "caster/CasterProbe.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/DiffSide.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "config/BridgeCheck.h"
#include "config/SettingsCatalogue.h"
#include "radio/HostName.h"
#include "radio/ValueTables.h"
#include "util/ShownText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {
// The caster refused, has no such mount point, sent nothing or no NTRIP
// (a web server among them).
constexpr int kExitCasterSaidNo = 1;

// Everything Print reports, filled in step by step, so that Print can run at whichever step the
// command stops. status starts at kExitOk, and bridge stays null until the file or radio is known
// to hold bridge values.
struct CasterRun {
    int status = kExitOk;
    QString source;            // the file or "port:N", as given
    // Points into the configuration that RunCasterTest reads and keeps alive until it returns.
    const NetworkBridge *bridge = nullptr;
    std::optional<CasterRequest> request;
    // Empty until the probe has run; Print then writes "result": null.
    std::optional<CasterResult> result;
    QString resultText;
    QJsonArray errors;
};

// The stable result codes of the JSON output. BadAnswer and WebServer share "not-ntrip"; the empty
// text comes back only for a value outside the listed kinds.
QString ResultCode(CasterResult::Kind kind)
{
    switch (kind) {
    case CasterResult::Kind::Corrections:
        return QStringLiteral("corrections");
    case CasterResult::Kind::Refused:
        return QStringLiteral("login-refused");
    case CasterResult::Kind::NoMountPoint:
        return QStringLiteral("no-mount-point");
    case CasterResult::Kind::NoCorrections:
        return QStringLiteral("no-corrections");
    case CasterResult::Kind::Unreachable:
        return QStringLiteral("unreachable");
    case CasterResult::Kind::ServerAccepts:
        return QStringLiteral("server-accepts");
    case CasterResult::Kind::BadAnswer:
    case CasterResult::Kind::WebServer:
        return QStringLiteral("not-ntrip");
    }
    return QString();
}

// Corrections and ServerAccepts give kExitOk, and Unreachable gives kExitNoRadio. Every other kind
// falls through to kExitCasterSaidNo.
int StatusOf(CasterResult::Kind kind)
{
    switch (kind) {
    case CasterResult::Kind::Corrections:
    case CasterResult::Kind::ServerAccepts:
        return kExitOk;
    case CasterResult::Kind::Unreachable:
        return kExitNoRadio;
    case CasterResult::Kind::Refused:
    case CasterResult::Kind::NoMountPoint:
    case CasterResult::Kind::NoCorrections:
    case CasterResult::Kind::BadAnswer:
    case CasterResult::Kind::WebServer:
        break;
    }
    return kExitCasterSaidNo;
}

// An unknown setting becomes JSON null rather than an empty string.
QJsonValue Text(const Setting<QString> &s)
{
    return s.IsKnown() ? QJsonValue(s.Value()) : QJsonValue(QJsonValue::Null);
}

// The values tested, the password left out, and an address too long to be
// one (the error quotes its start).
QJsonValue ServerJson(const NetworkBridge *n)
{
    // Null when the command stopped before any bridge values were found.
    if (n == nullptr)
        return QJsonValue::Null;
    const bool typeKnown = n->serverType.IsKnown();
    return QJsonObject{
        {QStringLiteral("serverType"), typeKnown ? QJsonValue(n->serverType.Value()) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("address"), LongHostNameProblem(n->serverAddress.Value()).isEmpty()
                                        ? Text(n->serverAddress)
                                        : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("port"), Text(n->serverPort)},
        {QStringLiteral("mountPoint"), Text(n->mountPoint)},
        {QStringLiteral("user"), Text(n->user)},
    };
}

// Rounds to tenths of a second: 2.345 s gives 23.45, rounds to 23 and comes back as 2.3.
double Rounded(double seconds)
{
    return std::round(seconds * 10.0) / 10.0;
}

// In text mode only the result text goes to stdout, because the errors already went to stderr. In
// JSON mode the whole document is printed at every stopping point, with "result" null when nothing
// was tested. Either way the return value is run.status.
int Print(CliSession &session, const CliRequest &request, const CasterRun &run)
{
    if (!request.json) {
        if (!run.resultText.isEmpty())
            session.Out().Out(run.resultText);
        return run.status;
    }
    QJsonObject document{
        {QStringLiteral("command"), QStringLiteral("caster-test")},
        {QStringLiteral("status"), run.status},
        {QStringLiteral("source"), run.source},
        {QStringLiteral("server"), ServerJson(run.bridge)},
        {QStringLiteral("errors"), run.errors},
    };
    if (run.result) {
        const CasterResult &r = *run.result;
        QJsonArray mounts;
        for (const QString &name : r.mountPoints)
            mounts.append(name);
        document.insert(QStringLiteral("result"), QJsonObject{
                                                      {QStringLiteral("code"), ResultCode(r.kind)},
                                                      {QStringLiteral("message"), run.resultText},
                                                      {QStringLiteral("bytes"), r.bytes},
                                                      {QStringLiteral("seconds"), Rounded(r.seconds)},
                                                      {QStringLiteral("mountPoints"), mounts},
                                                      {QStringLiteral("moreMountPoints"), r.moreMountPoints},
                                                      {QStringLiteral("ntripVersion"), r.ntripVersion},
                                                  });
    } else {
        document.insert(QStringLiteral("result"), QJsonValue::Null);
    }
    PrintJson(session.Out(), document);
    return run.status;
}

// Ends the run before anything is tested.
int Refuse(CliSession &session, const CliRequest &request, CasterRun &run, int status, const QString &code,
           const QStringList &messages)
{
    // Each message goes to stderr and into the JSON errors under the same code.
    for (const QString &message : messages) {
        session.Out().Err(QStringLiteral("Error: ") + message);
        run.errors.append(MessageJson(code, message));
    }
    run.status = status;
    return Print(session, request, run);
}

} // namespace

// The checks run in a fixed order: the source, the configuration it reads, bridge values being
// present, the allowed values, then a password for NTRIP. Only then is the server contacted. Each
// refusal is a usage error, except a failed read, which keeps its own status.
int RunCasterTest(CliSession &session, const CliRequest &request)
{
    CasterRun run;
    run.source = request.file;
    QString problem;
    const bool fromRadio = IsRadioSource(request.file);
    // A port is parsed only for a port:N source; IsNone then means the text named no port, with
    // the reason left in problem.
    const PortAddress port = fromRadio ? RadioSourcePort(request.file, &problem) : PortAddress();
    if (fromRadio && port.IsNone())
        return Refuse(session, request, run, kExitUsage, QStringLiteral("usage"), {problem});
    const DiffSide side = fromRadio ? ReadDiffRadio(session, request, port, true) : ReadDiffFile(session, request.file);
    if (!side.configuration) {
        // The reason is on stderr already.
        run.status = side.status;
        run.errors.append(MessageJson(side.code, side.message));
        return Print(session, request, run);
    }
    const NetworkBridge &bridge = side.configuration->network;
    // The name that the refusal messages use for the source.
    const QString name = fromRadio ? QStringLiteral("The radio on %1").arg(port.Text()) : ShownPath(request.file);
    if (!HasBridgeValues(bridge)) {
        return Refuse(session, request, run, kExitUsage, QStringLiteral("no-bridge-values"),
                      {QStringLiteral("%1 holds no network bridge values (NETTYPE to NETAGENT); nothing to test.")
                           .arg(name)});
    }
    run.bridge = &bridge;
    const QStringList problems = BridgeProblems(bridge);
    if (!problems.isEmpty())
        return Refuse(session, request, run, kExitUsage, QStringLiteral("value-not-allowed"), problems);

    const CasterRequest caster = CasterRequestOf(bridge, request.timeoutSeconds);
    // A password is required only for NTRIP; a plain TCP server is tested without one.
    if (!bridge.password.IsKnown() && caster.ntrip) {
        return Refuse(session, request, run, kExitUsage, QStringLiteral("no-password"),
                      {QStringLiteral("%1 holds no caster password: save it with the password, or test the radio "
                                      "itself with port:N.")
                           .arg(name)});
    }

    // The start notice goes to stderr, which leaves stdout for the result.
    session.Out().Err(CasterTestStartText(caster));
    CasterProbe probe;
    run.request = caster;
    run.result = probe.Run(caster);
    run.resultText = CasterResultText(caster, *run.result);
    // The exit status depends only on the kind of result.
    run.status = StatusOf(run.result->kind);
    return Print(session, request, run);
}
