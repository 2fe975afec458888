/*
 * Turns the command line into a CliParse: a usage error with its message, help, the version, or a
 * CliRequest to run. ParseCommandLine registers every option with QCommandLineParser, checks the
 * positional arguments and the set options against the command's entry in the Commands() table,
 * and then fills in the request. The --port values go through ParsePortList, which expands lists
 * and ranges and refuses duplicates and more than kMostRadios radios. RequestFileProblem then sets
 * the files a request writes against those it reads. The rest serve port:N sources, per-port file
 * names and the list of command names.
 */
#include "cli/CliOptions.h"

#include "filewrite/OutputPaths.h"
#include "files/SettingsFile.h"
#include "radio/HostName.h"
#include "radio/ValueTables.h"
#include "util/ShownText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace {

// The --help text; ParseCommandLine hands it to the parser as the application description.
const QString kDescription = QStringLiteral(
    "Reads and writes Tavo radios from the command line with the window's own download,\n"
    "upload, FCC check and file code.\n"
    "\n"
    "Commands:\n"
    "  ports\n"
    "      One line per serial port present: \"COM {n}\", a tab and the device it maps to,\n"
    "      and where the system knows it, a tab and the adapter (name, maker, serial\n"
    "      number, USB vendor:product).\n"
    "  download --port N [--baud B] [--output FILE] [--listing FILE] [--log FILE]\n"
    "           [--with-password] [--json]\n"
    "      Reads the radio and writes its configuration file (default: SN_{serial}.VexRadioConfig\n"
    "      in the current folder; only after a download without errors) and, with --listing,\n"
    "      the configuration listing. The network bridge's caster password goes into the\n"
    "      file only with --with-password.\n"
    "  upload FILE --port N [--baud B] [--accept-fcc] [--no-backup] [--no-verify] [--full]\n"
    "         [--dry-run] [--log FILE] [--per-radio TABLE.csv [--require-row]] [--json]\n"
    "      Opens the configuration file and runs the FCC check. With findings and without\n"
    "      --accept-fcc it prints them and stops before the port is opened; otherwise it\n"
    "      reads the radio into a backup file (\"Backup: {path}\" on stderr), prints the\n"
    "      changes on stderr as diff does (\"{field}: {radio's value} -> {new value}\"),\n"
    "      writes only what differs (the channel table whole, followed by the current\n"
    "      channel), reads it back and has the radio save it only when every value\n"
    "      matches. A radio that already holds the file gets only the save command\n"
    "      (result \"unchanged\"). --full writes every setting and the table as before;\n"
    "      without a backup it then reads nothing first.\n"
    "      --dry-run reads the radio, prints the changes on stdout and writes nothing\n"
    "      (no write, no save, no backup file; the FCC findings are printed, --accept-fcc\n"
    "      is not needed). Its exit status: 0 the radio already holds the file, 1 there\n"
    "      are changes (as diff's 1), the others as usual.\n"
    "  Radios on a serial server: wherever a port N goes (--port, port:N), an address\n"
    "      may go instead: tcp://HOST:PORT (raw TCP: the server's own line rate applies,\n"
    "      --baud cannot change it) or rfc2217://HOST:PORT (RFC 2217: the baud rate is set\n"
    "      on the server's port, --baud auto included); an IPv6 address goes in brackets,\n"
    "      rfc2217://[fd00::7]:4001. Exit status 3 when the server cannot be reached or\n"
    "      does not accept the baud rate, 5 when it drops the connection during a transfer.\n"
    "  Several radios: --port given several times, as a list (7,8,9 or\n"
    "      7,rfc2217://mast-3:4001) or as a range (33-40) serves the radios at the same\n"
    "      time and ends with a table on stdout: port, serial number, result, errors,\n"
    "      backup file, seconds. download then writes SN_{serial}.VexRadioConfig per radio\n"
    "      into the --output folder (default: the current folder); --log and --listing get\n"
    "      one file per port, {name}-COM{n}{ext}, for a server the address with ':' and\n"
    "      '/' as '_' ({name}-rfc2217___mast-3_4001{ext}). With --per-radio, each radio\n"
    "      gets FILE with the values of its row of TABLE.csv over it: the first column is\n"
    "      SN or PORT (a number or an address), the others are configuration-file keys\n"
    "      (MODE, CHANNEL, CALLSIGN, ...). The exit status is the worst of the radios'.\n"
    "  verify FILE\n"
    "      Prints the FCC check's findings for the configuration file.\n"
    "  export-csv FILE [--output OUT.csv]\n"
    "      Writes the channel table of the configuration file as CSV (to stdout without\n"
    "      --output): \"Channel,TX MHz,RX MHz,Bandwidth kHz\", then one line per channel.\n"
    "  import-csv FILE IN.csv --output NEW\n"
    "      Writes a configuration file with the settings of FILE and the channels of\n"
    "      IN.csv; a line of IN.csv that cannot be taken stops it, naming the line.\n"
    "  diff A B [--baud B] [--identity] [--json]\n"
    "      One line per difference, \"{field}: {A value} -> {B value}\"; A and B are each a\n"
    "      configuration file or port:N (read from that radio). Channels are CH 000 to\n"
    "      CH 199 with TX, RX and BW, settings go by their configuration-file key; the\n"
    "      identity only with --identity. Exit status: 0 equal, 1 different, 2 usage error\n"
    "      or a file that cannot be read, 3 a radio that could not be read completely.\n"
    "  link-check TRANSMITTER RECEIVER [RECEIVER...] [--baud B] [--json]\n"
    "      Checks that each receiver can hear the corrections the transmitter (a base or\n"
    "      a repeater) sends; each is a configuration file or port:N (read from that\n"
    "      radio). One line per finding, \"{receiver}: {what}: {transmitter's value} vs\n"
    "      {receiver's value}\", values as the configuration file writes them: MODE when\n"
    "      the transmitter is Rx Only or the receiver Tx Only; PROTOCOL, FEC or LINKRATE\n"
    "      different; \"CH {t} TX vs CH {r} RX\" when the receiver's RX frequency on its\n"
    "      current channel is not the transmitter's TX frequency on its own; \"CH {t} BW vs\n"
    "      CH {r} BW\" when their bandwidths differ; CALLSIGN when the transmitter has\n"
    "      none; CHANNEL when either has no current channel. A value a side does not give\n"
    "      is a finding too, shown as (none). Exit status: 0 every receiver can hear the\n"
    "      transmitter, 1 findings, 2 usage error or a file that cannot be read, 3 a radio\n"
    "      that could not be read completely.\n"
    "  caster-test FILE|port:N [--baud B] [--timeout S] [--json]\n"
    "      Tests the network bridge's server from this computer before the radio goes up:\n"
    "      for NTRIP (NETTYPE 1) it logs in to the caster with the mount point, user name\n"
    "      and password and waits up to S seconds (default 10) for corrections; for a\n"
    "      plain TCP server (NETTYPE 0) it connects. port:N reads the values, password\n"
    "      included, from that radio and writes nothing. Exit status: 0 corrections came\n"
    "      (or the TCP server accepts), 1 the caster refused the login, has no such mount\n"
    "      point or sent nothing, 2 usage error or a file without the values or (for NTRIP)\n"
    "      without the password, 3 the server or the radio could not be reached.\n"
    "\n"
    "--json (ports, download, upload, verify, diff, link-check, caster-test) prints one JSON\n"
    "document on stdout instead of the text; docs/cli-json.md describes it (from the package:\n"
    "/usr/share/doc/vexr-programmer/cli-json.md.gz).\n"
    "\n"
    "Results (the closing report, findings, the port list) go to stdout; progress and\n"
    "messages to stderr. The programming password and the port links come from the\n"
    "window's Settings.ini, which this tool never writes.\n"
    "\n"
    "Exit status: 0 done without errors; 1 the radio run counted errors; 2 usage error\n"
    "or a file that cannot be read or written; 3 the port could not be opened or the\n"
    "radio never answered (a refused programming password included); 4 FCC findings\n"
    "(verify, or upload without --accept-fcc); 5 the device was disconnected during the\n"
    "transfer; 128 + the signal (130, 143) when SIGINT or SIGTERM stopped a transfer\n"
    "between two exchanges (a second signal ends the program at once).");

// takesFile means the second positional argument is FILE, and takesCsv means a third one is
// required. diff sets takesCsv too, for its second configuration. options holds every option the
// command accepts; any other option that is set is refused.
struct CommandInfo {
    CliCommand command;
    bool takesFile;
    bool needsPort;
    QStringList options; // the value and flag options it accepts
    bool takesCsv = false;
    bool needsOutput = false;
};

// The table is built once, on the first call. Because std::map keeps its keys sorted, lookups are
// exact and case-sensitive and CommandNames lists the names alphabetically.
const std::map<QString, CommandInfo> &Commands()
{
    const QString json = QStringLiteral("json");
    static const std::map<QString, CommandInfo> commands{
        {QStringLiteral("ports"), {CliCommand::Ports, false, false, {json}}},
        {QStringLiteral("download"),
         {CliCommand::Download, false, true,
          {QStringLiteral("port"), QStringLiteral("baud"), QStringLiteral("output"), QStringLiteral("listing"),
           QStringLiteral("log"), QStringLiteral("with-password"), json}}},
        {QStringLiteral("upload"),
         {CliCommand::Upload, true, true,
          {QStringLiteral("port"), QStringLiteral("baud"), QStringLiteral("accept-fcc"), QStringLiteral("log"),
           QStringLiteral("no-backup"), QStringLiteral("no-verify"), QStringLiteral("full"),
           QStringLiteral("dry-run"), QStringLiteral("per-radio"), QStringLiteral("require-row"), json}}},
        {QStringLiteral("verify"), {CliCommand::Verify, true, false, {json}}},
        {QStringLiteral("export-csv"), {CliCommand::ExportCsv, true, false, {QStringLiteral("output")}}},
        {QStringLiteral("import-csv"),
         {CliCommand::ImportCsv, true, false, {QStringLiteral("output")}, true, true}},
        {QStringLiteral("diff"),
         {CliCommand::Diff, true, false, {QStringLiteral("baud"), QStringLiteral("identity"), json}, true}},
        {QStringLiteral("link-check"), {CliCommand::LinkCheck, true, false, {QStringLiteral("baud"), json}}},
        {QStringLiteral("caster-test"),
         {CliCommand::CasterTest, true, false, {QStringLiteral("baud"), QStringLiteral("timeout"), json}}},
    };
    return commands;
}

// Every refusal in this file ends through this helper, which carries its message as the usage
// text.
CliParse Usage(const QString &text)
{
    CliParse parse;
    parse.outcome = CliParse::Outcome::Usage;
    parse.text = text;
    return parse;
}

} // namespace

namespace {
// "the host name ..." as a message of its own.
QString Sentence(const QString &fragment)
{
    // Appending the period first guarantees that index 0 exists even for an empty fragment; "the
    // host name ..." becomes "The host name ....".
    QString text = fragment + QLatin1Char('.');
    text[0] = text[0].toUpper();
    return text;
}

QString PortListHint()
{
    return QStringLiteral("--port takes port numbers from 1 to %1, lists (7,8,9), ranges (33-40) and serial "
                          "servers (tcp://HOST:PORT, rfc2217://HOST:PORT)")
        .arg(kHighestPortNumber);
}
} // namespace

// Every failure writes the reason to *problem and returns an empty list, so problem must not be
// null. Each value is split at commas. An item with "://" is a server address; any other item is a
// port number or a range of two numbers.
QList<PortAddress> ParsePortList(const QStringList &values, QString *problem)
{
    // The lazy first group stops at the first dash, so "33 - 40" captures "33" and "40"; blanks
    // around either number are allowed.
    static const QRegularExpression range(QStringLiteral("^\\s*(\\S+?)\\s*-\\s*(\\S+)\\s*$"));
    const auto notAPort = [problem](const QString &text, const QString &why = QString()) {
        *problem = QStringLiteral("%1, not '%2'%3.")
                       .arg(PortListHint(), QuotedExcerpt(text), why.isEmpty() ? QString() : QStringLiteral(": ") + why);
        return QList<PortAddress>();
    };
    QList<PortAddress> ports;
    // The count cap is tested before duplicates. Two items for one device are refused: "7,7" as
    // named twice, and two different texts for one port of one server with both texts named.
    const auto add = [&ports, problem](const PortAddress &port) {
        if (ports.size() >= kMostRadios) {
            *problem = QStringLiteral("--port names more than %1 radios; one run serves at most %1.").arg(kMostRadios);
            return false;
        }
        for (const PortAddress &named : ports) {
            if (!named.SameDeviceAs(port))
                continue;
            *problem = named == port ? QStringLiteral("--port names %1 twice.").arg(port.Text())
                                     : QStringLiteral("--port names %1 and %2, one port of one server.")
                                           .arg(named.Text(), port.Text());
            return false;
        }
        ports.append(port);
        return true;
    };
    // A server's address holds no comma, so a list splits at every one.
    for (const QString &value : values) {
        for (const QString &item : value.split(QLatin1Char(','))) {
            if (item.contains(QLatin1String("://"))) {
                // Checked before Parse, so that an overlong host name gets its own sentence rather
                // than the general hint.
                const QString longHost = LongHostNameInAddress(item);
                if (!longHost.isEmpty()) {
                    *problem = Sentence(longHost);
                    return {};
                }
                QString why;
                const PortAddress server = PortAddress::Parse(item, kHighestPortNumber, &why);
                // Only a reason of its own (a port out of range, no IPv6
                // address) adds to the hint; "is neither ..." repeats it.
                if (!server.IsNetwork())
                    return notAPort(item.trimmed(), why.contains(QLatin1String(" is neither ")) ? QString() : why);
                if (!add(server))
                    return {};
                continue;
            }
            // 0 means the item is not a single port number; only then is it tried as a range.
            int first = ParsePortNumber(item);
            int last = first;
            if (first == 0) {
                // Only numbers make a range: "mast-3" is a host's name.
                const QRegularExpressionMatch match = range.match(item);
                if (!match.hasMatch())
                    return notAPort(item);
                first = ParsePortNumber(match.captured(1));
                last = ParsePortNumber(match.captured(2));
                // Either end not a number, or a reversed range such as "40-33", is refused.
                if (first == 0 || last == 0 || last < first)
                    return notAPort(item);
            }
            // last - first is one less than the range's size, so this refuses when the ports named
            // so far plus the whole range exceed kMostRadios. The test runs before the loop, so a
            // range like "1-100000" is refused without adding any of it.
            if (last - first >= kMostRadios || ports.size() + (last - first) >= kMostRadios) {
                *problem = QStringLiteral("--port names more than %1 radios; one run serves at most %1.")
                               .arg(kMostRadios);
                return {};
            }
            // add still checks every number of the range against the ports named before it.
            for (int n = first; n <= last; ++n) {
                if (!add(PortAddress::Com(n)))
                    return {};
            }
        }
    }
    // Reached only when no item was given at all; the message then quotes an empty text.
    if (ports.isEmpty())
        return notAPort(QString());
    return ports;
}

// The prefix is matched in any case, so "PORT:7" is a radio source too.
bool IsRadioSource(const QString &text)
{
    return text.startsWith(QLatin1String("port:"), Qt::CaseInsensitive);
}

// Unlike ParsePortList, problem may be null here; every failure returns the none address.
PortAddress RadioSourcePort(const QString &text, QString *problem)
{
    const auto fail = [&text, problem] {
        if (problem != nullptr) {
            *problem = QStringLiteral("'%1' names no port; a radio is port:N (N from 1 to %2), "
                                      "port:tcp://HOST:PORT or port:rfc2217://HOST:PORT.")
                           .arg(QuotedExcerpt(text))
                           .arg(kHighestPortNumber);
        }
        return PortAddress();
    };
    if (!IsRadioSource(text))
        return fail();
    // Skips the five characters of "port:".
    const QString rest = text.mid(5);
    if (!rest.contains(QLatin1String("://"))) {
        const int n = ParsePortNumber(rest);
        // A number that does not parse, 0 among them, is no port.
        return n > 0 ? PortAddress::Com(n) : fail();
    }
    const QString longHost = LongHostNameInAddress(rest);
    if (!longHost.isEmpty()) {
        if (problem != nullptr)
            *problem = Sentence(longHost);
        return PortAddress();
    }
    const PortAddress server = PortAddress::Parse(rest, kHighestPortNumber);
    return server.IsNetwork() ? server : fail();
}

// Puts "-" and the port's file-name part before the extension. "logs/run.txt" gives
// "logs/run-{part}.txt"; for ".log" the only dot starts the name, so there is no extension and the
// result is ".log-{part}".
QString PerPortPath(const QString &path, const PortAddress &port)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The extension is what follows the last dot, unless the dot starts the name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    const QString file = QStringLiteral("%1-%2%3").arg(stem, port.FileNamePart(), ext);
    // The folder part is kept exactly as given, separators included; a bare file name gives an
    // empty folder.
    const QString folder = path.left(path.size() - name.size());
    return folder + file;
}

CliParse ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("ports, download, upload, verify, export-csv, import-csv, diff, "
                                                "link-check or caster-test."),
                                 QStringLiteral("<command>"));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The configuration file (upload, verify, export-csv, import-csv, caster-test)."),
                                 QStringLiteral("[FILE]"));
    parser.addOptions({
        {QStringLiteral("port"),
         QStringLiteral("Serial port number N, as \"ports\" lists it (COM N), or a serial server: "
                        "tcp://HOST:PORT or rfc2217://HOST:PORT."),
         QStringLiteral("N")},
        {QStringLiteral("baud"),
         QStringLiteral("Cable baud rate: %1 (default %2), or auto: start at %2 and, when the radio does not "
                        "answer, use the rate it answers at.")
             .arg(CableBaudItems().join(QStringLiteral(", ")))
             .arg(kDefaultBaud),
         QStringLiteral("B")},
        {QStringLiteral("output"),
         QStringLiteral("download, import-csv: the configuration file to write; export-csv: the CSV file."),
         QStringLiteral("FILE")},
        {QStringLiteral("listing"), QStringLiteral("download: also write the configuration listing to FILE."),
         QStringLiteral("FILE")},
        {QStringLiteral("log"), QStringLiteral("download, upload: write the whole log to FILE (secrets masked)."),
         QStringLiteral("FILE")},
        {QStringLiteral("accept-fcc"),
         QStringLiteral("upload: accept all liability for the FCC check's findings and upload anyway.")},
        {QStringLiteral("no-backup"), QStringLiteral("upload: no backup of the radio before the first write.")},
        {QStringLiteral("no-verify"),
         QStringLiteral("upload: no read-back before the save command (the radio saves without it).")},
        {QStringLiteral("full"),
         QStringLiteral("upload: write every setting and the channel table, not only what differs from the radio.")},
        {QStringLiteral("dry-run"),
         QStringLiteral("upload: read the radio and print what an upload would change; write nothing.")},
        {QStringLiteral("per-radio"),
         QStringLiteral("upload: per-radio values, a CSV whose first column is SN or PORT and whose other "
                        "columns are configuration-file keys."),
         QStringLiteral("TABLE.csv")},
        {QStringLiteral("require-row"),
         QStringLiteral("upload --per-radio: skip, with an error, a radio that has no row in the table.")},
        {QStringLiteral("identity"), QStringLiteral("diff: compare the radios' identities too.")},
        {QStringLiteral("with-password"),
         QStringLiteral("download: write the network bridge's caster password into the configuration file.")},
        {QStringLiteral("timeout"),
         QStringLiteral("caster-test: seconds to wait for the connection, the answer and the first corrections "
                        "(1 to %1, default %2).")
             .arg(kLongestCasterTimeout)
             .arg(kDefaultCasterTimeout),
         QStringLiteral("S")},
        {QStringLiteral("json"), QStringLiteral("Print one JSON document on stdout instead of the text.")},
    });

    // Qt's own failures, such as an unknown option or an option without its value, become usage
    // errors with the parser's text.
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    // Without Qt's own options, --help-all has nothing more to show.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        CliParse parse;
        parse.outcome = CliParse::Outcome::Help;
        parse.text = parser.helpText();
        return parse;
    }
    if (parser.isSet(version)) {
        CliParse parse;
        parse.outcome = CliParse::Outcome::Version;
        parse.text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
        return parse;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return Usage(QStringLiteral("No command given."));
    // The command name must match a table key exactly.
    const auto found = Commands().find(positional.first());
    if (found == Commands().end())
        return Usage(QStringLiteral("Unknown command '%1'.").arg(QuotedExcerpt(positional.first())));
    const QString name = found->first;
    const CommandInfo &info = found->second;

    const QString linkCheckNeeds =
        QStringLiteral("'link-check' needs a transmitter and at least one receiver, each a file or port:N.");
    const bool linkCheck = info.command == CliCommand::LinkCheck;
    // link-check needs the command, a transmitter and at least one receiver: three positional
    // arguments.
    if (linkCheck && positional.size() < 3)
        return Usage(linkCheckNeeds);
    if (info.takesFile && positional.size() < 2)
        return Usage(QStringLiteral("'%1' needs a configuration file.").arg(name));
    // Checked before the generic CSV test, so diff, which also has takesCsv, gets its own message.
    if (info.command == CliCommand::Diff && positional.size() < 3)
        return Usage(QStringLiteral("'diff' needs two configurations, each a file or port:N."));
    if (info.takesCsv && positional.size() < 3)
        return Usage(QStringLiteral("'%1' needs a configuration file and a CSV file.").arg(name));
    // The number of positional arguments a command may take, the command itself included.
    // link-check is exempt because it takes any number of receivers.
    const int allowed = info.takesCsv ? 3 : info.takesFile ? 2 : 1;
    if (!linkCheck && positional.size() > allowed)
        return Usage(QStringLiteral("Unexpected argument '%1'.").arg(QuotedExcerpt(positional.at(allowed))));

    // Only options that were actually set are listed. A set option outside the command's list is
    // refused, whatever its value.
    for (const QString &option : parser.optionNames()) {
        if (!info.options.contains(option))
            return Usage(QStringLiteral("'%1' takes no option --%2.").arg(name, option));
    }
    // --port is the only option that may repeat; its values are merged by ParsePortList.
    for (const QString &option : info.options) {
        if (option != QLatin1String("port") && parser.values(option).size() > 1)
            return Usage(QStringLiteral("--%1 is given more than once.").arg(option));
    }

    CliParse parse;
    parse.outcome = CliParse::Outcome::Run;
    CliRequest &r = parse.request;
    r.command = info.command;
    if (info.takesFile) {
        // An empty argument ("") passes the count test above and is refused here.
        r.file = positional.at(1);
        if (r.file.isEmpty() && linkCheck)
            return Usage(linkCheckNeeds);
        if (r.file.isEmpty())
            return Usage(QStringLiteral("'%1' needs a configuration file.").arg(name));
    }
    if (info.command == CliCommand::Diff) {
        r.other = positional.at(2);
        if (r.file.isEmpty() || r.other.isEmpty())
            return Usage(QStringLiteral("'diff' needs two configurations, each a file or port:N."));
    } else if (linkCheck) {
        // Every argument from the third on is a receiver, and any empty one is refused.
        r.receivers = positional.mid(2);
        if (r.receivers.contains(QString()))
            return Usage(linkCheckNeeds);
    } else if (info.takesCsv) {
        r.csv = positional.at(2);
        if (r.csv.isEmpty())
            return Usage(QStringLiteral("'%1' needs a CSV file.").arg(name));
    }
    if (info.needsOutput && !parser.isSet(QStringLiteral("output")))
        return Usage(QStringLiteral("'%1' needs --output FILE.").arg(name));

    if (info.needsPort) {
        if (!parser.isSet(QStringLiteral("port")))
            return Usage(QStringLiteral("'%1' needs --port N.").arg(name));
        QString problem;
        r.ports = ParsePortList(parser.values(QStringLiteral("port")), &problem);
        if (r.ports.isEmpty())
            return Usage(problem);
        // Single-radio code uses r.port; r.ports keeps the whole list for a run over several
        // radios.
        r.port = r.ports.first();
    }
    // Auto leaves the default rate in place, since the auto search starts at the default.
    r.baud = QString::number(kDefaultBaud);
    r.baudGiven = parser.isSet(QStringLiteral("baud"));
    if (r.baudGiven) {
        const QString baud = parser.value(QStringLiteral("baud")).trimmed();
        // The text is trimmed, but "auto" must be written in lower case.
        if (baud == QLatin1String("auto")) {
            r.baudAuto = true;
        } else if (!CableBaudItems().contains(baud)) {
            return Usage(QStringLiteral("--baud takes one of %1 or auto, not '%2'.")
                             .arg(CableBaudItems().join(QStringLiteral(", ")),
                                  QuotedExcerpt(parser.value(QStringLiteral("baud")))));
        } else {
            r.baud = baud;
        }
    }
    // Only these four options are tested for an empty file name.
    for (const char *option : {"output", "listing", "log", "per-radio"}) {
        const QString key = QString::fromLatin1(option);
        if (parser.isSet(key) && parser.value(key).isEmpty())
            return Usage(QStringLiteral("--%1 needs a file name.").arg(key));
    }
    r.output = parser.value(QStringLiteral("output"));
    r.listing = parser.value(QStringLiteral("listing"));
    r.log = parser.value(QStringLiteral("log"));
    r.acceptFcc = parser.isSet(QStringLiteral("accept-fcc"));
    r.noBackup = parser.isSet(QStringLiteral("no-backup"));
    r.noVerify = parser.isSet(QStringLiteral("no-verify"));
    r.full = parser.isSet(QStringLiteral("full"));
    r.dryRun = parser.isSet(QStringLiteral("dry-run"));
    r.perRadio = parser.value(QStringLiteral("per-radio"));
    r.requireRow = parser.isSet(QStringLiteral("require-row"));
    if (r.requireRow && r.perRadio.isEmpty())
        return Usage(QStringLiteral("--require-row needs --per-radio TABLE.csv."));
    r.identity = parser.isSet(QStringLiteral("identity"));
    r.withPassword = parser.isSet(QStringLiteral("with-password"));
    // The text must be a whole number from 1 to kLongestCasterTimeout, so "10.5" or "ten" is
    // refused. Without --timeout the request keeps the value it starts with.
    if (parser.isSet(QStringLiteral("timeout"))) {
        const QString text = parser.value(QStringLiteral("timeout")).trimmed();
        bool ok = false;
        const int seconds = text.toInt(&ok);
        if (!ok || seconds < 1 || seconds > kLongestCasterTimeout) {
            return Usage(QStringLiteral("--timeout takes whole seconds from 1 to %1, not '%2'.")
                             .arg(kLongestCasterTimeout)
                             .arg(QuotedExcerpt(parser.value(QStringLiteral("timeout")))));
        }
        r.timeoutSeconds = seconds;
    }
    r.json = parser.isSet(QStringLiteral("json"));
    return parse;
}

namespace {
// The files a fleet run writes per port in place of one named file.
QList<NamedFile> PerPortFiles(const QString &role, const QString &path, const QList<PortAddress> &ports)
{
    // An empty path gives no files, so an option that was not set adds nothing to the checks.
    if (path.isEmpty())
        return {};
    QList<NamedFile> files;
    for (const PortAddress &port : ports)
        files.append({role, PerPortPath(path, port)});
    return files;
}
} // namespace

// Sends OutputFileProblem the files the command writes and, as the second list, the files it
// reads; the settings file is always among those read. Commands that write no file here give
// nullopt without a check.
std::optional<QString> RequestFileProblem(const CliRequest &request)
{
    const NamedFile settings{QStringLiteral("the settings file"), SettingsFilePath()};
    // With several radios each port writes a log of its own, so each per-port name is checked.
    const QList<NamedFile> logs = request.SeveralRadios()
                                      ? PerPortFiles(QStringLiteral("--log"), request.log, request.ports)
                                      : QList<NamedFile>{{QStringLiteral("--log"), request.log}};
    switch (request.command) {
    case CliCommand::Download:
        if (request.SeveralRadios()) {
            // The configuration files go into the --output folder, named by serial number.
            if (!request.output.isEmpty() && !QFileInfo(request.output).isDir()) {
                return QStringLiteral("with several ports, --output names the folder for the configuration "
                                      "files, and %1 is not a folder.")
                    .arg(QuotedExcerpt(request.output));
            }
            return OutputFileProblem(PerPortFiles(QStringLiteral("--listing"), request.listing, request.ports) + logs,
                                     {settings});
        }
        return OutputFileProblem(QList<NamedFile>{{QStringLiteral("--output"), request.output},
                                                  {QStringLiteral("--listing"), request.listing}}
                                     + logs,
                                 {settings});
    case CliCommand::Upload:
        return OutputFileProblem(logs, {{QStringLiteral("the configuration file"), request.file},
                                        {QStringLiteral("--per-radio"), request.perRadio},
                                        settings});
    case CliCommand::ExportCsv:
        return OutputFileProblem({{QStringLiteral("--output"), request.output}},
                                 {{QStringLiteral("the configuration file"), request.file}, settings});
    case CliCommand::ImportCsv:
        return OutputFileProblem({{QStringLiteral("--output"), request.output}},
                                 {{QStringLiteral("the configuration file"), request.file},
                                  {QStringLiteral("the CSV file"), request.csv},
                                  settings});
    // These commands write no file that is checked here.
    case CliCommand::Ports:
    case CliCommand::Verify:
    case CliCommand::Diff:
    case CliCommand::LinkCheck:
    case CliCommand::CasterTest:
        break;
    }
    return std::nullopt;
}

std::optional<QString> NonUtf8Argument(const QList<QByteArray> &arguments)
{
    // Stops at the first argument that is not valid UTF-8 and quotes it through ShownBytes;
    // nullopt when every argument is valid.
    for (const QByteArray &argument : arguments) {
        if (!IsValidUtf8(argument)) {
            return QStringLiteral("'%1' is not valid UTF-8; file names must be UTF-8 to be found")
                .arg(ShownBytes(argument));
        }
    }
    return std::nullopt;
}

QStringList CommandNames()
{
    QStringList names;
    // The names come in the table's key order, which is alphabetical.
    for (const auto &command : Commands())
        names << command.first;
    return names;
}
