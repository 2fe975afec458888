/*
 * Checks vexr-cli's command-line parsing by calling its functions directly, with no process
 * started and no radio present. Each case gives the words after the program name and reads back
 * the outcome (Run, Usage, Help or Version), the filled request or the problem text. Besides whole
 * command lines it covers the helpers those lines rest on: single port numbers, port lists with
 * ranges and server addresses, per-port output file names, and port:N sources that stand in place
 * of a configuration file. Usage cases match part of the message, so a message can be reworded
 * only where no case quotes that part.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

namespace {

// Puts a program name before the arguments, so each case lists only what a user types after it.
CliParse Parse(const QStringList &arguments)
{
    return ParseCommandLine(QStringList{QStringLiteral("vexr-cli")} + arguments);
}

} // namespace

TEST(CliOptions, CommandsTakeTheirOptions)
{
    // The --listing=a.txt form is mixed in with the spaced forms to show that both spellings are
    // taken. The baud is not given here, so the expectation below pins its default of "115200" and
    // acceptFcc staying false.
    CliParse p = Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("12"),
                        QStringLiteral("--output"), QStringLiteral("a.cfg"), QStringLiteral("--listing=a.txt"),
                        QStringLiteral("--log"), QStringLiteral("a.log")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    EXPECT_EQ(p.request.command, CliCommand::Download);
    EXPECT_EQ(p.request.port, PortAddress::Com(12));
    EXPECT_EQ(p.request.baud, QStringLiteral("115200"));
    EXPECT_EQ(p.request.output, QStringLiteral("a.cfg"));
    EXPECT_EQ(p.request.listing, QStringLiteral("a.txt"));
    EXPECT_EQ(p.request.log, QStringLiteral("a.log"));
    EXPECT_FALSE(p.request.acceptFcc);

    // --baud comes before the command, so global options may lead, and "com 3" with a blank inside
    // is one port value naming COM 3.
    p = Parse({QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("upload"), QStringLiteral("x.cfg"),
               QStringLiteral("--accept-fcc"), QStringLiteral("--port"), QStringLiteral("com 3")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    EXPECT_EQ(p.request.command, CliCommand::Upload);
    EXPECT_EQ(p.request.file, QStringLiteral("x.cfg"));
    EXPECT_EQ(p.request.port, PortAddress::Com(3));
    EXPECT_EQ(p.request.baud, QStringLiteral("9600"));
    EXPECT_TRUE(p.request.acceptFcc);

    p = Parse({QStringLiteral("verify"), QStringLiteral("y.cfg")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run);
    EXPECT_EQ(p.request.command, CliCommand::Verify);
    EXPECT_EQ(p.request.file, QStringLiteral("y.cfg"));

    p = Parse({QStringLiteral("ports")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run);
    EXPECT_EQ(p.request.command, CliCommand::Ports);

    // The same command is parsed twice to show that withPassword is false by default and only
    // --with-password sets it.
    p = Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run);
    EXPECT_FALSE(p.request.withPassword) << "the caster password is written only when asked for";
    p = Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--with-password")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    EXPECT_TRUE(p.request.withPassword);

    // With no --timeout given the caster test waits 10 seconds.
    p = Parse({QStringLiteral("caster-test"), QStringLiteral("bridge.VexRadioConfig")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    EXPECT_EQ(p.request.command, CliCommand::CasterTest);
    EXPECT_EQ(p.request.file, QStringLiteral("bridge.VexRadioConfig"));
    EXPECT_EQ(p.request.timeoutSeconds, 10);
    // A port:7 source takes the place of the configuration file and is kept as written in
    // request.file, while --baud still applies to the caster test.
    p = Parse({QStringLiteral("caster-test"), QStringLiteral("port:7"), QStringLiteral("--timeout"), QStringLiteral("3"),
               QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--json")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    EXPECT_EQ(p.request.file, QStringLiteral("port:7"));
    EXPECT_EQ(p.request.timeoutSeconds, 3);
    EXPECT_EQ(p.request.baud, QStringLiteral("9600"));
    EXPECT_TRUE(p.request.json);

    // For link-check the first source is the transmitter and goes to request.file; the rest go to
    // receivers in order, duplicates kept. An option between them, here --json, does not end the
    // list. "--baud auto" sets baudAuto rather than a rate.
    p = Parse({QStringLiteral("link-check"), QStringLiteral("port:7"), QStringLiteral("b.cfg"), QStringLiteral("--json"),
               QStringLiteral("port:8"), QStringLiteral("b.cfg"), QStringLiteral("--baud"), QStringLiteral("auto")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    EXPECT_EQ(p.request.command, CliCommand::LinkCheck);
    EXPECT_EQ(p.request.file, QStringLiteral("port:7"));
    EXPECT_EQ(p.request.receivers,
              QStringList({QStringLiteral("b.cfg"), QStringLiteral("port:8"), QStringLiteral("b.cfg")}));
    EXPECT_TRUE(p.request.baudAuto);
    EXPECT_TRUE(p.request.json);
}

// Only the five cable rates are taken; blanks around the value are trimmed before it is stored, so
// " 57600 " becomes "57600".
TEST(CliOptions, EveryCableRateIsTakenAndNothingElse)
{
    for (const char *baud : {"9600", "19200", "38400", "57600", "115200", " 57600 "}) {
        const CliParse p = Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("1"),
                                  QStringLiteral("--baud"), QString::fromLatin1(baud)});
        ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << baud;
        EXPECT_EQ(p.request.baud, QString::fromLatin1(baud).trimmed());
    }
    // Each rejected rate gives a usage error whose text lists all five allowed rates, including
    // the empty value and a rate with a unit after it.
    for (const char *baud : {"4800", "115,200", "0", "", "abc", "96000", "9600 baud"}) {
        const CliParse p = Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("1"),
                                  QStringLiteral("--baud"), QString::fromLatin1(baud)});
        EXPECT_EQ(p.outcome, CliParse::Outcome::Usage) << baud;
        EXPECT_TRUE(p.text.contains(QStringLiteral("9600, 19200, 38400, 57600, 115200"))) << p.text.toStdString();
    }
}

// ParsePortNumber yields 0 for anything it does not take, so "0" and every rejected text look
// alike. A "COM" prefix in either case, a blank after it and blanks around the whole are allowed.
// Numbers above 256, signs, trailing letters, device paths and a second number are not.
TEST(CliOptions, PortNumbers)
{
    const struct {
        const char *text;
        int number;
    } cases[] = {
        {"7", 7}, {"COM7", 7}, {"com 12", 12}, {" COM 3 ", 3}, {"256", 256}, {"COM 256", 256}, {"0", 0}, {"257", 0}, {"65535", 0},
        {"-3", 0}, {"COM", 0}, {"7a", 0}, {"", 0}, {"/dev/ttyS0", 0}, {"COM1 2", 0},
    };
    // The input is printed with each failure so a broken case can be told apart from the others in
    // the table.
    for (const auto &c : cases)
        EXPECT_EQ(ParsePortNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

// Every case must end in Usage, and its text must contain the quoted words. An empty QString
// counts as a missing file or source, and each command rejects the options it does not use by
// naming them.
TEST(CliOptions, UsageErrorsSayWhatIsWrong)
{
    const struct {
        QStringList arguments;
        const char *says;
    } cases[] = {
        {{}, "No command given."},
        {{QStringLiteral("erase")}, "Unknown command 'erase'."},
        {{QStringLiteral("download")}, "'download' needs --port N."},
        {{QStringLiteral("download"), QStringLiteral("--port")}, "--port"},
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("x")}, "--port takes port numbers"},
        {{QStringLiteral("upload"), QStringLiteral("--port"), QStringLiteral("1")}, "'upload' needs a configuration file."},
        {{QStringLiteral("verify")}, "'verify' needs a configuration file."},
        {{QStringLiteral("verify"), QString()}, "'verify' needs a configuration file."},
        {{QStringLiteral("verify"), QStringLiteral("a"), QStringLiteral("b")}, "Unexpected argument 'b'."},
        {{QStringLiteral("ports"), QStringLiteral("extra")}, "Unexpected argument 'extra'."},
        {{QStringLiteral("verify"), QStringLiteral("a"), QStringLiteral("--log"), QStringLiteral("l")},
         "'verify' takes no option --log."},
        {{QStringLiteral("ports"), QStringLiteral("--port"), QStringLiteral("1")}, "'ports' takes no option --port."},
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("1"), QStringLiteral("--accept-fcc")},
         "'download' takes no option --accept-fcc."},
        {{QStringLiteral("upload"), QStringLiteral("a"), QStringLiteral("--port"), QStringLiteral("1"),
          QStringLiteral("--output"), QStringLiteral("o")},
         "'upload' takes no option --output."},
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("1"), QStringLiteral("--port"),
          QStringLiteral("COM1")},
         "--port names COM 1 twice."},
        {{QStringLiteral("upload"), QStringLiteral("a"), QStringLiteral("--port"), QStringLiteral("1"),
          QStringLiteral("--require-row")},
         "--require-row needs --per-radio TABLE.csv."},
        {{QStringLiteral("diff"), QStringLiteral("a")}, "'diff' needs two configurations, each a file or port:N."},
        {{QStringLiteral("diff"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("--port"), QStringLiteral("1")},
         "'diff' takes no option --port."},
        {{QStringLiteral("export-csv"), QStringLiteral("a"), QStringLiteral("--json")},
         "'export-csv' takes no option --json."},
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("1"), QStringLiteral("--output=")},
         "--output needs a file name."},
        {{QStringLiteral("download"), QStringLiteral("--bogus")}, "bogus"},
        {{QStringLiteral("link-check")}, "'link-check' needs a transmitter and at least one receiver"},
        {{QStringLiteral("link-check"), QStringLiteral("a")}, "'link-check' needs a transmitter and at least one receiver"},
        {{QStringLiteral("link-check"), QStringLiteral("a"), QStringLiteral("b"), QString()},
         "'link-check' needs a transmitter and at least one receiver"},
        {{QStringLiteral("link-check"), QString(), QStringLiteral("b")},
         "'link-check' needs a transmitter and at least one receiver"},
        {{QStringLiteral("caster-test")}, "'caster-test' needs a configuration file."},
        {{QStringLiteral("caster-test"), QStringLiteral("a"), QStringLiteral("--timeout"), QStringLiteral("0")},
         "--timeout takes whole seconds from 1 to 600, not '0'."},
        {{QStringLiteral("caster-test"), QStringLiteral("a"), QStringLiteral("--timeout"), QStringLiteral("2.5")},
         "--timeout takes whole seconds from 1 to 600, not '2.5'."},
        {{QStringLiteral("caster-test"), QStringLiteral("a"), QStringLiteral("--port"), QStringLiteral("1")},
         "'caster-test' takes no option --port."},
        {{QStringLiteral("upload"), QStringLiteral("a"), QStringLiteral("--port"), QStringLiteral("1"),
          QStringLiteral("--with-password")},
         "'upload' takes no option --with-password."},
    };
    for (const auto &c : cases) {
        const CliParse p = Parse(c.arguments);
        // The joined arguments show which case failed, because the table has no names.
        EXPECT_EQ(p.outcome, CliParse::Outcome::Usage) << c.arguments.join(QLatin1Char(' ')).toStdString();
        // A substring match leaves the rest of each message free, for example hints added after
        // the quoted part.
        EXPECT_TRUE(p.text.contains(QString::fromLatin1(c.says))) << p.text.toStdString();
    }
}

// Each help option gives Help even after a command, and the help text must name every command form
// and option listed below, so a new option needs both a help line and a word here.
TEST(CliOptions, HelpAndVersionWinOverEverythingElse)
{
    for (const char *option : {"--help", "-h", "--help-all"}) {
        const CliParse p = Parse({QStringLiteral("download"), QString::fromLatin1(option)});
        EXPECT_EQ(p.outcome, CliParse::Outcome::Help) << option;
        for (const char *word : {"ports", "download --port N", "upload FILE", "verify FILE", "--baud", "--output",
                                 "--listing", "--log", "--accept-fcc", "--version", "--with-password",
                                 "caster-test FILE|port:N", "--timeout",
                                 "link-check TRANSMITTER RECEIVER [RECEIVER...]"})
            EXPECT_TRUE(p.text.contains(QString::fromLatin1(word))) << word;
    }
    // --version alone gives Version with some text; its exact content is not checked.
    const CliParse v = Parse({QStringLiteral("--version")});
    EXPECT_EQ(v.outcome, CliParse::Outcome::Version);
    EXPECT_FALSE(v.text.isEmpty());
}

// ParsePortList joins several --port values in the order given, expanding commas and ranges and
// keeping server addresses whole. A port named twice across values is refused, and a refused list
// comes back empty with the problem set. An empty ports entry with no problem means all 256 COM
// ports, as 1-256 gives. A server address keeps the case of its host but gets a lower-case scheme.
// tcp and rfc2217 to the same host and network port, even with the host in another case, count as
// one port of one server.
TEST(CliOptions, PortListsAndRangesNameEachRadioOnce)
{
    const struct {
        QStringList values;
        const char *ports;   // as the ports read back, joined by blanks; empty for 1 to 256
        const char *problem; // empty when the list is taken
    } cases[] = {
        {{QStringLiteral("7")}, "COM 7", ""},
        {{QStringLiteral("7,8,9")}, "COM 7|COM 8|COM 9", ""},
        {{QStringLiteral("33-36")}, "COM 33|COM 34|COM 35|COM 36", ""},
        {{QStringLiteral("9"), QStringLiteral("COM 3, 5 - 6")}, "COM 9|COM 3|COM 5|COM 6", ""},
        // Servers mix with numbers; a host's hyphen is no range, its colons
        // and an IPv6 literal's do not split the list.
        {{QStringLiteral("7,rfc2217://mast-3:4001")}, "COM 7|rfc2217://mast-3:4001", ""},
        {{QStringLiteral("tcp://10.0.0.5:4000, 8-9,rfc2217://[fd00::7]:4001")},
         "tcp://10.0.0.5:4000|COM 8|COM 9|rfc2217://[fd00::7]:4001", ""},
        {{QStringLiteral("RFC2217://Mast-3:4001")}, "rfc2217://Mast-3:4001", ""},
        {{QStringLiteral("7,7")}, "", "--port names COM 7 twice."},
        {{QStringLiteral("5-8"), QStringLiteral("6")}, "", "--port names COM 6 twice."},
        {{QStringLiteral("rfc2217://mast-3:4001,rfc2217://mast-3:4001")}, "", "--port names rfc2217://mast-3:4001 twice."},
        {{QStringLiteral("tcp://mast-3:4001"), QStringLiteral("rfc2217://MAST-3:4001")},
         "",
         "--port names tcp://mast-3:4001 and rfc2217://MAST-3:4001, one port of one server."},
        {{QStringLiteral("8-7")}, "", "not '8-7'"},
        {{QStringLiteral("7,")}, "", "not ''"},
        {{QStringLiteral("0-3")}, "", "not '0-3'"},
        {{QStringLiteral("1-x")}, "", "not '1-x'"},
        {{QStringLiteral("1-256")}, "", ""},
        {{QStringLiteral("1-257")}, "", "not '1-257'"},
        {{QStringLiteral("257")}, "", "--port takes port numbers from 1 to 256"},
        {{QStringLiteral("ftp://mast-3:21")}, "", "not 'ftp://mast-3:21'."},
        {{QStringLiteral("rfc2217://mast-3")}, "", "not 'rfc2217://mast-3'."},
        {{QStringLiteral("tcp://mast-3:70000")},
         "",
         "not 'tcp://mast-3:70000': network port numbers go from 1 to 65535, not 70000."},
        {{QStringLiteral("rfc2217://[mast]:4001")}, "", "not 'rfc2217://[mast]:4001': \"mast\" is not an IPv6 address."},
    };
    for (const auto &c : cases) {
        QString problem;
        const QList<PortAddress> ports = ParsePortList(c.values, &problem);
        const std::string shown = c.values.join(QLatin1Char(' ')).toStdString();
        QStringList texts;
        for (const PortAddress &port : ports)
            texts << port.Text();
        // The fields are char pointers, so emptiness is tested through QByteArray; an empty
        // problem means the list must be taken.
        if (QByteArray(c.problem).isEmpty()) {
            EXPECT_TRUE(problem.isEmpty()) << shown << ": " << problem.toStdString();
            // Listing all 256 expected names would swamp the table, so only the count is checked.
            if (QByteArray(c.ports).isEmpty())
                EXPECT_EQ(ports.size(), 256) << shown;
            else
                EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(), c.ports) << shown;
        } else {
            // A refused list must not hand back the ports read before the bad entry.
            EXPECT_TRUE(ports.isEmpty()) << shown;
            EXPECT_TRUE(problem.contains(QString::fromLatin1(c.problem))) << shown << ": " << problem.toStdString();
        }
    }

    // --port given twice, once spaced and once with '=', adds up to COM 7 to 9 for an upload.
    const CliParse p = Parse({QStringLiteral("upload"), QStringLiteral("plan.cfg"), QStringLiteral("--port"),
                              QStringLiteral("7"), QStringLiteral("--port=8-9"), QStringLiteral("--json")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    // request.ports holds every radio, while request.port is the first, COM 7, and SeveralRadios()
    // holds because there are three.
    EXPECT_EQ(p.request.ports, (QList<PortAddress>{PortAddress::Com(7), PortAddress::Com(8), PortAddress::Com(9)}));
    EXPECT_EQ(p.request.port, PortAddress::Com(7));
    EXPECT_TRUE(p.request.SeveralRadios());
    EXPECT_TRUE(p.request.json);
    // baudGiven tells an omitted --baud from a given one; "auto" counts as given although it names
    // no rate.
    EXPECT_FALSE(p.request.baudGiven);
    EXPECT_TRUE(Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                       QStringLiteral("--baud"), QStringLiteral("auto")})
                    .request.baudGiven);
}

// PerPortPath puts '-' and the port's name, without its blank, before the last extension of the
// file name only. Dots in folder names are ignored, a name starting with a dot has no extension,
// and of "run.tar.gz" only ".gz" moves.
TEST(CliOptions, PerPortFilesKeepTheirFolderAndExtension)
{
    const PortAddress com7 = PortAddress::Com(7);
    EXPECT_EQ(PerPortPath(QStringLiteral("logs/run.log"), com7), QStringLiteral("logs/run-COM7.log"));
    EXPECT_EQ(PerPortPath(QStringLiteral("run"), PortAddress::Com(12)), QStringLiteral("run-COM12"));
    EXPECT_EQ(PerPortPath(QStringLiteral("/tmp/.hidden"), PortAddress::Com(3)), QStringLiteral("/tmp/.hidden-COM3"));
    // "a.b/run.tar.gz" with COM 40 becomes "a.b/run.tar-COM40.gz": the folder's dot is left alone
    // and the suffix goes before ".gz".
    EXPECT_EQ(PerPortPath(QStringLiteral("a.b/run.tar.gz"), PortAddress::Com(40)), QStringLiteral("a.b/run.tar-COM40.gz"));
    // A server's ':' and '/' would make folders or drive names of the address.
    EXPECT_EQ(PerPortPath(QStringLiteral("logs/run.log"), PortAddress::Parse(QStringLiteral("rfc2217://mast-3:4001"), 256)),
              QStringLiteral("logs/run-rfc2217___mast-3_4001.log"));
    EXPECT_EQ(PerPortPath(QStringLiteral("list.txt"), PortAddress::Parse(QStringLiteral("tcp://10.0.0.5:4000"), 256)),
              QStringLiteral("list-tcp___10.0.0.5_4000.txt"));
}

// IsRadioSource looks only at a "port:" prefix in any case, so "port:" and "port:seven" count as
// radio sources although they name no port. RadioSourcePort then gives a port whose Text() is
// empty, together with a fixed problem message that quotes the source.
TEST(CliOptions, PortSourcesNameARadioInPlaceOfAFile)
{
    const struct {
        const char *text;
        bool radio;
        const char *port; // empty: no port, with the problem
    } cases[] = {
        {"port:7", true, "COM 7"},
        {"PORT:COM 12", true, "COM 12"},
        {"port:rfc2217://mast-3:4001", true, "rfc2217://mast-3:4001"},
        {"port:tcp://[fd00::7]:4000", true, "tcp://[fd00::7]:4000"},
        {"port:", true, ""},
        {"port:seven", true, ""},
        {"port:rfc2217://mast-3", true, ""},
        {"plan.VexRadioConfig", false, ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(IsRadioSource(text), c.radio) << c.text;
        if (!c.radio)
            continue;
        QString problem;
        // Only radio sources reach this point, because file names skip to the next case above.
        const PortAddress port = RadioSourcePort(text, &problem);
        EXPECT_EQ(port.Text().toStdString(), c.port) << c.text;
        // The problem text is compared only when no port came back, so good sources are not
        // checked for leftover problem text.
        if (port.IsNone()) {
            EXPECT_EQ(problem, QStringLiteral("'%1' names no port; a radio is port:N (N from 1 to 256), "
                                              "port:tcp://HOST:PORT or port:rfc2217://HOST:PORT.")
                                   .arg(text));
        }
    }
}
