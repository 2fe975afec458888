// vexr-cli serving several radios in one run, as a script meets it.
#include "CliProcess.h"
#include "sim/Faults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

#include <vector>

namespace {
// The plan every fleet test uploads: current channel 1, call sign KD2XYZ and three channel lines;
// per-radio rows with empty cells fall back to these values.
const QByteArray kPlan = "MODE=0\r\nCHANNEL=1\r\nPROTOCOL=3\r\nFEC=Y\r\nOUTPOWER=1\r\nLINKRATE=9600\r\n"
                         "UART=115200\r\nCALLSIGN=KD2XYZ\r\nCALLSIGNINT=15\r\nLOWVWARN=11.8\r\nTXVDISABLE=10.9\r\n"
                         "1, 461.025, 461.025, 12.5\r\n2, 464.500, 469.500, 12.5\r\n3, 451.175, 456.175, 12.5\r\n";
} // namespace

// Several simulated radios, each with its own engine and pty runner, next to the base fixture's
// single radio.
class CliFleet : public CliProcess {
protected:
    // Radios on COM first.., one engine each, with serial numbers SN{port}
    // unless `serials` names them.
    void StartRadios(int first, int count, const QStringList &serials = {}, int baud = 0)
    {
        // All engines are made before any runner, and runners keep a reference to *engines[i];
        // unique_ptr keeps each engine at its address as the vector grows.
        for (int i = 0; i < count; ++i) {
            sim::RadioState state = CleanState();
            // Register 'n' holds the serial number, e.g. first 21 gives SN21 to SN24; a given
            // `serials` must have `count` entries.
            state.SetValue('n', (serials.isEmpty() ? QStringLiteral("SN%1").arg(first + i) : serials.at(i)).toLatin1());
            engines.push_back(std::make_unique<sim::RadioEngine>(state));
        }
        for (int i = 0; i < count; ++i) {
            sim::RunnerOptions options;
            // COM number first + i, so engines[i] and runners[i] serve COM first + i.
            options.comNumber = first + i;
            options.baud = baud;
            runners.push_back(std::make_unique<sim::PtyRunner>(*engines[i], options));
            QString error;
            // On a failed start ASSERT returns at once, leaving the later radios unstarted.
            ASSERT_TRUE(runners.back()->Start(&error)) << error.toStdString();
        }
    }

    // Runners are stopped before the base fixture tears down.
    void TearDown() override
    {
        for (const auto &r : runners)
            r->Stop();
        CliProcess::TearDown();
    }

    // Writes the plan again on each call and returns its path.
    QString Plan()
    {
        const QString file = WorkFile(QStringLiteral("plan.VexRadioConfig"));
        WriteBytes(file, kPlan);
        return file;
    }

    // The table's rows after the heading, split at runs of blanks.
    static QList<QStringList> TableRows(const QString &out)
    {
        QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_TRUE(!lines.isEmpty() && lines.first().startsWith(QStringLiteral("PORT"))) << out.toStdString();
        QList<QStringList> rows;
        for (const QString &line : lines.mid(1))
            rows << line.split(QRegularExpression(QStringLiteral("\\s{2,}")));
        return rows;
    }

    std::vector<std::unique_ptr<sim::RadioEngine>> engines;
    std::vector<std::unique_ptr<sim::PtyRunner>> runners;
};

TEST_F(CliFleet, FourRadiosAtOnceEachHoldTheFileAsOneRadioAloneWould)
{
    // The reference: the same file into one radio, alone.
    StartRadio();
    // The lone radio on COM 7 gives the reference state every fleet radio must match.
    const QString plan = Plan();
    const Result alone = Run({QStringLiteral("upload"), plan, QStringLiteral("--port"), QStringLiteral("7")});
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    const sim::RadioState reference = engine.State();

    StartRadios(21, 4);
    // Two --port options combine: the range 21-23 plus 24 gives four radios.
    const Result r = Run({QStringLiteral("upload"), plan, QStringLiteral("--port"), QStringLiteral("21-23"),
                          QStringLiteral("--port"), QStringLiteral("24"), QStringLiteral("--log"),
                          WorkFile(QStringLiteral("run.log"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QStringList> rows = TableRows(r.out);
    ASSERT_EQ(rows.size(), 4) << r.out.toStdString();
    for (int i = 0; i < 4; ++i) {
        const int port = 21 + i;
        // Columns: port, serial number, result, error count, and a name holding "SN_SN{port}_".
        EXPECT_EQ(rows[i].value(0), QStringLiteral("COM %1").arg(port));
        EXPECT_EQ(rows[i].value(1), QStringLiteral("SN%1").arg(port));
        EXPECT_EQ(rows[i].value(2), QStringLiteral("ok"));
        EXPECT_EQ(rows[i].value(3), QStringLiteral("0"));
        EXPECT_TRUE(rows[i].value(4).contains(QStringLiteral("SN_SN%1_").arg(port))) << rows[i].join('|').toStdString();

        // Every register as the lone radio holds it; only the identity differs.
        sim::RadioState expected = reference;
        expected.SetValue('n', engines[i]->State().Value('n'));
        EXPECT_EQ(ChangedRegisters(expected, engines[i]->State()), QString()) << port;
        EXPECT_EQ(engines[i]->SaveCount(), 1);

        // Each radio's log holds its own exchanges and no other radio's.
        const QString log = QString::fromLatin1(ReadBytes(WorkFile(QStringLiteral("run-COM%1.log").arg(port))));
        EXPECT_TRUE(log.contains(QStringLiteral("SN%1").arg(port))) << port;
        for (int other = 21; other <= 24; ++other) {
            if (other != port) {
                EXPECT_FALSE(log.contains(QStringLiteral("SN%1").arg(other))) << port << " has " << other;
            }
        }
    }
    // Progress names the radio on each line when stderr is not a terminal.
    EXPECT_TRUE(r.err.contains(QStringLiteral("COM 23: Step "))) << r.err.toStdString();
}

TEST_F(CliFleet, ASilentAndAVanishingRadioFailTheirRowsOnly)
{
    StartRadios(31, 3);
    // engines[1] serves COM 32 and vanishes once at the exchange keyed "Rr".
    engines[1]->AddFault({sim::FaultKind::Vanish, QStringLiteral("Rr"), 1});
    // COM 34 is linked to nothing: no radio there.
    const Result r = Run({QStringLiteral("upload"), Plan(), QStringLiteral("--port"), QStringLiteral("31-34")});
    // Status 5 while two rows are ok: one failed radio decides the run's status, and only the
    // radios that ended ok saved.
    EXPECT_EQ(r.exitCode, 5) << r.err.toStdString();
    const QList<QStringList> rows = TableRows(r.out);
    ASSERT_EQ(rows.size(), 4) << r.out.toStdString();
    EXPECT_EQ(rows[0].value(2), QStringLiteral("ok"));
    EXPECT_EQ(rows[1].value(2), QStringLiteral("disconnected"));
    EXPECT_EQ(rows[2].value(2), QStringLiteral("ok"));
    EXPECT_EQ(rows[3].value(2), QStringLiteral("no radio"));
    EXPECT_EQ(engines[0]->SaveCount(), 1);
    EXPECT_EQ(engines[1]->SaveCount(), 0);
    EXPECT_EQ(engines[2]->SaveCount(), 1);
}

TEST_F(CliFleet, ASecondRadioWithTheSameSerialNumberGetsNoFile)
{
    // COM 41 and COM 43 share TWIN.
    StartRadios(41, 3, {QStringLiteral("TWIN"), QStringLiteral("SOLO"), QStringLiteral("TWIN")});
    QDir(work.path()).mkdir(QStringLiteral("out"));
    const Result r = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("41,42,43"),
                          QStringLiteral("--output"), WorkFile(QStringLiteral("out"))});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QList<QStringList> rows = TableRows(r.out);
    ASSERT_EQ(rows.size(), 3) << r.out.toStdString();
    int duplicates = 0;
    for (const QStringList &row : rows)
        duplicates += row.value(2) == QStringLiteral("duplicate SN") ? 1 : 0;
    // Exactly one of the TWIN radios is marked; which one is not asserted.
    EXPECT_EQ(duplicates, 1) << r.out.toStdString();
    EXPECT_EQ(QDir(WorkFile(QStringLiteral("out"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("SN_SOLO.VexRadioConfig"), QStringLiteral("SN_TWIN.VexRadioConfig")}));
    EXPECT_TRUE(r.err.contains(QStringLiteral("has the serial number TWIN, as the radio on COM"))) << r.err.toStdString();

    // --output must then be a folder.
    const Result file = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("41,42"),
                             QStringLiteral("--output"), Plan()});
    EXPECT_EQ(file.exitCode, 2);
    EXPECT_TRUE(file.err.contains(QStringLiteral("is not a folder"))) << file.err.toStdString();
}

TEST_F(CliFleet, ABaseAndTwoRoversFromOnePlanAndATable)
{
    StartRadios(51, 4);
    const QString table = WorkFile(QStringLiteral("crew.csv"));
    // Rows keyed by SN; empty cells keep the plan: SN52 keeps KD2XYZ, and SN53 keeps the plan's
    // channel 1; SN54 has no row.
    WriteBytes(table, "SN,MODE,CALLSIGN,CHANNEL\r\nSN51,Tx Only,KD2BAS,0\r\nSN52,Rx Only,,2\r\nSN53,Rx Only,,\r\n");
    const Result r = Run({QStringLiteral("upload"), Plan(), QStringLiteral("--port"), QStringLiteral("51-54"),
                          QStringLiteral("--per-radio"), table, QStringLiteral("--require-row"), QStringLiteral("--json")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const struct {
        const char *mode;
        const char *callSign;
        const char *channel;
    } expected[] = {{"\x01", "KD2BAS", "\x00"}, {"\x02", "KD2XYZ", "\x02"}, {"\x02", "KD2XYZ", "\x01"}};
    for (int i = 0; i < 3; ++i) {
        const sim::RadioState s = engines[i]->State();
        EXPECT_EQ(s.Value('i'), QByteArray(expected[i].mode, 1)) << i;
        EXPECT_EQ(s.Value('G'), QByteArray(expected[i].callSign)) << i;
        EXPECT_EQ(s.Value('g'), QByteArray(expected[i].channel, 1)) << i;
    }
    // The radio without a row is left as it was.
    EXPECT_EQ(engines[3]->SaveCount(), 0);
    // Left untouched: mode as in a fresh radio and no save.
    EXPECT_EQ(engines[3]->State().Value('i'), CleanState().Value('i'));

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    const QJsonObject o = doc.object();
    EXPECT_EQ(o.value(QStringLiteral("command")).toString(), QStringLiteral("upload"));
    // The JSON status matches the exit status; each radio has an entry, and its errors carry a
    // code.
    EXPECT_EQ(o.value(QStringLiteral("status")).toInt(), 1);
    const QJsonArray radios = o.value(QStringLiteral("radios")).toArray();
    ASSERT_EQ(radios.size(), 4);
    EXPECT_EQ(radios[0].toObject().value(QStringLiteral("row")).toString(), QStringLiteral("SN SN51"));
    EXPECT_EQ(radios[3].toObject().value(QStringLiteral("result")).toString(), QStringLiteral("no row"));
    EXPECT_EQ(radios[3].toObject().value(QStringLiteral("errors")).toArray().first().toObject().value(
                  QStringLiteral("code")),
              QStringLiteral("no-row"));
}

TEST_F(CliFleet, EveryRowOfTheTableIsCheckedBeforeAnyPortIsOpened)
{
    StartRadios(61, 2);
    const QString table = WorkFile(QStringLiteral("crew.csv"));
    // Keyed by PORT; row 61 is refused, and the message names the port and the table line.
    WriteBytes(table, "PORT,CALLSIGNINT,CALLSIGN\r\n61,300,\r\n62,15,AB\r\n");
    const sim::RadioState before = engines[0]->State();
    const Result r = Run({QStringLiteral("upload"), Plan(), QStringLiteral("--port"), QStringLiteral("61,62"),
                          QStringLiteral("--per-radio"), table});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("COM 61 (line 2 of "))) << r.err.toStdString();
    // Nothing reached any radio: the whole table is checked before the first port opens.
    EXPECT_EQ(engines[0]->State(), before);
    EXPECT_EQ(engines[0]->SaveCount() + engines[1]->SaveCount(), 0);

    // A row whose own values make an FCC finding needs --accept-fcc too.
    WriteBytes(table, "PORT,CALLSIGN\r\n62,AB\r\n");
    const Result fcc = Run({QStringLiteral("upload"), Plan(), QStringLiteral("--port"), QStringLiteral("61,62"),
                            QStringLiteral("--per-radio"), table});
    EXPECT_EQ(fcc.exitCode, 4) << fcc.err.toStdString();
    // Findings go to stdout, each prefixed with its port; the text is matched as the program
    // prints it.
    EXPECT_TRUE(fcc.out.contains(QStringLiteral("COM 62: An invliad FCC Call Sign"))) << fcc.out.toStdString();
    EXPECT_EQ(engines[1]->SaveCount(), 0);
}

TEST_F(CliFleet, SigtermStopsEveryRadioBetweenTwoExchanges)
{
    // Both radios and the run at 9600, so the writes are slow enough to be interrupted.
    StartRadios(71, 2, {}, 9600);
    QProcess process;
    process.setWorkingDirectory(work.path());
    // Stdin is the null device, so nothing waits on input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(VEXR_CLI), {QStringLiteral("upload"), Plan(), QStringLiteral("--port"),
                                             QStringLiteral("71,72"), QStringLiteral("--baud"), QStringLiteral("9600")});
    // Both radios among their writes, after their backups.
    TerminateOnceSeen(process, [](const QString &err) {
        // Stops once both radios are in their steps and at least two SET lines have appeared.
        return err.contains(QStringLiteral("COM 71: Step")) && err.contains(QStringLiteral("COM 72: Step"))
               && err.count(QStringLiteral("SET: ")) >= 2;
    });
    // 128 + SIGTERM, e.g. 143 on Linux.
    EXPECT_EQ(process.exitCode(), 128 + SIGTERM);
    const QList<QStringList> rows = TableRows(QString::fromLocal8Bit(process.readAllStandardOutput()));
    ASSERT_EQ(rows.size(), 2);
    for (const QStringList &row : rows)
        EXPECT_EQ(row.value(2), QStringLiteral("stopped")) << row.join('|').toStdString();
    // Stopped between exchanges, neither radio saved.
    EXPECT_EQ(engines[0]->SaveCount() + engines[1]->SaveCount(), 0);
}

TEST_F(CliFleet, TwoPortsOfOneDeviceAreRefusedBeforeAnyIsOpened)
{
    StartRadios(81, 1);
    // COM82 is a link, next to COM81's, to the same pty, so the two names reach one device.
    ASSERT_TRUE(QFile::link(runners[0]->SlavePath(), QFileInfo(runners[0]->LinkPath()).dir().filePath(
                                                          QStringLiteral("COM82"))));
    const Result r = Run({QStringLiteral("upload"), Plan(), QStringLiteral("--port"), QStringLiteral("81,82")});
    // Refused with 2 before either port is opened, so the radio sees no save.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("COM 81 and COM 82 are the same device"))) << r.err.toStdString();
    EXPECT_EQ(engines[0]->SaveCount(), 0);
}
