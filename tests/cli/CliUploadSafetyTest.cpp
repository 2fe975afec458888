// vexr-cli upload with its backup, read-back and stop, as a script meets it.
#include "CliProcess.h"
#include "sim/Faults.h"

#include <QDir>
#include <QRegularExpression>

#include <csignal>

namespace {
// Eleven settings lines and two channel lines, which the read-back expectations below count as 13
// values; the CRLF line endings are kept in the bytes written.
const QByteArray kClean = "MODE=0\r\nCHANNEL=0\r\nPROTOCOL=1\r\nFEC=N\r\nOUTPOWER=2\r\nLINKRATE=9600\r\n"
                          "UART=115200\r\nCALLSIGN=KD2XYZ\r\nCALLSIGNINT=15\r\nLOWVWARN=11.5\r\nTXVDISABLE=10.5\r\n"
                          "1, 461.025, 461.025, 12.5\r\n2, 464.500, 469.500, 12.5\r\n";
} // namespace

// Fixture for the upload tests: Backups lists what the run saved, and Upload builds the command
// line for the same clean file each time.
class CliUploadSafety : public CliProcess {
protected:
    QString BackupsFolder() const { return home.DataPath() + QStringLiteral("/Corvane/TavoRadio/backups"); }
    QStringList Backups() const
    {
        // Only names ending in .VexRadioConfig are counted, and entryList gives bare names, so
        // callers join them to the folder with filePath to get the path the CLI prints.
        return QDir(BackupsFolder()).entryList({QStringLiteral("*.VexRadioConfig")}, QDir::Files);
    }
    QStringList Upload(const QStringList &extra = {})
    {
        // The file is rewritten on every call, so a second Upload in one test sends the same bytes
        // the first one did.
        const QString file = WorkFile(QStringLiteral("clean.VexRadioConfig"));
        WriteBytes(file, kClean);
        // Any extra options follow the fixed upload, file and --port 7 words.
        return QStringList{QStringLiteral("upload"), file, QStringLiteral("--port"), QStringLiteral("7")} + extra;
    }
};

TEST_F(CliUploadSafety, CleanUploadPrintsTheReadBackAndTheBackup)
{
    StartRadio();
    const Result r = Run(Upload());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // FEC, power and call sign differ from the radio, and two channels; the
    // read-back checks every setting (eleven) and the two channels written.
    EXPECT_EQ(r.out, QStringLiteral("Radio updated with 0 errors.\nRead back: all 13 values match.\n")) << r.out.toStdString();
    // One run with the defaults leaves exactly one backup file.
    ASSERT_EQ(Backups().size(), 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Backup: ") + QDir(BackupsFolder()).filePath(Backups().first()) + "\n"))
        << r.err.toStdString();
    EXPECT_EQ(engine.SaveCount(), 1);

    // The second upload of the same file, with both the backup and the read-back turned off.
    const Result plain = Run(Upload({QStringLiteral("--no-backup"), QStringLiteral("--no-verify")}));
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // The radio holds the file now: only the save command goes.
    EXPECT_EQ(plain.out, QStringLiteral("Radio updated with 0 errors.\nThe radio already holds this configuration; "
                                        "nothing needed writing.\n"))
        << plain.out.toStdString();
    EXPECT_FALSE(plain.err.contains(QStringLiteral("Backup: ")));
    // Still one backup: --no-backup kept the second run from adding one.
    EXPECT_EQ(Backups().size(), 1);
    // The save is counted even though nothing needed writing, so a no-change upload still sends
    // it.
    EXPECT_EQ(engine.SaveCount(), 2);
}

TEST_F(CliUploadSafety, AWriteTheRadioDoesNotKeepExitsOneUnsaved)
{
    // Added before StartRadio, so the fault is already in place when the upload runs.
    engine.AddFault({sim::FaultKind::DropWrite, QStringLiteral("G"), -1});
    StartRadio();
    const Result r = Run(Upload());
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // Backups().value(0) gives an empty name rather than failing if no backup was made, so a
    // missing backup shows up as a text mismatch.
    EXPECT_EQ(r.out, QStringLiteral("Upload not saved: the radio does not hold what was sent. The radio's earlier "
                                    "values are in %1.\nRead back: 1 of 13 values differ; settings not saved.\n")
                         .arg(QDir(BackupsFolder()).filePath(Backups().value(0))))
        << r.out.toStdString();
    // Nothing saved: the mismatch found on read-back stops the save.
    EXPECT_EQ(engine.SaveCount(), 0);
}

TEST_F(CliUploadSafety, SigtermStopsBetweenTwoExchangesAndReports)
{
    sim::RunnerOptions options;
    options.comNumber = kCom;
    options.baud = 9600;
    // The test builds its own runner at 9600 baud instead of calling StartRadio, and passes the
    // same baud to the CLI below.
    runner = std::make_unique<sim::PtyRunner>(engine, options);
    QString error;
    ASSERT_TRUE(runner->Start(&error)) << error.toStdString();

    QProcess process;
    process.setWorkingDirectory(work.path());
    // Standard input is the null device, so the CLI reads nothing from the test.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(VEXR_CLI), Upload({QStringLiteral("--baud"), QStringLiteral("9600")}));
    // Stopped among the writes, after the backup.
    const QString err =
        TerminateOnceSeen(process, [](const QString &seen) { return seen.contains(QStringLiteral("Tavo_SetFEC")); });
    // A stop by SIGTERM exits with 128 plus the signal number.
    EXPECT_EQ(process.exitCode(), 128 + SIGTERM);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Never "updated": what reached the radio, and where its earlier values are.
    EXPECT_TRUE(out.contains(QRegularExpression(
        QStringLiteral("^Upload stopped after \\d+ of \\d+ steps: \\d+ of \\d+ writes reached the radio; settings not "
                       "saved. The radio's earlier values are in ")
        + QRegularExpression::escape(BackupsFolder()))))
        << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("updated")));
    EXPECT_EQ(engine.SaveCount(), 0);

    // The port was closed: the next run opens it and goes through.
    const Result again = Run(Upload({QStringLiteral("--baud"), QStringLiteral("9600")}));
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
}
