/*
 * Defines the simulator's command-line options and turns their parsed values into SimSettings for
 * the runner and the engine. AddSimOptions registers the options and help text on a parser. Once
 * the parser has processed the arguments, ReadSimOptions checks each value's range and
 * combination, fills in the settings, and stops with a message at the first bad value. Numeric
 * options and the password that are left out keep whatever the settings already hold; garble,
 * login, faults and the state and dump paths are always set.
 */
#include "sim/SimCommandLine.h"

#include "sim/PortLink.h"

#include <QStringList>

namespace sim {

namespace {

// Each name is used both to declare an option and to read it back.
const QString kCom = QStringLiteral("com");
const QString kBaud = QStringLiteral("baud");
const QString kCableBaud = QStringLiteral("cable-baud");
const QString kGarble = QStringLiteral("garble");
const QString kLatency = QStringLiteral("latency");
const QString kLate = QStringLiteral("late");
const QString kState = QStringLiteral("state");
const QString kDump = QStringLiteral("dump");
const QString kFault = QStringLiteral("fault");
const QString kPassword = QStringLiteral("password");
const QString kNoLogin = QStringLiteral("no-login");

// The fault option's help lists every name from AllFaultKinds, in that order.
QString FaultHelp()
{
    QStringList names;
    for (FaultKind kind : AllFaultKinds())
        names << FaultName(kind);
    return QStringLiteral("Inject a fault (repeatable). NAME is one of %1. TARGET limits it to "
                          "wake, mode, password, save, R<letter> (reads of that letter), W<code> "
                          "(writes with that code) or <letter> (that register's reads and writes); "
                          "*COUNT limits it to the first COUNT frames it touches. Example: "
                          "--fault no-reply:wake*1 --fault wrong-letter:e")
        .arg(names.join(QLatin1String(", ")));
}

// An absent option returns true and leaves `value` as it was. A present one must be a whole number
// from min to max inclusive; for example, --latency 70000 fails with "--latency wants a number
// from 0 to 60000, not "70000"".
bool ReadNumber(const QCommandLineParser &parser, const QString &name, int min, int max, int &value,
                QString *error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int number = parser.value(name).toInt(&ok);
    if (!ok || number < min || number > max) {
        if (error)
            *error = QStringLiteral("--%1 wants a number from %2 to %3, not \"%4\"")
                         .arg(name)
                         .arg(min)
                         .arg(max)
                         .arg(parser.value(name));
        return false;
    }
    value = number;
    return true;
}

} // namespace

void AddSimOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Simulated UHF data radio on a pseudo-terminal. Serves the default radio at once and prints the "
        "device path as the first line of its output. Runs until SIGINT, SIGTERM or SIGHUP, until its "
        "standard input reaches end of file when that input is a pipe (so it ends with the program that "
        "started it; a terminal or /dev/null is never read), or until a vanish fault has pulled the device "
        "away. Messages go to standard error."));
    parser.addHelpOption();
    parser.addOptions({
        {kCom, QStringLiteral("Link ports/COM<N> in the settings folder to the device, so the programmer "
                              "finds it as \"COM <N>\" (N from 1 to 256), described as \"Simulated radio\" by "
                              "ports/COM<N>.txt beside it; both are removed at exit."),
         QStringLiteral("N")},
        {kBaud, QStringLiteral("Pace the cable at B baud, 11 bit times a byte, both ways (default: no "
                               "pacing)."),
         QStringLiteral("B")},
        {kCableBaud, QStringLiteral("The radio's own cable rate: answer only while the programmer's port is set "
                                    "to B baud (default: any rate). Pacing still follows --baud."),
         QStringLiteral("B")},
        {kGarble, QStringLiteral("At any other rate than --cable-baud, answer with the garbage a mismatched "
                                 "UART makes of the bytes instead of nothing.")},
        {kLatency, QStringLiteral("Wait MS milliseconds before each answer (default 0)."), QStringLiteral("MS")},
        {kLate, QStringLiteral("Pause of a late-reply fault in milliseconds (default 3500)."),
         QStringLiteral("MS")},
        {kState, QStringLiteral("Load register values from FILE over the defaults."), QStringLiteral("FILE")},
        {kDump, QStringLiteral("Write the register values to FILE at exit."), QStringLiteral("FILE")},
        {kFault, FaultHelp(), QStringLiteral("NAME[:TARGET][*COUNT]")},
        {kPassword, QStringLiteral("The eight digits the radio accepts (default 73150462)."),
         QStringLiteral("DIGITS")},
        {kNoLogin, QStringLiteral("Answer reads and writes without wake-up, programming mode and password.")},
    });
}

bool ReadSimOptions(const QCommandLineParser &parser, SimSettings &settings, QString *error)
{
    // The checks short-circuit, so only the first bad number is reported, in this order.
    if (!ReadNumber(parser, kCom, 1, kHighestComNumber, settings.runner.comNumber, error)
        || !ReadNumber(parser, kBaud, 1, 4000000, settings.runner.baud, error)
        || !ReadNumber(parser, kCableBaud, 1, 4000000, settings.runner.cableBaud, error)
        || !ReadNumber(parser, kLatency, 0, 60000, settings.runner.latencyMs, error)
        || !ReadNumber(parser, kLate, 0, 600000, settings.engine.lateReplyMs, error))
        return false;
    settings.runner.garble = parser.isSet(kGarble);
    // Garbling happens only at a rate other than the cable rate, so it is refused when no cable
    // rate was given.
    if (settings.runner.garble && settings.runner.cableBaud == 0) {
        if (error)
            *error = QStringLiteral("--garble needs --cable-baud");
        return false;
    }
    settings.statePath = parser.value(kState);
    settings.dumpPath = parser.value(kDump);
    if (parser.isSet(kPassword)) {
        // The password frame always carries eight characters.
        settings.engine.password = parser.value(kPassword).toLatin1();
        if (settings.engine.password.size() != 8) {
            if (error)
                *error = QStringLiteral("--password wants eight characters");
            return false;
        }
    }
    // Login is required unless --no-login is given.
    settings.engine.requireProgrammingMode = !parser.isSet(kNoLogin);
    // Faults are cleared first, so the settings hold exactly the --fault options given, in
    // command-line order; the first text that FaultSpec::Parse rejects ends reading, with Parse's
    // message.
    settings.faults.clear();
    for (const QString &text : parser.values(kFault)) {
        FaultSpec fault;
        if (!FaultSpec::Parse(text, fault, error))
            return false;
        settings.faults.append(fault);
    }
    return true;
}

} // namespace sim
