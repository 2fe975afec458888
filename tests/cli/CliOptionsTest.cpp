#include "cli/CliOptions.h"

#include <gtest/gtest.h>

namespace {

CliParse Parse(const QStringList &arguments)
{
    return ParseCommandLine(QStringList{QStringLiteral("vexr-cli")} + arguments);
}

} // namespace

TEST(CliOptions, CommandsTakeTheirOptions)
{
    CliParse p = Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("12"),
                        QStringLiteral("--output"), QStringLiteral("a.cfg"), QStringLiteral("--listing=a.txt"),
                        QStringLiteral("--log"), QStringLiteral("a.log")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    EXPECT_EQ(p.request.command, CliCommand::Download);
    EXPECT_EQ(p.request.port, 12);
    EXPECT_EQ(p.request.baud, QStringLiteral("115200"));
    EXPECT_EQ(p.request.output, QStringLiteral("a.cfg"));
    EXPECT_EQ(p.request.listing, QStringLiteral("a.txt"));
    EXPECT_EQ(p.request.log, QStringLiteral("a.log"));
    EXPECT_FALSE(p.request.acceptFcc);

    p = Parse({QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("upload"), QStringLiteral("x.cfg"),
               QStringLiteral("--accept-fcc"), QStringLiteral("--port"), QStringLiteral("com 3")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << p.text.toStdString();
    EXPECT_EQ(p.request.command, CliCommand::Upload);
    EXPECT_EQ(p.request.file, QStringLiteral("x.cfg"));
    EXPECT_EQ(p.request.port, 3);
    EXPECT_EQ(p.request.baud, QStringLiteral("9600"));
    EXPECT_TRUE(p.request.acceptFcc);

    p = Parse({QStringLiteral("verify"), QStringLiteral("y.cfg")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run);
    EXPECT_EQ(p.request.command, CliCommand::Verify);
    EXPECT_EQ(p.request.file, QStringLiteral("y.cfg"));

    p = Parse({QStringLiteral("ports")});
    ASSERT_EQ(p.outcome, CliParse::Outcome::Run);
    EXPECT_EQ(p.request.command, CliCommand::Ports);
}

TEST(CliOptions, EveryCableRateIsTakenAndNothingElse)
{
    for (const char *baud : {"9600", "19200", "38400", "57600", "115200", " 57600 "}) {
        const CliParse p = Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("1"),
                                  QStringLiteral("--baud"), QString::fromLatin1(baud)});
        ASSERT_EQ(p.outcome, CliParse::Outcome::Run) << baud;
        EXPECT_EQ(p.request.baud, QString::fromLatin1(baud).trimmed());
    }
    for (const char *baud : {"4800", "115,200", "0", "", "abc", "96000", "9600 baud"}) {
        const CliParse p = Parse({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("1"),
                                  QStringLiteral("--baud"), QString::fromLatin1(baud)});
        EXPECT_EQ(p.outcome, CliParse::Outcome::Usage) << baud;
        EXPECT_TRUE(p.text.contains(QStringLiteral("9600, 19200, 38400, 57600, 115200"))) << p.text.toStdString();
    }
}

TEST(CliOptions, PortNumbers)
{
    const struct {
        const char *text;
        int number;
    } cases[] = {
        {"7", 7}, {"COM7", 7}, {"com 12", 12}, {" COM 3 ", 3}, {"65535", 65535}, {"0", 0}, {"65536", 0},
        {"-3", 0}, {"COM", 0}, {"7a", 0}, {"", 0}, {"/dev/ttyS0", 0}, {"COM1 2", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParsePortNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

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
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("x")}, "--port takes a port number"},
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
          QStringLiteral("2")},
         "--port is given more than once."},
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("1"), QStringLiteral("--output=")},
         "--output needs a file name."},
        {{QStringLiteral("download"), QStringLiteral("--bogus")}, "bogus"},
    };
    for (const auto &c : cases) {
        const CliParse p = Parse(c.arguments);
        EXPECT_EQ(p.outcome, CliParse::Outcome::Usage) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(p.text.contains(QString::fromLatin1(c.says))) << p.text.toStdString();
    }
}

TEST(CliOptions, HelpAndVersionWinOverEverythingElse)
{
    for (const char *option : {"--help", "-h", "--help-all"}) {
        const CliParse p = Parse({QStringLiteral("download"), QString::fromLatin1(option)});
        EXPECT_EQ(p.outcome, CliParse::Outcome::Help) << option;
        for (const char *word : {"ports", "download --port N", "upload FILE", "verify FILE", "--baud", "--output",
                                 "--listing", "--log", "--accept-fcc", "--version"})
            EXPECT_TRUE(p.text.contains(QString::fromLatin1(word))) << word;
    }
    const CliParse v = Parse({QStringLiteral("--version")});
    EXPECT_EQ(v.outcome, CliParse::Outcome::Version);
    EXPECT_FALSE(v.text.isEmpty());
}
