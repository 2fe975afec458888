// vexr-cli link-check: a transmitter against its receivers, files and
// radios, the exit statuses and the JSON document.
#include "CliProcess.h"
#include "cli/ExitStatus.h"
#include "util/KnownFolders.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// A base sending on a split pair, a rover that hears it on its own
// channel 1, and a spare rover left as another crew programmed it.
const QByteArray kBase = "SN=TR35U2307A0042\r\n"
                         "MODE=1 - Tx Only\r\n"
                         "CHANNEL=2\r\n"
                         "PROTOCOL=6 - Trimtalk II\r\n"
                         "FEC=Y\r\n"
                         "LINKRATE=9600 baud\r\n"
                         "CALLSIGN=WQZX123\r\n"
                         "1, 461.025000, 461.025000, 12.5\r\n"
                         "2, 461.050000, 461.050000, 12.5\r\n"
                         "3, 464.500000, 469.500000, 12.5\r\n";
const QByteArray kRover = "MODE=2 - Rx Only\r\n"
                          "CHANNEL=1\r\n"
                          "PROTOCOL=6 - Trimtalk II\r\n"
                          "FEC=Y\r\n"
                          "LINKRATE=9600 baud\r\n"
                          "1, 461.025000, 461.025000, 12.5\r\n"
                          "2, 469.500000, 464.500000, 12.5\r\n";
// Channel numbers in the findings count from zero, so CHANNEL=2 is the row numbered 3. The base
// sends on that row's TX of 464.5. This rover listens on its RX of 469.5 at 25.0 instead of 12.5.
// It also differs in protocol and link rate and has no FEC line. That gives five findings, which
// kSpareRoverLines and the JSON test both rely on.
const QByteArray kSpareRover = "MODE=0 - Transceiver (Tx & Rx)\r\n"
                               "CHANNEL=2\r\n"
                               "PROTOCOL=1 - Transparent MDS\r\n"
                               "LINKRATE=19200 baud\r\n"
                               "1, 461.025000, 461.025000, 12.5\r\n"
                               "2, 461.050000, 461.050000, 12.5\r\n"
                               "3, 464.500000, 469.500000, 25.0\r\n";

// These are the expected stdout lines, in the order the program prints them: frequency, bandwidth,
// protocol, FEC, link rate. Each line reads "transmitter value vs receiver value", and a setting
// the file lacks shows as "(none)".
const std::string kSpareRoverLines = "spare-rover.VexRadioConfig: CH 002 TX vs CH 002 RX: 464.500000 vs 469.500000\n"
                                     "spare-rover.VexRadioConfig: CH 002 BW vs CH 002 BW: 12.5 vs 25.0\n"
                                     "spare-rover.VexRadioConfig: PROTOCOL: 6 - Trimtalk II vs 1 - Transparent MDS\n"
                                     "spare-rover.VexRadioConfig: FEC: Y vs (none)\n"
                                     "spare-rover.VexRadioConfig: LINKRATE: 9600 baud vs 19200 baud\n";
} // namespace

class CliLinkCheck : public CliProcess {
protected:
    // The three radio files are rewritten before every test. Tests then name them either bare or
    // by their WorkFile path.
    void SetUp() override
    {
        WriteBytes(WorkFile(QStringLiteral("base.VexRadioConfig")), kBase);
        WriteBytes(WorkFile(QStringLiteral("rover.VexRadioConfig")), kRover);
        WriteBytes(WorkFile(QStringLiteral("spare-rover.VexRadioConfig")), kSpareRover);
    }

    // The first argument after "link-check" is the transmitter, and each following argument is a
    // receiver, kept in the order given.
    static QStringList LinkCheck(const QStringList &arguments)
    {
        return QStringList{QStringLiteral("link-check")} + arguments;
    }

    // If stdout does not parse, a non-fatal failure is recorded and an empty object comes back.
    // Later field checks then fail on default values instead of stopping the test.
    static QJsonObject Json(const Result &r)
    {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        return document.object();
    }

    // Makes "COM {com}" stand for a device that does not exist.
    void LinkToNothing(int com)
    {
        // For com 8 the link is "ports/COM8" under SettingsFolder. Its target "no-such-tty" is
        // never created, so the link dangles. mkpath must run first, or QFile::link has no folder
        // to write into.
        const QString link = QDir(SettingsFolder()).filePath(QStringLiteral("ports/COM%1").arg(com));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
        ASSERT_TRUE(QFile::link(WorkFile(QStringLiteral("no-such-tty")), link));
    }
};

TEST_F(CliLinkCheck, ReceiversThatHearExitZeroAndPrintNothing)
{
    // The same rover twice: each argument is a receiver of its own.
    const Result r = Run(LinkCheck({QStringLiteral("base.VexRadioConfig"), QStringLiteral("rover.VexRadioConfig"),
                                    WorkFile(QStringLiteral("rover.VexRadioConfig"))}));
    EXPECT_EQ(r.exitCode, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    // The count is of receiver arguments, not distinct files. The rover given once bare and once
    // by full path makes "2 of 2".
    EXPECT_EQ(r.err.toStdString(), "Receivers that can hear base.VexRadioConfig: 2 of 2.\n");
}

TEST_F(CliLinkCheck, EachFindingIsALineNamingTheReceiverAsGiven)
{
    const Result r = Run(LinkCheck({QStringLiteral("base.VexRadioConfig"), QStringLiteral("spare-rover.VexRadioConfig"),
                                    QStringLiteral("rover.VexRadioConfig")}));
    // Exit status 1 means findings were made. Only the spare rover prints lines, because the rover
    // hears the base, and the stderr summary counts 1 of the 2 receivers.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), kSpareRoverLines);
    EXPECT_EQ(r.err.toStdString(), "Receivers that can hear base.VexRadioConfig: 1 of 2.\n");

    // The other way round the rover transmits nothing, the base hears
    // nothing and the rover has no call sign; the split pair still matches.
    const Result reversed = Run(LinkCheck({QStringLiteral("rover.VexRadioConfig"), QStringLiteral("base.VexRadioConfig")}));
    // The split pair matches because the rover's CH 001 sends on 469.5, which is the base's CH 002
    // RX, at 12.5 on both sides.
    EXPECT_EQ(reversed.exitCode, 1) << reversed.err.toStdString();
    EXPECT_EQ(reversed.out.toStdString(), "base.VexRadioConfig: MODE: 2 - Rx Only vs 1 - Tx Only\n"
                                          "base.VexRadioConfig: CALLSIGN: (none) vs WQZX123\n");
}

// Two radios whose channels hold a bandwidth code the program does not
// know (as files and backups keep it) are not known to hear each other,
// even with the same code; every other setting here is alike.
TEST_F(CliLinkCheck, AnUnknownBandwidthCodeOnEitherSideIsAFinding)
{
    // The text stops in the middle of the row numbered 2 (CH 001), so each file differs only in
    // the bandwidth appended to it. For example, "?7" goes into "bw?7.VexRadioConfig".
    const QByteArray radio = "MODE=0\r\nCHANNEL=1\r\nPROTOCOL=6\r\nFEC=Y\r\nLINKRATE=9600\r\nCALLSIGN=WQZX123\r\n"
                             "1, 461.025000, 461.025000, 12.5\r\n2, 461.050000, 461.050000, ";
    for (const char *bandwidth : {"?7", "?9", "12.5"})
        WriteBytes(WorkFile(QStringLiteral("bw%1.VexRadioConfig").arg(QLatin1String(bandwidth))),
                   radio + bandwidth + "\r\n");

    // Even a radio checked against its own file is not known to hear, because the unknown code is
    // a finding on both sides; the summary reads 0 of 1.
    const Result same = Run(LinkCheck({QStringLiteral("bw?7.VexRadioConfig"), QStringLiteral("bw?7.VexRadioConfig")}));
    EXPECT_EQ(same.exitCode, 1) << same.err.toStdString();
    EXPECT_EQ(same.out.toStdString(), "bw?7.VexRadioConfig: CH 001 BW vs CH 001 BW: ?7 vs ?7\n");
    EXPECT_EQ(same.err.toStdString(), "Receivers that can hear bw?7.VexRadioConfig: 0 of 1.\n");

    const Result json = Run(LinkCheck({QStringLiteral("bw?7.VexRadioConfig"), QStringLiteral("bw?9.VexRadioConfig"),
                                       QStringLiteral("bw12.5.VexRadioConfig"), QStringLiteral("--json")}));
    EXPECT_EQ(json.exitCode, 1);
    const QJsonArray receivers = Json(json).value(QStringLiteral("receivers")).toArray();
    ASSERT_EQ(receivers.size(), 2);
    // The receivers come back in argument order, so index 0 holds the "?9" file and index 1 the
    // "12.5" file. Each has exactly one finding against the transmitter's "?7".
    const QStringList heard = {QStringLiteral("?9"), QStringLiteral("12.5")};
    for (int i = 0; i < 2; ++i) {
        const QJsonArray findings = receivers.at(i).toObject().value(QStringLiteral("findings")).toArray();
        ASSERT_EQ(findings.size(), 1) << i;
        const QJsonObject finding = findings.at(0).toObject();
        EXPECT_EQ(finding.value(QStringLiteral("code")).toString(), QStringLiteral("bandwidth"));
        EXPECT_EQ(finding.value(QStringLiteral("what")).toString(), QStringLiteral("CH 001 BW vs CH 001 BW"));
        EXPECT_EQ(finding.value(QStringLiteral("transmitter")).toString(), QStringLiteral("?7"));
        EXPECT_EQ(finding.value(QStringLiteral("receiver")).toString(), heard.at(i));
    }
    // Known on the transmitter, unknown on the receiver.
    const Result other =
        Run(LinkCheck({QStringLiteral("bw12.5.VexRadioConfig"), QStringLiteral("bw?9.VexRadioConfig")}));
    // The unknown code is a finding even when it sits only on the receiver side.
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.out.toStdString(), "bw?9.VexRadioConfig: CH 001 BW vs CH 001 BW: 12.5 vs ?9\n");
}

TEST_F(CliLinkCheck, JsonHoldsEachReceiverWithItsFindings)
{
    const Result r = Run(LinkCheck({QStringLiteral("base.VexRadioConfig"), QStringLiteral("rover.VexRadioConfig"),
                                    QStringLiteral("spare-rover.VexRadioConfig"), QStringLiteral("--json")}));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QJsonObject document = Json(r);
    EXPECT_EQ(document.value(QStringLiteral("command")).toString(), QStringLiteral("link-check"));
    EXPECT_EQ(document.value(QStringLiteral("status")).toInt(), 1);
    EXPECT_EQ(document.value(QStringLiteral("transmitter")).toString(), QStringLiteral("base.VexRadioConfig"));
    EXPECT_TRUE(document.value(QStringLiteral("errors")).toArray().isEmpty());
    const QJsonArray receivers = document.value(QStringLiteral("receivers")).toArray();
    ASSERT_EQ(receivers.size(), 2);
    // The receivers array follows argument order. A receiver that hears still has an entry, with
    // "hears" true and no findings.
    const QJsonObject rover = receivers.at(0).toObject();
    EXPECT_EQ(rover.value(QStringLiteral("source")).toString(), QStringLiteral("rover.VexRadioConfig"));
    EXPECT_TRUE(rover.value(QStringLiteral("hears")).toBool());
    EXPECT_TRUE(rover.value(QStringLiteral("findings")).toArray().isEmpty());
    const QJsonObject spare = receivers.at(1).toObject();
    // The default of true makes a missing "hears" field fail this check rather than pass as false.
    EXPECT_FALSE(spare.value(QStringLiteral("hears")).toBool(true));
    const QJsonArray findings = spare.value(QStringLiteral("findings")).toArray();
    ASSERT_EQ(findings.size(), 5);
    // FEC is the fourth finding because findings keep the printed order: frequency, bandwidth,
    // protocol, FEC, link rate.
    const QJsonObject fec = findings.at(3).toObject();
    EXPECT_EQ(fec.value(QStringLiteral("code")).toString(), QStringLiteral("fec"));
    EXPECT_EQ(fec.value(QStringLiteral("what")).toString(), QStringLiteral("FEC"));
    EXPECT_EQ(fec.value(QStringLiteral("transmitter")).toString(), QStringLiteral("Y"));
    // A setting that is absent on the receiver is JSON null here, where the text output prints
    // "(none)".
    EXPECT_TRUE(fec.value(QStringLiteral("receiver")).isNull());
}

TEST_F(CliLinkCheck, UsageErrorsAndUnreadableFilesExitTwoBeforeAnyRadioIsWoken)
{
    // The radio is started only so that engine.Frames() at the end can show that no case ever
    // talked to it.
    StartRadio();
    WriteBytes(WorkFile(QStringLiteral("bad.VexRadioConfig")), "1, 461.025, 461.025, 12.5\r\n1, abc\r\n");
    struct Case {
        QStringList arguments;
        QString message;
        QString code; // of the document's one error
    };
    // The bad argument sits at a different position in each case: after valid arguments, after a
    // port, or as the transmitter. So every argument is checked before any radio is read.
    const QList<Case> cases = {
        {LinkCheck({QStringLiteral("base.VexRadioConfig")}),
         QStringLiteral("'link-check' needs a transmitter and at least one receiver"), QStringLiteral("usage")},
        {LinkCheck({QStringLiteral("base.VexRadioConfig"), QStringLiteral("--identity"),
                    QStringLiteral("rover.VexRadioConfig")}),
         QStringLiteral("'link-check' takes no option --identity."), QStringLiteral("usage")},
        {LinkCheck({QStringLiteral("port:7"), QStringLiteral("rover.VexRadioConfig"), QStringLiteral("port:seven")}),
         QStringLiteral("Error: 'port:seven' names no port"), QStringLiteral("usage")},
        {LinkCheck({QStringLiteral("port:7"), QStringLiteral("rover.VexRadioConfig"),
                    QStringLiteral("missing.VexRadioConfig")}),
         QStringLiteral("Error: Cannot open file"), QStringLiteral("file-unreadable")},
        {LinkCheck({QStringLiteral("bad.VexRadioConfig"), QStringLiteral("port:7")}),
         QStringLiteral("Error reading line 2 of 'bad.VexRadioConfig'"), QStringLiteral("file-unreadable")},
    };
    // Each case runs twice, as text and with --json. Both runs must exit kExitUsage. The text run
    // leaves stdout empty, and the JSON run prints a document with no receivers and one error
    // carrying the case's code.
    for (const Case &c : cases) {
        const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, kExitUsage) << name;
        EXPECT_TRUE(r.out.isEmpty()) << name << ": " << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << name << ": " << r.err.toStdString();

        const Result json = Run(c.arguments + QStringList{QStringLiteral("--json")});
        EXPECT_EQ(json.exitCode, kExitUsage) << name;
        const QJsonObject document = Json(json);
        EXPECT_EQ(document.value(QStringLiteral("command")).toString(), QStringLiteral("link-check")) << name;
        EXPECT_EQ(document.value(QStringLiteral("status")).toInt(), kExitUsage) << name;
        EXPECT_TRUE(document.value(QStringLiteral("receivers")).toArray().isEmpty()) << name;
        const QJsonArray errors = document.value(QStringLiteral("errors")).toArray();
        ASSERT_EQ(errors.size(), 1) << name;
        EXPECT_EQ(errors.at(0).toObject().value(QStringLiteral("code")).toString(), c.code) << name;
    }
    // This is checked once, after every case in both modes has run.
    EXPECT_TRUE(engine.Frames().isEmpty());
}

TEST_F(CliLinkCheck, ARadioThatCannotBeReadExitsThreeAndChecksNothing)
{
    // Port 8 then leads to the dangling link, so reading that radio fails. The rover file could
    // still be compared with the base, yet the run reports no receivers and exits kExitNoRadio.
    LinkToNothing(8);
    const Result r = Run(LinkCheck({QStringLiteral("base.VexRadioConfig"), QStringLiteral("rover.VexRadioConfig"),
                                    QStringLiteral("port:8"), QStringLiteral("--json")}));
    EXPECT_EQ(r.exitCode, kExitNoRadio) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error: no radio could be read on COM 8; nothing was compared.\n")))
        << r.err.toStdString();
    const QJsonObject document = Json(r);
    EXPECT_EQ(document.value(QStringLiteral("status")).toInt(), kExitNoRadio);
    EXPECT_TRUE(document.value(QStringLiteral("receivers")).toArray().isEmpty());
    const QJsonArray errors = document.value(QStringLiteral("errors")).toArray();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).toObject().value(QStringLiteral("code")).toString(), QStringLiteral("radio-unreadable"));
}

TEST_F(CliLinkCheck, TwoRadiosAreReadAndChecked)
{
    StartRadio();
    // A second radio on another channel and protocol: it listens on 469.5
    // while the bench radio sends on 461.025.
    sim::RadioState otherState = CleanState();
    otherState.SetValue('g', QByteArray(1, 2));
    otherState.SetValue('h', QByteArray(1, 6));
    // This second simulated radio is linked as COM 8, which the test reaches as "port:8". The
    // bench radio is reached as "port:7".
    sim::RadioEngine other(otherState);
    sim::RunnerOptions options;
    options.comNumber = 8;
    sim::PtyRunner second(other, options);
    QString error;
    ASSERT_TRUE(second.Start(&error)) << error.toStdString();

    // The bench radio sends on its CH 000 at 461.025, while the second radio listens on its CH 002
    // at 469.5. That makes a frequency finding and a protocol finding; the other compared settings
    // match.
    const Result r = Run(LinkCheck({QStringLiteral("port:7"), QStringLiteral("port:8")}));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), "port:8: CH 000 TX vs CH 002 RX: 461.025000 vs 469.500000\n"
                                   "port:8: PROTOCOL: 1 - Transparent MDS vs 6 - Trimtalk II\n");
    // Both engines must have seen frames, which shows that each port was actually read rather than
    // skipped.
    EXPECT_FALSE(engine.Frames().isEmpty());
    EXPECT_FALSE(other.Frames().isEmpty());

    // The bench radio hears itself as read into a file.
    const QString file = WorkFile(QStringLiteral("radio.VexRadioConfig"));
    // The bench radio is downloaded into a file and then checked against itself. That must give no
    // finding and exit 0, so reading a file and reading the radio yield the same settings.
    const Result download = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                                 QStringLiteral("--output"), file});
    ASSERT_EQ(download.exitCode, kExitOk) << download.err.toStdString();
    const Result same = Run(LinkCheck({file, QStringLiteral("port:7")}));
    EXPECT_EQ(same.exitCode, kExitOk) << same.err.toStdString();
    EXPECT_TRUE(same.out.isEmpty()) << same.out.toStdString();
    second.Stop();
}
