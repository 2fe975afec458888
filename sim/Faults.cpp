/*
 * Names the simulator's fault kinds, and parses and prints fault specs of the form
 * NAME[:TARGET][*COUNT]. The one table kFaultNames serves both directions of the name mapping and
 * gives the order AllFaultKinds returns. Parse takes the count off the end first, then splits the
 * name from the target at the first colon, checks the target, and only then looks up the name.
 */
#include "sim/Faults.h"

#include "sim/SimRegisters.h"

#include <QStringList>

namespace sim {

namespace {

struct NamedFault {
    FaultKind kind;
    const char *name;
};

// A kind missing from this table would get an empty name from FaultName and be left out of
// AllFaultKinds.
constexpr NamedFault kFaultNames[] = {
    {FaultKind::NoReply, "no-reply"},
    {FaultKind::LateReply, "late-reply"},
    {FaultKind::Noise, "noise"},
    {FaultKind::CrLf, "crlf"},
    {FaultKind::ShortAck, "short-ack"},
    {FaultKind::WrongLetter, "wrong-letter"},
    {FaultKind::BadChecksum, "bad-checksum"},
    {FaultKind::TruncatedTable, "truncated-table"},
    {FaultKind::Vanish, "vanish"},
    {FaultKind::RefusePassword, "refuse-password"},
    {FaultKind::DropWrite, "drop-write"},
    {FaultKind::RefuseWrite, "refuse-write"},
    {FaultKind::KeepTail, "keep-tail"},
    {FaultKind::ChangeOnWrite, "change-on-write"},
};

// An empty target and the four command names pass; one character must be a read letter
// RegisterByRead knows; two characters must be R or W and then a printable, non-blank ASCII byte.
// Example: "Wq" passes and "W " does not.
bool TargetIsValid(const QString &target)
{
    static const QStringList commands = {QStringLiteral("wake"), QStringLiteral("mode"), QStringLiteral("password"),
                                         QStringLiteral("save")};
    if (target.isEmpty() || commands.contains(target))
        return true;
    const QByteArray latin = target.toLatin1();
    if (latin.size() == 1)
        return RegisterByRead(latin.at(0)) != nullptr;
    return latin.size() == 2 && (latin.at(0) == 'R' || latin.at(0) == 'W') && latin.at(1) > ' ' && latin.at(1) < 0x7F;
}

} // namespace

QString FaultName(FaultKind kind)
{
    for (const NamedFault &f : kFaultNames)
        if (f.kind == kind)
            return QLatin1String(f.name);
    return QString();
}

QList<FaultKind> AllFaultKinds()
{
    QList<FaultKind> kinds;
    for (const NamedFault &f : kFaultNames)
        kinds.append(f.kind);
    return kinds;
}

bool FaultSpec::Parse(const QString &text, FaultSpec &spec, QString *error)
{
    // The message quotes the untrimmed input; with a null error pointer only false comes back.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("fault \"%1\": %2").arg(text, why);
        return false;
    };
    QString rest = text.trimmed();
    FaultSpec parsed;

    // Everything after the first "*" must be a whole number from 1, so "noise*0" and "noise*x"
    // fail; without a "*", count keeps -1. Example: "no-reply:wake*1" leaves count 1 and rest
    // "no-reply:wake".
    const int star = rest.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        bool ok = false;
        parsed.count = rest.mid(star + 1).toInt(&ok);
        if (!ok || parsed.count < 1)
            return fail(QStringLiteral("the count after \"*\" must be a number from 1"));
        rest.truncate(star);
    }
    // Only the first colon splits, so in "a:b:c" the target is "b:c", which TargetIsValid then
    // refuses.
    const int colon = rest.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? rest : rest.left(colon);
    parsed.target = colon < 0 ? QString() : rest.mid(colon + 1);
    if (colon >= 0 && parsed.target.isEmpty())
        return fail(QStringLiteral("nothing after \":\""));
    // The target is judged before the name, so "bogus:zz" is reported as an unknown target, not an
    // unknown name.
    if (!TargetIsValid(parsed.target))
        return fail(QStringLiteral("unknown target \"%1\"").arg(parsed.target));

    for (const NamedFault &f : kFaultNames) {
        if (name == QLatin1String(f.name)) {
            parsed.kind = f.kind;
            if (parsed.kind == FaultKind::ChangeOnWrite && parsed.target.size() != 1)
                return fail(QStringLiteral("it wants the read letter of the register it changes"));
            // The caller's spec is only written on success; every failure leaves it as it was.
            spec = parsed;
            return true;
        }
    }
    QStringList names;
    for (const NamedFault &f : kFaultNames)
        names << QLatin1String(f.name);
    return fail(QStringLiteral("unknown name; known are %1").arg(names.join(QLatin1String(", "))));
}

QString FaultSpec::ToString() const
{
    // Builds the form Parse reads, leaving out an empty target and a count of -1. Example:
    // WrongLetter, "e", -1 gives "wrong-letter:e".
    QString text = FaultName(kind);
    if (!target.isEmpty())
        text += QLatin1Char(':') + target;
    if (count >= 0)
        text += QLatin1Char('*') + QString::number(count);
    return text;
}

} // namespace sim
