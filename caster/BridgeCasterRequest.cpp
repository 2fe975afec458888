/*
 * Turns a radio's bridge settings into the CasterRequest this computer sends to try the caster,
 * and words the line shown as the test starts.
 */
#include "caster/BridgeCasterRequest.h"

#include "radio/ValueTables.h"

namespace {
// Takes the default request's agent unless the setting is known and starts with "NTRIP ".
QString UserAgent(const Setting<QString> &agent)
{
    // The radio introduces itself with its agent name; a caster that looks
    // at it sees the same name from here.
    if (agent.IsKnown() && agent.Value().startsWith(QLatin1String("NTRIP ")))
        return agent.Value();
    return CasterRequest().userAgent;
}
} // namespace

QString CasterTestStartText(const CasterRequest &request)
{
    if (!request.ntrip)
        return QStringLiteral("Testing TCP server %1:%2...").arg(request.host).arg(request.port);
    return QStringLiteral("Testing NTRIP caster %1:%2, mount point %3...")
        .arg(request.host)
        .arg(request.port)
        .arg(request.mountPoint);
}

CasterRequest CasterRequestOf(const NetworkBridge &bridge, int timeoutSeconds)
{
    CasterRequest caster;
    caster.ntrip = bridge.serverType.Value() == kServerTypeNtrip;
    caster.host = bridge.serverAddress.Value();
    // toUInt gives 0 for text that is not a number, and the cast keeps only the low 16 bits, so
    // the port relies on the bridge check.
    caster.port = static_cast<quint16>(bridge.serverPort.Value().toUInt());
    caster.mountPoint = bridge.mountPoint.Value();
    caster.user = bridge.user.Value();
    caster.userAgent = UserAgent(bridge.agent);
    // Seconds become milliseconds, e.g. 10 becomes 10000.
    caster.timeoutMs = timeoutSeconds * 1000;
    // An unknown password leaves the request's default password.
    if (bridge.password.IsKnown())
        caster.password = bridge.password.Value().Reveal();
    return caster;
}
