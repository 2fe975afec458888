/*
 * Checks the CLI's exit status and what it prints for each kind of ending. Help and version exit
 * 0, usage errors and unreadable or unsendable files exit 2, a missing port or silent radio exits
 * 3, counted radio errors exit 1, and FCC findings exit 4 unless --accept-fcc is given. Each test
 * runs the CLI through Run and checks stdout, stderr, exit code and files. Most tests also start
 * the simulated radio and then inspect the engine's frames or state to prove what did or did not
 * reach it. The shared configurations at the top feed the upload and verify tests.
 */
#include "CliProcess.h"
#include "util/KnownFolders.h"

#include <QFileInfo>

namespace {


// A configuration with two FCC findings: a call sign too short and a
// 25 KHz channel.
// What an upload needs besides the call sign: every setting it writes.
const QByteArray kEverySetting = "MODE=0\r\nCHANNEL=0\r\nPROTOCOL=1\r\nFEC=N\r\nOUTPOWER=2\r\nLINKRATE=9600\r\n"
                                 "UART=115200\r\nCALLSIGNINT=15\r\nLOWVWARN=11.5\r\nTXVDISABLE=10.5\r\n";

// The two findings come from CALLSIGN=AB1 and from channel 2's 25.0 bandwidth. The verify test
// removes them one at a time by replacing "AB1" and then "25.0".
const QByteArray kFileWithFindings = "SN=X1\r\n"
                                     "MODE=0\r\n"
                                     "CHANNEL=1\r\n"
                                     "PROTOCOL=1\r\n"
                                     "FEC=N\r\n"
                                     "OUTPOWER=2\r\n"
                                     "LINKRATE=9600\r\n"
                                     "UART=115200\r\n"
                                     "CALLSIGN=AB1\r\n"
                                     "CALLSIGNINT=15\r\n"
                                     "LOWVWARN=11.5\r\n"
                                     "TXVDISABLE=10.5\r\n"
                                     "1, 461.025000, 461.025000, 12.5\r\n"
                                     "2, 458.000000, 458.000000, 25.0\r\n";

// The exact stdout that verify and a stopped upload print for kFileWithFindings, one line per
// finding, with the bandwidth finding first. The tests compare it byte for byte.
const QString kFindings =
    QStringLiteral("1 channels are set to 25 KHz bandwidth. It is doubtful that this is permissable in the USA with "
                   "a standard FCC license.\n"
                   "An invliad FCC Call Sign has been entered: AB1\n");

} // namespace

class CliExitStatus : public CliProcess {
protected:
    // Where a COM number's port link lives in the settings folder; for example, com 8 gives
    // <settings>/ports/COM8.
    QString PortLink(int com) const
    {
        return QDir(SettingsFolder()).filePath(QStringLiteral("ports/COM%1").arg(com));
    }
    // Makes "COM {com}" stand for a device that does not exist.
    void LinkToNothing(int com)
    {
        // The ports folder is created first, because QFile::link does not create missing parent
        // folders.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(PortLink(com)).absolutePath()));
        // The link's target is never created, so opening this COM number fails even though the
        // link exists.
        ASSERT_TRUE(QFile::link(WorkFile(QStringLiteral("no-such-tty")), PortLink(com)));
    }
};

TEST_F(CliExitStatus, HelpListsEveryCommandAndOptionAndVersionNamesTheProgram)
{
    const Result help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // Each command and option name, plus the "Exit status" section, must appear somewhere in the
    // help text.
    for (const char *word : {"ports", "download", "upload", "verify", "--port", "--baud", "--output", "--listing",
                             "--log", "--accept-fcc", "--help", "--version", "Exit status"}) {
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(word))) << word;
    }
    const Result version = Run({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("vexr-cli %1\n").arg(QStringLiteral(VEXR_VERSION)));
}

TEST_F(CliExitStatus, PortsListsTheSimulatedRadiosPortWithItsDevice)
{
    StartRadio();
    const Result r = Run({QStringLiteral("ports")});
    EXPECT_EQ(r.exitCode, 0);
    // Each port is listed on its own line as "COM <n>", a tab, then the device path. The exact
    // line for the simulated radio's pty must be present.
    EXPECT_TRUE(r.out.split(QLatin1Char('\n')).contains(QStringLiteral("COM 7\t") + runner->SlavePath()))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("COM Port(s) found on this machine.")));
}

TEST_F(CliExitStatus, UsageErrorsSendNothingAndExitTwo)
{
    StartRadio();
    const QString good = WorkFile(QStringLiteral("good.VexRadioConfig"));
    WriteBytes(good, "CALLSIGN=KD2XYZ\r\n1, 461.025, 461.025, 12.5\r\n");
    // Each argument list is expected to be refused as a usage error: unsupported baud rates, port
    // 0, a missing port or file, an option the command does not take, an unknown command, or no
    // arguments at all.
    const QList<QStringList> cases = {
        {QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--baud"),
         QStringLiteral("4800")},
        {QStringLiteral("upload"), good, QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--baud=115201")},
        {QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("0")},
        {QStringLiteral("download")},
        {QStringLiteral("upload"), QStringLiteral("--port"), QStringLiteral("7")},
        {QStringLiteral("verify"), good, QStringLiteral("--port"), QStringLiteral("7")},
        {QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--accept-fcc")},
        {QStringLiteral("program"), QStringLiteral("--port"), QStringLiteral("7")},
        {},
    };
    for (const QStringList &arguments : cases) {
        const Result r = Run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("vexr-cli: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Try 'vexr-cli --help'.")));
    }
    // After all the cases, the simulated radio must have received no frame at all.
    EXPECT_TRUE(engine.Frames().isEmpty());
}

TEST_F(CliExitStatus, AFileThatCannotBeReadOrSentSendsNothingAndExitsTwo)
{
    StartRadio();
    const QString broken = WorkFile(QStringLiteral("broken.VexRadioConfig"));
    WriteBytes(broken, "CALLSIGN=KD2XYZ\r\n1, 461.025, 461.025, 12.5\r\nabc, 1, 2\r\n2, 462.5, 462.5, 12.5\r\n");
    const QString missing = WorkFile(QStringLiteral("missing.VexRadioConfig"));
    // No channel record holds a negative frequency: the file is refused.
    const QString negative = WorkFile(QStringLiteral("negative.VexRadioConfig"));
    WriteBytes(negative, "CALLSIGN=KD2XYZ\r\nCALLSIGNINT=15\r\n1, 461.025, 461.025, 12.5\r\n2, -462.5, -462.5, 12.5\r\n");
    // Values the radio cannot hold: refused before any port opens.
    const QString tooBig = WorkFile(QStringLiteral("toobig.VexRadioConfig"));
    // Every setting is present, but the call sign interval and both frequencies of channel 1 are
    // beyond what the error messages allow. The file is refused before any port is opened.
    WriteBytes(tooBig, kEverySetting + "CALLSIGN=KD2XYZ\r\nCALLSIGNINT=300\r\n1, 5000, 4725.5, 12.5\r\n");
    const QString partial = WorkFile(QStringLiteral("partial.VexRadioConfig"));
    // This file sets only CALLSIGN and MODE, plus a short channel record. The expected message
    // names the nine settings it lacks, in order.
    WriteBytes(partial, "CALLSIGN=KD2XYZ\r\nMODE=0\r\n1, 461.025\r\n");
    struct Case {
        QStringList arguments;
        QString error;
    };
    // The expected text stops part way into the RX frequency error. Since the check uses contains,
    // only this prefix is fixed.
    const QString tooBigErrors =
        QStringLiteral("Error: Call sign interval \"300\" cannot be sent to the radio: whole minutes from 0 to 255.\n"
                       "Error: Channel CH 000 TX frequency \"5000.000000\" cannot be sent to the radio: a number of MHz "
                       "from 0 to 4294.967295.\nError: Channel CH 000 RX frequency \"4725.500000\"");
    const QList<Case> cases = {
        {{QStringLiteral("upload"), tooBig, QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--accept-fcc")},
         tooBigErrors},
        {{QStringLiteral("verify"), tooBig}, tooBigErrors},
        {{QStringLiteral("upload"), partial, QStringLiteral("--port"), QStringLiteral("7")},
         QStringLiteral("does not set CHANNEL, PROTOCOL, FEC, OUTPOWER, LINKRATE, UART, CALLSIGNINT, LOWVWARN, "
                        "TXVDISABLE")},
        {{QStringLiteral("upload"), broken, QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--accept-fcc")},
         QStringLiteral("Error: Error reading line 3 of '%1'\n  'abc' is not a valid floating point value: \"abc, 1, "
                        "2\"\nNothing was loaded from the file.\n")
             .arg(broken)},
        {{QStringLiteral("verify"), broken}, QStringLiteral("Error reading line 3 of")},
        {{QStringLiteral("upload"), missing, QStringLiteral("--port"), QStringLiteral("7")}, QStringLiteral("Cannot open file")},
        {{QStringLiteral("verify"), missing}, QStringLiteral("Cannot open file")},
        {{QStringLiteral("verify"), work.path()}, QStringLiteral("Error: ")},
        {{QStringLiteral("upload"), negative, QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--accept-fcc")},
         QStringLiteral("Error: Error reading line 4 of")},
        {{QStringLiteral("verify"), negative}, QStringLiteral("TX frequency '-462.5' is not a number of MHz")},
    };
    for (const Case &c : cases) {
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
    }
    // None of these refusals may send a frame, upload or not.
    EXPECT_TRUE(engine.Frames().isEmpty());
}

TEST_F(CliExitStatus, AMissingPortExitsThree)
{
    LinkToNothing(8);
    const QString file = WorkFile(QStringLiteral("out.VexRadioConfig"));
    const Result r = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("8"),
                          QStringLiteral("--output"), file});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, QStringLiteral("Nothing was read: COM8 could not be opened.\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error: Cannot open COM8"))) << r.err.toStdString();
    // Exit 3 means the port was never opened, so no output file may be created.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(CliExitStatus, ARadioThatNeverAnswersExitsThreeForDownloadAndUpload)
{
    // A no-reply fault is added before the radio starts, so the first exchange already goes
    // unanswered.
    engine.AddFault({sim::FaultKind::NoReply, QString(), -1});
    StartRadio();
    const QString file = WorkFile(QStringLiteral("clean.VexRadioConfig"));
    WriteBytes(file, kEverySetting + "CALLSIGN=KD2XYZ\r\n1, 461.025, 461.025, 12.5\r\n");
    struct Case {
        QStringList arguments;
        QString report;
    };
    const QList<Case> cases = {
        {{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--output"),
          WorkFile(QStringLiteral("never.VexRadioConfig"))},
         QStringLiteral("Nothing was read: no radio answered on COM7.\n")},
        {{QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--baud"),
          QStringLiteral("38400")},
         QStringLiteral("Nothing was written: no radio answered on COM7.\n")},
    };
    for (const Case &c : cases) {
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 3) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.out, c.report);
        // The baud rate quoted is the one given, 38400 for the upload. The download gives none, so
        // 115200 is expected there.
        EXPECT_TRUE(r.err.contains(QStringLiteral("Error: Unable to communicate with radio on COM7 at %1 BAUD!")
                                       .arg(c.arguments.contains(QStringLiteral("38400")) ? 38400 : 115200)))
            << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(WorkFile(QStringLiteral("never.VexRadioConfig"))));
}

TEST_F(CliExitStatus, CountedErrorsExitOneAndLeaveNoConfigurationFileButTheListing)
{
    engine.AddFault({sim::FaultKind::NoReply, QStringLiteral("Rk"), -1}); // the model name
    StartRadio();
    const QString file = WorkFile(QStringLiteral("partial.VexRadioConfig"));
    const QString listing = WorkFile(QStringLiteral("partial.txt"));
    WriteBytes(file, "old contents\r\n");
    const Result r = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                          QStringLiteral("--output"), file, QStringLiteral("--listing"), listing});
    EXPECT_EQ(r.exitCode, 1);
    // The single unanswered read is counted as an error. The configuration file keeps its old
    // bytes, but the listing is still written.
    EXPECT_EQ(r.out, QStringLiteral("Radio configuration downloaded with 1 errors.\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Warning! There were 1 errors while downloading.")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("The configuration file was not written")));
    EXPECT_EQ(ReadBytes(file), QByteArray("old contents\r\n"));
    // The listing's sixth line keeps its label with an empty value, because that value was never
    // read.
    EXPECT_EQ(CrLfLines(listing).value(5), QStringLiteral("                           Radio Model: "));
}

TEST_F(CliExitStatus, AFailedWriteExitsOneWithTheUploadsReport)
{
    engine.AddFault({sim::FaultKind::NoReply, QStringLiteral("WH"), -1}); // the call sign
    StartRadio();
    const QString file = WorkFile(QStringLiteral("clean.VexRadioConfig"));
    WriteBytes(file, kEverySetting + "CALLSIGN=KD2XYZ\r\n1, 461.025, 461.025, 12.5\r\n");
    const Result r = Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("7")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // The unanswered write, and the call sign the read-back finds unchanged.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Upload not saved: the radio does not hold what was sent. The radio's "
                                                "earlier values are in ")))
        << r.out.toStdString();
    // stdout must end with the backup path's extension and the read-back summary. A differing
    // value means nothing is saved.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral(".VexRadioConfig.\nRead back: 1 of 12 values differ; settings not saved.\n")))
        << r.out.toStdString();
    // Which value differs is said where the user looks, not only in the log.
    EXPECT_TRUE(r.err.contains(QStringLiteral("\nVerify: Call sign: sent 'KD2XYZ', radio holds 'WQZX123'\n")))
        << r.err.toStdString();
    // No success message may appear on stderr.
    EXPECT_FALSE(r.err.contains(QStringLiteral("Upload Succesful")));
}

TEST_F(CliExitStatus, AnOutputFileThatCannotBeWrittenExitsTwo)
{
    StartRadio();
    const QString output = WorkFile(QStringLiteral("no/such/folder/x.VexRadioConfig"));
    const Result r = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                          QStringLiteral("--output"), output});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, QStringLiteral("Radio configuration downloaded with 0 errors, but %1 could not be written: the "
                                    "folder does not exist.\n")
                         .arg(output));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error: "))) << r.err.toStdString();
}

TEST_F(CliExitStatus, VerifyPrintsTheFindingsAndExitsFourOrZero)
{
    struct Case {
        QByteArray contents;
        int exitCode;
        QString out;
    };
    // The first finding line including its newline: indexOf finds the first '\n', and +1 keeps it
    // in left().
    const QString wideOnly = kFindings.left(kFindings.indexOf(QLatin1Char('\n')) + 1);
    const QList<Case> cases = {
        {kFileWithFindings, 4, kFindings},
        {QByteArray(kFileWithFindings).replace("AB1", "KD2XYZ"), 4, wideOnly},
        {QByteArray(kFileWithFindings).replace("AB1", "KD2XYZ").replace("25.0", "12.5"), 0, QString()},
    };
    const QString file = WorkFile(QStringLiteral("verify.VexRadioConfig"));
    for (const Case &c : cases) {
        WriteBytes(file, c.contents);
        const Result r = Run({QStringLiteral("verify"), file});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.contents.toStdString();
        EXPECT_EQ(r.out, c.out);
        // The "no obvious issues" message appears exactly when verify exits 0.
        EXPECT_EQ(r.err.contains(QStringLiteral("No obvious issues were found in your device settings.")),
                  c.exitCode == 0);
    }
}

TEST_F(CliExitStatus, FccFindingsStopTheUploadBeforeThePortOpensUnlessAccepted)
{
    StartRadio();
    const QString file = WorkFile(QStringLiteral("findings.VexRadioConfig"));
    const QString log = WorkFile(QStringLiteral("stopped.log"));
    WriteBytes(file, kFileWithFindings);
    // A snapshot of the radio's state, used to prove that the stopped upload changed nothing.
    const sim::RadioState before = engine.State();

    const Result stopped = Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("7"),
                                QStringLiteral("--log"), log});
    EXPECT_EQ(stopped.exitCode, 4);
    EXPECT_EQ(stopped.out, kFindings);
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("Only --accept-fcc answers Yes."))) << stopped.err.toStdString();
    EXPECT_TRUE(engine.Frames().isEmpty());
    EXPECT_EQ(engine.State(), before);
    const QStringList logLines = CrLfLines(log);
    // The log records the stop, and no log line shows a port being opened.
    EXPECT_TRUE(logLines.contains(QStringLiteral("Uploaded aborted after FCC Rule Check!")));
    for (const QString &line : logLines)
        EXPECT_FALSE(line.contains(QStringLiteral("Opening COM"))) << line.toStdString();

    // The stop comes before the port: a port that does not exist is never
    // found out.
    LinkToNothing(9);
    // With the port linked to nothing, the upload still exits 4 and not 3, which shows the FCC
    // check ends the run before the port is opened.
    EXPECT_EQ(Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("9")}).exitCode, 4);

    const Result accepted =
        Run({QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--accept-fcc")});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err.toStdString();
    // With --accept-fcc the findings are still printed first, followed by the upload and read-back
    // lines.
    EXPECT_EQ(accepted.out, kFindings + QStringLiteral("Radio updated with 0 errors.\nRead back: all 13 values match.\n"))
        << accepted.out.toStdString();
    const sim::RadioState after = engine.State();
    EXPECT_EQ(after.Value('G'), QByteArray("AB1"));
    // The radio holds both channels as sent. The third argument is 1 for the 12.5 channel and 0
    // for the 25.0 one, matching the file's bandwidths.
    EXPECT_EQ(after.Value('r'), sim::RadioState::ChannelRecord(461025000, 461025000, 1)
                                    + sim::RadioState::ChannelRecord(458000000, 458000000, 0));
}

TEST_F(CliExitStatus, SettingsPasswordIsUsedTheFileIsNeverWrittenAndTheLogHidesIt)
{
    sim::EngineOptions options;
    options.password = "24681357";
    // A separate engine that requires a password, with its own runner on the fixture's COM number.
    // It is stopped by hand at the end, since it is not the fixture's runner.
    sim::RadioEngine guarded(CleanState(), options);
    sim::RunnerOptions runnerOptions;
    runnerOptions.comNumber = kCom;
    sim::PtyRunner guardedRunner(guarded, runnerOptions);
    QString error;
    ASSERT_TRUE(guardedRunner.Start(&error)) << error.toStdString();

    const QString settings = QDir(SettingsFolder()).filePath(QStringLiteral("Settings.ini"));
    const QByteArray ini = "; kept as it is\r\n[OPTIONS]\r\nProgrammingPassword=24681357\r\nExtendedLogging=1\r\n";
    WriteBytes(settings, ini);
    // The settings file's bytes and modification time are both checked after the run, to prove the
    // CLI read the password without rewriting the file.
    const QDateTime written = QFileInfo(settings).lastModified();

    const QString log = WorkFile(QStringLiteral("download.log"));
    const Result r = Run({QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7"),
                          QStringLiteral("--baud"), QStringLiteral("57600"), QStringLiteral("--log"), log});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // No --output is given, so the download is saved under a name built from the radio's serial
    // number in the work folder.
    EXPECT_TRUE(QFile::exists(WorkFile(QStringLiteral("SN_TR35U2307A0042.VexRadioConfig"))));
    EXPECT_EQ(ReadBytes(settings), ini);
    EXPECT_EQ(QFileInfo(settings).lastModified(), written);

    const QByteArray bytes = ReadBytes(log);
    const QStringList lines = CrLfLines(log);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("vexr-cli Ver: ")));
    EXPECT_EQ(lines.last(), QStringLiteral("> Logging written to ") + log);
    // The log shows the chosen baud rate with a thousands separator.
    EXPECT_TRUE(lines.contains(QStringLiteral(">Opening COM7 at 57,600 baud; DataBits: 8; StopBits: 1; Parity: None")))
        << bytes.toStdString();
    // The password from Settings.ini must not appear anywhere in the log.
    EXPECT_FALSE(bytes.contains("24681357"));
    // Nor its bytes in a hex dump, wherever the dump's gaps fall.
    EXPECT_FALSE(QByteArray(bytes).replace(' ', "").contains("3234363831333537"));
    guardedRunner.Stop();
}
