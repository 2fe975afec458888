/*
 * Runs verify --json as a process and checks the report three ways: stdout must parse as a single
 * JSON document, and its command, status and file fields must match the command, the exit status
 * and the file name. The cases cover files that cannot be sent, which exit 2 with errors and null
 * findings; the configuration shown even when the radio could not hold it; a clean file, which
 * exits 0 with empty arrays; findings, which exit 4; and usage errors for every command. Each file
 * is written to the work folder before its run.
 */
#include "CliProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Nine settings lines with the descriptions a saved file carries after each value; CALLSIGN,
// CALLSIGNINT and the channels are left out so each case can append its own.
const QByteArray kEverySetting = "MODE=0 - Transceiver (Tx & Rx)\r\nCHANNEL=0\r\nPROTOCOL=1 - Transparent MDS\r\nFEC=N\r\n"
                                 "OUTPOWER=2 - Low (5-watts)\r\nLINKRATE=9600 baud\r\nUART=115200 baud\r\n"
                                 "LOWVWARN=11.5\r\nTXVDISABLE=10.5\r\n";

// Gathers the "code" of each message in order; a value that is not an array converts to an empty
// array and gives an empty list.
QStringList Codes(const QJsonValue &messages)
{
    QStringList codes;
    for (const QJsonValue m : messages.toArray())
        codes << m.toObject().value(QStringLiteral("code")).toString();
    return codes;
}

} // namespace

class CliVerifyJson : public CliProcess {
protected:
    // Runs verify --json on a file of `contents` (none: no file) and checks
    // that stdout is the document alone and its status the exit status.
    QJsonObject Verify(const char *name, const std::optional<QByteArray> &contents)
    {
        // With no contents nothing is written, which makes the missing-file case.
        if (contents)
            WriteBytes(WorkFile(QLatin1String(name)), *contents);
        // The result is kept in `last` so tests can check the exit status and stderr after the
        // JSON.
        last = Run({QStringLiteral("verify"), QStringLiteral("--json"), QLatin1String(name)});
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(last.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << name << " printed:\n" << last.out.toStdString();
        QJsonObject json = document.object();
        EXPECT_EQ(json.value(QStringLiteral("command")).toString(), QStringLiteral("verify"));
        // The default of -1 stops a missing status from passing against exit 0.
        EXPECT_EQ(json.value(QStringLiteral("status")).toInt(-1), last.exitCode) << name;
        EXPECT_EQ(json.value(QStringLiteral("file")).toString(), QLatin1String(name));
        return json;
    }

    Result last;
};

TEST_F(CliVerifyJson, FilesThatCannotBeSentGiveTheirErrorsAndNoFindings)
{
    // One file that verify must refuse: the error codes expected in order, whether a configuration
    // object appears, and the text the first error message holds.
    struct Case {
        const char *name;
        std::optional<QByteArray> contents;
        QStringList codes;
        bool configuration; // whether the file was read far enough to show it
        const char *message;
    } cases[] = {
        {"missing.VexRadioConfig", std::nullopt, {QStringLiteral("file-unreadable")}, false, "Cannot open file"},
        {"broken.VexRadioConfig", QByteArray("CALLSIGN=KD2XYZ\r\n1, 461.025, 461.025, 12.5\r\nabc, 1, 2\r\n"),
         {QStringLiteral("file-unreadable")}, false, "Error reading line 3 of"},
        {"partial.VexRadioConfig", QByteArray("CALLSIGN=KD2XYZ\r\nMODE=0\r\n1, 461.025\r\n"),
         {QStringLiteral("settings-missing")}, true, "does not set CHANNEL, PROTOCOL, FEC"},
        {"toobig.VexRadioConfig", kEverySetting + "CALLSIGN=KD2XYZ\r\nCALLSIGNINT=300\r\n1, 5000, 4725.5, 12.5\r\n",
         {QStringLiteral("value-cannot-be-sent"), QStringLiteral("value-cannot-be-sent"),
          QStringLiteral("value-cannot-be-sent")},
         true, "Call sign interval \"300\" cannot be sent to the radio: whole minutes from 0 to 255."},
    };
    // The toobig case expects three codes: the interval of 300 is above 255, and the channel's
    // transmit and receive frequencies give one each.
    for (const Case &c : cases) {
        const QJsonObject json = Verify(c.name, c.contents);
        // Every case here exits 2.
        EXPECT_EQ(last.exitCode, 2) << c.name;
        EXPECT_EQ(Codes(json.value(QStringLiteral("errors"))), c.codes) << c.name;
        const QString first =
            json.value(QStringLiteral("errors")).toArray().at(0).toObject().value(QStringLiteral("message")).toString();
        EXPECT_TRUE(first.contains(QLatin1String(c.message))) << c.name << ": " << first.toStdString();
        // The same reasons a person reads on stderr.
        EXPECT_TRUE(last.err.contains(QStringLiteral("Error: ") + first)) << last.err.toStdString();
        EXPECT_EQ(json.value(QStringLiteral("configuration")).isObject(), c.configuration) << c.name;
        // The check never ran: no findings is no clean bill.
        EXPECT_TRUE(json.value(QStringLiteral("findings")).isNull()) << c.name;
    }
}

// The configuration echoes the file's values even where they cannot be sent.
TEST_F(CliVerifyJson, TheConfigurationShowsWhatTheFileSaysEvenWhenTheRadioCannotHoldIt)
{
    const QJsonObject json =
        Verify("toobig.VexRadioConfig", kEverySetting + "CALLSIGN=KD2XYZ\r\nCALLSIGNINT=300\r\n1, 5000, 4725.5, 12.5\r\n");
    const QJsonObject configuration = json.value(QStringLiteral("configuration")).toObject();
    const QJsonObject settings = configuration.value(QStringLiteral("settings")).toObject();
    EXPECT_EQ(settings.value(QStringLiteral("callSignIntervalMinutes")).toInt(), 300);
    const QJsonObject channel = configuration.value(QStringLiteral("channels")).toArray().at(0).toObject();
    // 5000 MHz becomes 5000000000 Hz, beyond a 32-bit int, so toInteger is used rather than toInt.
    EXPECT_EQ(channel.value(QStringLiteral("txHz")).toInteger(), 5000000000LL);
    EXPECT_EQ(channel.value(QStringLiteral("rxHz")).toInteger(), 4725500000LL);

    const QJsonObject partial = Verify("partial.VexRadioConfig", QByteArray("CALLSIGN=KD2XYZ\r\nMODE=0\r\n"));
    const QJsonObject partialSettings =
        partial.value(QStringLiteral("configuration")).toObject().value(QStringLiteral("settings")).toObject();
    EXPECT_EQ(partialSettings.value(QStringLiteral("callSign")).toString(), QStringLiteral("KD2XYZ"));
    // A setting the file leaves out comes back as null rather than a default.
    EXPECT_TRUE(partialSettings.value(QStringLiteral("protocol")).isNull());
}

TEST_F(CliVerifyJson, ACleanFileHasNoFindingsAndExitsZero)
{
    const QJsonObject json =
        Verify("clean.VexRadioConfig", kEverySetting + "CALLSIGN=KD2XYZ\r\nCALLSIGNINT=15\r\n1, 461.025, 461.025, 12.5\r\n");
    EXPECT_EQ(last.exitCode, 0);
    EXPECT_EQ(json.value(QStringLiteral("findings")), QJsonValue(QJsonArray()));
    EXPECT_EQ(json.value(QStringLiteral("errors")), QJsonValue(QJsonArray()));
    EXPECT_TRUE(last.err.contains(QStringLiteral("No obvious issues were found in your device settings.")));
}

// The call sign AB1 yields a finding without a channel; the second channel line, sending on 480.0,
// yields one whose channel value is 1.
TEST_F(CliVerifyJson, FindingsCarryTheirChannelOnlyWhenAboutOne)
{
    const QJsonObject json = Verify("findings.VexRadioConfig", kEverySetting + "CALLSIGN=AB1\r\nCALLSIGNINT=15\r\n"
                                                                               "1, 461.025, 461.025, 12.5\r\n"
                                                                               "2, 480.0, 461.025, 12.5\r\n");
    // Findings alone give exit status 4.
    EXPECT_EQ(last.exitCode, 4);
    const QJsonArray findings = json.value(QStringLiteral("findings")).toArray();
    EXPECT_EQ(Codes(findings), (QStringList{QStringLiteral("call-sign-invalid"), QStringLiteral("tx-out-of-range")}));
    ASSERT_EQ(findings.size(), 2);
    EXPECT_FALSE(findings.at(0).toObject().contains(QStringLiteral("channel")));
    EXPECT_EQ(findings.at(1).toObject().value(QStringLiteral("channel")), QJsonValue(1));
}

// A command line that cannot be run still says, in JSON, which command it
// was: every command the tool knows.
TEST_F(CliVerifyJson, AUsageErrorNamesItsCommand)
{
    // Each command given an unknown option must exit 2 and still name itself, with "usage" as the
    // first error's code.
    for (const char *command : {"ports", "download", "upload", "verify", "export-csv", "import-csv", "diff",
                                "caster-test", "link-check"}) {
        const Result r = Run({QLatin1String(command), QStringLiteral("--bogus"), QStringLiteral("--json")});
        EXPECT_EQ(r.exitCode, 2) << command;
        const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
        EXPECT_EQ(json.value(QStringLiteral("command")).toString(), QLatin1String(command)) << r.out.toStdString();
        EXPECT_EQ(json.value(QStringLiteral("errors")).toArray().at(0).toObject().value(QStringLiteral("code")).toString(),
                  QStringLiteral("usage"));
    }
}
