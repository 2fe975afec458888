/*
 * Turns a finished caster test into the one line a person reads. It picks the sentence by the
 * result's kind and fills it from the request's host, port, user and mount point and from the
 * result's counts, seconds and reason. The password is never read here.
 */
#include "caster/CasterResult.h"

namespace {
// Mount point names past this many are only counted in the list's tail.
constexpr int kMostNamesShown = 10;

QString Seconds(double seconds)
{
    // Seconds are shown with one decimal place: 1.96 becomes "2.0".
    return QString::number(seconds, 'f', 1);
}

// "M0, M1, M2" or "M0, …, M9 … and 40 more".
QString MountPointList(const CasterResult &result)
{
    const QStringList names = result.mountPoints.mid(0, kMostNamesShown);
    if (names.isEmpty())
        return QStringLiteral("(none)");
    QString list = names.join(QStringLiteral(", "));
    // This counts both the kept names that are not shown and those the reader only counted. With
    // 12 names kept and 30 more counted, 10 are shown and more is 2 + 30 = 32.
    const qint64 more = result.mountPoints.size() - names.size() + result.moreMountPoints;
    if (more > 0)
        list += QStringLiteral(" \u2026 and %1 more").arg(more);
    return list;
}
} // namespace

QString CasterResultText(const CasterRequest &r, const CasterResult &result)
{
    const QString at = QStringLiteral("%1:%2").arg(r.host).arg(r.port);
    switch (result.kind) {
    case CasterResult::Kind::Corrections:
        // An empty user name is shown as a placeholder, so the sentence still reads.
        return QStringLiteral("Caster %1 accepted %2 for %3: %4 bytes of corrections in %5 s.")
            .arg(at, r.user.isEmpty() ? QStringLiteral("(no user name)") : r.user, r.mountPoint)
            .arg(result.bytes)
            .arg(Seconds(result.seconds));
    case CasterResult::Kind::Refused:
        return QStringLiteral("Caster %1 refused the user name or password for %2.").arg(at, r.mountPoint);
    case CasterResult::Kind::NoMountPoint:
        // A table cut off by the timeout says so, and its list holds only what arrived.
        if (!result.tableComplete) {
            return QStringLiteral("Caster %1 has no mount point %2; its source table had not ended after %3 s; it "
                                  "offers at least: %4.")
                .arg(at, r.mountPoint, Seconds(result.seconds), MountPointList(result));
        }
        return QStringLiteral("Caster %1 has no mount point %2; it offers: %3.")
            .arg(at, r.mountPoint, MountPointList(result));
    case CasterResult::Kind::NoCorrections:
        return QStringLiteral("Caster %1 accepted the request but sent no corrections in %2 s.")
            .arg(at, Seconds(result.seconds));
    case CasterResult::Kind::Unreachable:
        return QStringLiteral("Cannot reach %1: %2.").arg(at, result.reason);
    case CasterResult::Kind::ServerAccepts:
        return QStringLiteral("Server %1 accepts connections.").arg(at);
    case CasterResult::Kind::BadAnswer:
        return QStringLiteral("Caster %1 %2.").arg(at, result.reason);
    case CasterResult::Kind::WebServer:
        return QStringLiteral("%1 answered as a web server, not as an NTRIP caster (HTTP %2).")
            .arg(at)
            .arg(result.httpStatus);
    }
    // This is reached only for a kind value outside the enumeration, and the text is then empty.
    return QString();
}
