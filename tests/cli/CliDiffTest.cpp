// vexr-cli diff: files and radios compared, the exit status as diff(1)
// gives it, and the JSON document.
#include "CliProcess.h"
#include "cli/ExitStatus.h"
#include "util/KnownFolders.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Old and new differ in the call sign, an added OUTPOWER and channel 2's Tx and bandwidth. Channel
// 1 and channel 2's Rx stay equal.
const QByteArray kOld = "CALLSIGN=WQZX123\r\n"
                        "1, 461.025, 461.025, 12.5\r\n"
                        "2, 461.050, 461.050, 12.5\r\n";
// The expected text lists OUTPOWER before CALLSIGN, unlike the file order, and shows file channel
// 2 as CH 001. Low is spelled out as 2 - Low (5-watts), and frequencies get six decimals.
const QByteArray kNew = "CALLSIGN=WQZX124\r\n"
                        "OUTPOWER=Low\r\n"
                        "1, 461.025, 461.025, 12.5\r\n"
                        "2, 461.075, 461.050, 25.0\r\n";

// What the files above differ in, as diff prints it.
const QString kOldToNew = QStringLiteral("OUTPOWER: (none) -> 2 - Low (5-watts)\n"
                                         "CALLSIGN: WQZX123 -> WQZX124\n"
                                         "CH 001 TX: 461.050000 -> 461.075000\n"
                                         "CH 001 BW: 12.5 -> 25.0\n");

// The document docs/cli-json.md shows for these files.
const char kOldToNewJson[] = R"json({
    "a": "old.VexRadioConfig",
    "b": "new.VexRadioConfig",
    "command": "diff",
    "differences": [
        {
            "a": null,
            "b": "2 - Low (5-watts)",
            "field": "OUTPOWER"
        },
        {
            "a": "WQZX123",
            "b": "WQZX124",
            "field": "CALLSIGN"
        },
        {
            "a": "461.050000",
            "b": "461.075000",
            "field": "CH 001 TX"
        },
        {
            "a": "12.5",
            "b": "25.0",
            "field": "CH 001 BW"
        }
    ],
    "errors": [
    ],
    "status": 1
}
)json";
} // namespace

// Fixture that writes the old and new files before each test. Its helpers build diff arguments,
// download the radio on COM 7, parse --json output, and point a COM number at a device that does
// not exist.
class CliDiff : public CliProcess {
protected:
    void SetUp() override
    {
        WriteBytes(WorkFile(QStringLiteral("old.VexRadioConfig")), kOld);
        WriteBytes(WorkFile(QStringLiteral("new.VexRadioConfig")), kNew);
    }

    static QStringList Diff(const QString &a, const QString &b, const QStringList &extra = {})
    {
        // Extra options go after the two operands.
        return QStringList{QStringLiteral("diff"), a, b} + extra;
    }

    // The radio on COM 7 as a file, read by download.
    QString DownloadedFile()
    {
        // A failed download is recorded through EXPECT, but the path is still returned.
        QString file = WorkFile(QStringLiteral("radio.VexRadioConfig"));
        const Result r = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                              QStringLiteral("--output"), file});
        EXPECT_EQ(r.exitCode, kExitOk) << r.err.toStdString();
        return file;
    }

    static QJsonObject Json(const Result &r)
    {
        // A parse error is reported with the raw output; the object of the resulting null document
        // is empty, so later lookups simply fail their checks.
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        return document.object();
    }

    // Makes "COM {com}" stand for a device that does not exist.
    void LinkToNothing(int com)
    {
        // Creates ports/COM<n> under the settings folder as a link to a work-folder file that
        // nothing in this test creates, so opening that port fails.
        const QString link = QDir(SettingsFolder()).filePath(QStringLiteral("ports/COM%1").arg(com));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
        ASSERT_TRUE(QFile::link(WorkFile(QStringLiteral("no-such-tty")), link));
    }
};

TEST_F(CliDiff, TwoFilesPrintOneLinePerDifferenceAndExitOne)
{
    const Result different = Run(Diff(QStringLiteral("old.VexRadioConfig"), QStringLiteral("new.VexRadioConfig")));
    // Differing files exit 1 and leave stderr empty.
    EXPECT_EQ(different.exitCode, 1) << different.err.toStdString();
    EXPECT_EQ(different.out.toStdString(), kOldToNew.toStdString());
    EXPECT_TRUE(different.err.isEmpty()) << different.err.toStdString();

    // Rows, numbers and letters written otherwise are still the same values.
    WriteBytes(WorkFile(QStringLiteral("same.VexRadioConfig")),
               "callsign=wqzx123\r\n461.025000 461.025000 12.5\r\n461.05 0 12\r\n");
    const Result same = Run(Diff(QStringLiteral("old.VexRadioConfig"), QStringLiteral("same.VexRadioConfig")));
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_TRUE(same.out.isEmpty()) << same.out.toStdString();
}

// A value may hold anything a file or a radio gives; the line shows it
// without letting it steer the terminal, and an empty text apart from none.
TEST_F(CliDiff, ValuesAreShownSafelyOnTheirLine)
{
    struct Case {
        QByteArray callSignLine;
        std::string line;
    };
    // The first case puts an escape sequence and a bell into the call sign, and the line shows
    // them as \x escapes with the letters uppercased. The second case's empty call sign prints as
    // a pair of quotes, kept apart from (none).
    const QList<Case> cases = {
        {"CALLSIGN=A\x1b[31mX\x07" "B\r\n", "CALLSIGN: WQZX123 -> A\\x1B[31MX\\x07B\n"},
        {"CALLSIGN=\r\n", "CALLSIGN: WQZX123 -> \"\"\n"},
    };
    for (const Case &c : cases) {
        // Replaces only the old file's first line, so the call sign is the single difference.
        WriteBytes(WorkFile(QStringLiteral("odd.VexRadioConfig")), c.callSignLine + kOld.mid(kOld.indexOf('\n') + 1));
        const Result r = Run(Diff(QStringLiteral("old.VexRadioConfig"), QStringLiteral("odd.VexRadioConfig")));
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), c.line);
    }
}

TEST_F(CliDiff, JsonCarriesTheSameDifferencesAsTheDocumentShows)
{
    const Result r = Run(Diff(QStringLiteral("old.VexRadioConfig"), QStringLiteral("new.VexRadioConfig"),
                              {QStringLiteral("--json")}));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // Compared as raw text, so indentation, key order and the trailing newline must match exactly.
    EXPECT_EQ(r.out.toStdString(), std::string(kOldToNewJson));
    const QJsonObject document = Json(r);
    EXPECT_EQ(document.value(QStringLiteral("status")).toInt(), 1);
    const QJsonArray differences = document.value(QStringLiteral("differences")).toArray();
    ASSERT_EQ(differences.size(), 4);
    // OUTPOWER has no value in the old file, so its a is JSON null rather than a string.
    EXPECT_TRUE(differences.at(0).toObject().value(QStringLiteral("a")).isNull());
    EXPECT_TRUE(document.value(QStringLiteral("errors")).toArray().isEmpty());

    // The page that describes the documents shows this very one.
    const QByteArray page = ReadBytes(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../docs/cli-json.md"));
    // The documentation is found through the test's source folder, and this document must appear
    // there inside a json code fence.
    EXPECT_TRUE(page.contains(QByteArray("```json\n") + kOldToNewJson + "```\n"));
}

// A file just downloaded equals its radio. After the call sign and channel 3's Rx are edited, diff
// with the radio first lists both changes from the radio's value to the file's. Both port:COM7 and
// port:7 name the radio.
TEST_F(CliDiff, AFileAgainstTheRadioItWasReadFromIsEqualUntilEdited)
{
    StartRadio();
    const QString file = DownloadedFile();
    const Result same = Run(Diff(file, QStringLiteral("port:7")));
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_TRUE(same.out.isEmpty()) << same.out.toStdString();
    // The download's report is a message, not a difference.
    EXPECT_TRUE(same.err.contains(QStringLiteral("Radio configuration downloaded with 0 errors.\n")))
        << same.err.toStdString();

    QByteArray edited = ReadBytes(file);
    edited.replace("CALLSIGN=WQZX123", "CALLSIGN=N0CALL");
    // File channel 3 is reported as CH 002, one less than its number in the file.
    edited.replace("3, 464.500000, 469.500000", "3, 464.500000, 469.525000");
    WriteBytes(file, edited);
    const Result r = Run(Diff(QStringLiteral("port:COM7"), file));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), std::string("CALLSIGN: WQZX123 -> N0CALL\n"
                                    "CH 002 RX: 469.500000 -> 469.525000\n"));
}

// Starts a second radio on COM 8 with its own serial number, values shown as CALLSIGNINT and
// TXVDISABLE, and a single channel. Diff reads both radios, and each engine must have received
// frames.
TEST_F(CliDiff, TwoRadiosAreReadOneAfterTheOther)
{
    StartRadio();
    sim::RadioState otherState = CleanState();
    otherState.SetValue('n', "TR35U2307A0099");
    otherState.SetValue('H', QByteArray(1, 10));
    otherState.SetValue('x', "11.0");
    otherState.SetValue('r', sim::RadioState::ChannelRecord(461025000, 461025000, 1));
    sim::RadioEngine other(otherState);
    sim::RunnerOptions options;
    options.comNumber = 8;
    sim::PtyRunner second(other, options);
    QString error;
    ASSERT_TRUE(second.Start(&error)) << error.toStdString();

    const Result r = Run(Diff(QStringLiteral("port:7"), QStringLiteral("port:8")));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // The bench radio's channels 1 to 5 are gone from the other.
    EXPECT_EQ(r.out.toStdString(), std::string("CALLSIGNINT: 15 -> 10\n"
                                    "TXVDISABLE: 10.5 -> 11.0\n"
                                    "CH 001 TX: 461.050000 -> 0.000000\n"
                                    "CH 001 RX: 461.050000 -> 0.000000\n"
                                    "CH 001 BW: 12.5 -> (none)\n"
                                    "CH 002 TX: 464.500000 -> 0.000000\n"
                                    "CH 002 RX: 469.500000 -> 0.000000\n"
                                    "CH 002 BW: 12.5 -> (none)\n"
                                    "CH 003 TX: 450.125000 -> 0.000000\n"
                                    "CH 003 RX: 455.125000 -> 0.000000\n"
                                    "CH 003 BW: 12.5 -> (none)\n"
                                    "CH 004 TX: 458.000000 -> 0.000000\n"
                                    "CH 004 RX: 458.000000 -> 0.000000\n"
                                    "CH 004 BW: 12.5 -> (none)\n"
                                    "CH 005 TX: 415.500000 -> 0.000000\n"
                                    "CH 005 RX: 415.500000 -> 0.000000\n"
                                    "CH 005 BW: 12.5 -> (none)\n"));
    EXPECT_FALSE(engine.Frames().isEmpty());
    EXPECT_FALSE(other.Frames().isEmpty());

    // With --identity the serial numbers are compared too and listed before the settings.
    const Result identity = Run(Diff(QStringLiteral("port:7"), QStringLiteral("port:8"), {QStringLiteral("--identity")}));
    EXPECT_EQ(identity.exitCode, 1) << identity.err.toStdString();
    EXPECT_TRUE(identity.out.startsWith(QStringLiteral("SN: TR35U2307A0042 -> TR35U2307A0099\nCALLSIGNINT: 15 -> 10\n")))
        << identity.out.toStdString();
    second.Stop();
}

// With --identity, the model, firmware, hardware, frequency range and protocols appear as values
// new on the radio side. SN matches and is absent from the output.
TEST_F(CliDiff, TheIdentityIsComparedOnlyWhenAsked)
{
    StartRadio();
    const QString file = DownloadedFile();
    // A file holds the serial number alone of the identity.
    const Result r = Run(Diff(file, QStringLiteral("port:7"), {QStringLiteral("--identity")}));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), std::string("MODEL: (none) -> Tavo TR-35U UHF Data Radio\n"
                                    "FIRMWARE: (none) -> V2.14.0\n"
                                    "HARDWARE: (none) -> HW1.3\n"
                                    "FREQRANGE: (none) -> 410.000 to 470.000 MHz\n"
                                    "PROTOCOLS: (none) -> 1023\n"));
}

// Each bad operand must exit with the usage status, empty stdout and its message, whichever side
// it is on. The cases are a missing file, a malformed second line and a port name that is not a
// number. The radio must receive no frame during any of them.
TEST_F(CliDiff, AFileThatCannotBeReadExitsTwoBeforeAnyRadioIsWoken)
{
    StartRadio();
    WriteBytes(WorkFile(QStringLiteral("bad.VexRadioConfig")), "1, 461.025, 461.025, 12.5\r\n1, abc\r\n");
    struct Case {
        QStringList arguments;
        QString message;
    };
    const QList<Case> cases = {
        {Diff(QStringLiteral("port:7"), QStringLiteral("missing.VexRadioConfig")),
         QStringLiteral("Error: Cannot open file")},
        {Diff(QStringLiteral("bad.VexRadioConfig"), QStringLiteral("old.VexRadioConfig")),
         QStringLiteral("Error reading line 2 of 'bad.VexRadioConfig'")},
        {Diff(QStringLiteral("old.VexRadioConfig"), QStringLiteral("port:seven")),
         QStringLiteral("Error: 'port:seven' names no port")},
    };
    for (const Case &c : cases) {
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, kExitUsage) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    EXPECT_TRUE(engine.Frames().isEmpty());

    // The missing-file case with --json gives status equal to the usage code, no differences, and
    // one file-unreadable error whose message names the file.
    const Result json = Run(cases.first().arguments + QStringList{QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, kExitUsage);
    const QJsonObject document = Json(json);
    EXPECT_EQ(document.value(QStringLiteral("status")).toInt(), kExitUsage);
    EXPECT_TRUE(document.value(QStringLiteral("differences")).toArray().isEmpty());
    const QJsonArray errors = document.value(QStringLiteral("errors")).toArray();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).toObject().value(QStringLiteral("code")).toString(), QStringLiteral("file-unreadable"));
    EXPECT_TRUE(errors.at(0).toObject().value(QStringLiteral("message")).toString().contains(
        QStringLiteral("missing.VexRadioConfig")));
}

// COM 8 points at nothing, and COM 7's engine gets a NoReply fault for the model name. One radio
// therefore cannot be opened and the other is read only partly. Both exit with kExitNoRadio, and
// the JSON names the port as b with one radio-unreadable error.
TEST_F(CliDiff, ARadioThatCannotBeReadCompletelyExitsThreeAndComparesNothing)
{
    LinkToNothing(8);
    engine.AddFault({sim::FaultKind::NoReply, QStringLiteral("Rk"), -1}); // the model name
    StartRadio();
    struct Case {
        QString port;
        QString message;
    };
    const QList<Case> cases = {
        {QStringLiteral("port:8"), QStringLiteral("Error: no radio could be read on COM 8; nothing was compared.\n")},
        {QStringLiteral("port:7"),
         QStringLiteral("Error: the radio on COM 7 could not be read completely; nothing was compared.\n")},
    };
    for (const Case &c : cases) {
        const Result r = Run(Diff(QStringLiteral("old.VexRadioConfig"), c.port, {QStringLiteral("--json")}));
        EXPECT_EQ(r.exitCode, kExitNoRadio) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        const QJsonObject document = Json(r);
        EXPECT_EQ(document.value(QStringLiteral("status")).toInt(), kExitNoRadio);
        EXPECT_EQ(document.value(QStringLiteral("b")).toString(), c.port);
        EXPECT_TRUE(document.value(QStringLiteral("differences")).toArray().isEmpty());
        const QJsonArray errors = document.value(QStringLiteral("errors")).toArray();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.at(0).toObject().value(QStringLiteral("code")).toString(),
                  QStringLiteral("radio-unreadable"));
    }
}

TEST_F(CliDiff, ASilentRadioExitsThree)
{
    // With this fault the radio gives no answer, so reading port:7 fails. The command exits with
    // kExitNoRadio, prints nothing on stdout, and names COM7 and 115200 baud.
    engine.AddFault({sim::FaultKind::NoReply, QString(), -1});
    StartRadio();
    const Result r = Run(Diff(QStringLiteral("port:7"), QStringLiteral("old.VexRadioConfig")));
    EXPECT_EQ(r.exitCode, kExitNoRadio) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error: Unable to communicate with radio on COM7 at 115200 BAUD!")))
        << r.err.toStdString();
}
