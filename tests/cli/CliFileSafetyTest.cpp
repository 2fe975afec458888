// vexr-cli as a user meets it on odd targets, a file-size limit, a pipe and
// a file name that is not UTF-8.
#include "CliProcess.h"
#include "ChildProcess.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// A whole configuration with two channel lines. The pipe test asserts that verify ends with status
// 4 on it, so it must keep at least one finding, and the tests below also compare it byte for byte
// to show that no run touched the input.
const QByteArray kConfiguration = "MODE=0\r\nCHANNEL=0\r\nPROTOCOL=1\r\nFEC=N\r\nOUTPOWER=2\r\nLINKRATE=9600\r\n"
                                  "UART=115200\r\nLOWVWARN=11.5\r\nTXVDISABLE=10.5\r\n"
                                  "CALLSIGN=AB1\r\nCALLSIGNINT=15\r\n1, 461.025000, 461.025000, 12.5\r\n"
                                  "2, 458.000000, 458.000000, 25.0\r\n";

// Every download here talks to COM 7, the port the base fixture's radio is started on; `more` is
// appended after the port, so the tests add only their targets.
QStringList Download(const QStringList &more)
{
    return QStringList{QStringLiteral("download"), QStringLiteral("--port"), QStringLiteral("7")} + more;
}

} // namespace

// Adds what the base fixture's Run does not give: bytes on stdin and a file-size limit for the
// child alone.
class CliFileSafety : public CliProcess {
protected:
    // Runs vexr-cli with `stdinBytes` on a pipe and, when `fileSizeLimit` is
    // above 0, files limited to that size (SIGXFSZ left at its default: the
    // program must not die of it).
    Result RunWith(const QStringList &arguments, const QByteArray &stdinBytes, rlim_t fileSizeLimit = 0)
    {
        QProcess process;
        process.setWorkingDirectory(work.path());
        if (fileSizeLimit > 0) {
            // The modifier runs in the child after fork and before exec, so the limit binds
            // vexr-cli and never the test process that writes the fixture files.
            process.setChildProcessModifier([fileSizeLimit] {
                // Soft and hard limits are the same, so the child cannot raise its own limit back.
                struct rlimit limit = {fileSizeLimit, fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        process.start(QStringLiteral(VEXR_CLI), arguments);
        process.write(stdinBytes);
        // Closing the write side gives the child end of file; without it a read of /dev/stdin
        // would wait until the 60 s timeout below.
        process.closeWriteChannel();
        Result result;
        // On a hang the child is killed and reaped, a failure is recorded, and a default Result is
        // returned, so callers' checks fail instead of blocking.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "vexr-cli did not finish";
            return result;
        }
        // An end by signal, such as SIGXFSZ under the file-size limit, fails here even when the
        // later checks would pass.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "signal " << process.exitCode();
        result.exitCode = process.exitCode();
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }
};

TEST_F(CliFileSafety, OddTargetsAndClashingNamesExitTwoBeforeThePortOpens)
{
    StartRadio();
    const QString fifo = WorkFile(QStringLiteral("fifo"));
    // A reader-less FIFO as output would block any plain open for writing, so the run must refuse
    // it by type; the stat below proves it is still a FIFO afterwards.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString null = WorkFile(QStringLiteral("null"));
    // Character device 1,3 is the Linux null device; creating it needs root, so the case joins
    // only when mknod succeeds.
    const bool haveNull = ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const QString input = WorkFile(QStringLiteral("in.VexRadioConfig"));
    WriteBytes(input, kConfiguration);
    // Never created: the clash case must be refused without making it.
    const QString same = WorkFile(QStringLiteral("same.VexRadioConfig"));

    struct Case {
        QStringList arguments;
        QString error;
    };
    QList<Case> cases = {
        {Download({QStringLiteral("--output"), fifo}), fifo + QStringLiteral(" is not a regular file")},
        {Download({QStringLiteral("--log"), work.path()}), work.path() + QStringLiteral(" is not a regular file")},
        {Download({QStringLiteral("--output"), same, QStringLiteral("--listing"), QStringLiteral("./same.VexRadioConfig")}),
         QStringLiteral("--output and --listing name the same file ") + same},
        {{QStringLiteral("upload"), input, QStringLiteral("--port"), QStringLiteral("7"), QStringLiteral("--accept-fcc"),
          QStringLiteral("--log"), input},
         QStringLiteral("--log ") + input + QStringLiteral(" is the configuration file")},
    };
    if (haveNull)
        cases.append({Download({QStringLiteral("--listing"), null}), null + QStringLiteral(" is not a regular file")});
    else
        std::printf("not tried: a device node as target (mknod needs root)\n");

    for (const Case &c : cases) {
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Error: ") + c.error)) << r.err.toStdString();
    }
    // No frames at the engine shows that every case failed before the serial port was opened.
    EXPECT_TRUE(engine.Frames().isEmpty()) << "the port was opened";
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (haveNull) {
        ASSERT_EQ(::stat(QFile::encodeName(null).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_EQ(ReadBytes(input), kConfiguration);
    EXPECT_FALSE(QFile::exists(same));
}

TEST_F(CliFileSafety, AFileSizeLimitKeepsTheOldFilesAndSaysWhy)
{
    StartRadio();
    const QString output = WorkFile(QStringLiteral("old.VexRadioConfig"));
    const QString listing = WorkFile(QStringLiteral("old.txt"));
    const QString log = WorkFile(QStringLiteral("old.log"));
    for (const QString &path : {output, listing, log})
        WriteBytes(path, "the old file\r\n");
    // Taken before the run so the comparison at the end catches any leftover temporary file.
    const QStringList before = child::Entries(work.path());

    const Result r = RunWith(Download({QStringLiteral("--output"), output, QStringLiteral("--listing"), listing,
                                       QStringLiteral("--log"), log}),
                             QByteArray(), 200);
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Could not write %1: file too large").arg(output))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Could not write %1: file too large").arg(log))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Frequency list saved")));
    // Together with the entry comparison, this requires that a failed write leaves each target
    // with its old bytes and adds no file to the folder.
    for (const QString &path : {output, listing, log})
        EXPECT_EQ(ReadBytes(path), QByteArray("the old file\r\n")) << path.toStdString();
    EXPECT_EQ(child::Entries(work.path()), before) << "no temporary file is left";
}

TEST_F(CliFileSafety, AConfigurationOnAPipeReadsLikeTheFile)
{
    const QString file = WorkFile(QStringLiteral("verify.VexRadioConfig"));
    WriteBytes(file, kConfiguration);
    const Result fromFile = Run({QStringLiteral("verify"), file});
    // The file's own run fixes the reference status and output the pipe run must match.
    ASSERT_EQ(fromFile.exitCode, 4) << "the file has findings";
    // Here /dev/stdin is the pipe fed by RunWith, so its size is not known before it is read.
    const Result fromPipe = RunWith({QStringLiteral("verify"), QStringLiteral("/dev/stdin")}, kConfiguration);
    EXPECT_EQ(fromPipe.exitCode, fromFile.exitCode) << fromPipe.err.toStdString();
    EXPECT_EQ(fromPipe.out, fromFile.out);
}

TEST_F(CliFileSafety, AFileNameThatIsNotUtf8IsShownWithItsBytes)
{
    QProcess shell;
    shell.setWorkingDirectory(work.path());
    // The shell builds the name from raw bytes: octal 374 is 0xFC and 033 is ESC, followed by
    // "[31m"; $0 is set to the program path given after the script.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$0\" verify \"$(printf 'Funk\\374\\033[31m.cfg')\""),
                 QStringLiteral(VEXR_CLI)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 2);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    // Each byte that is not valid UTF-8 or printable is shown as a \x escape, so the ESC never
    // reaches the terminal raw.
    EXPECT_TRUE(err.contains(QStringLiteral("'Funk\\xFC\\x1B[31m.cfg' is not valid UTF-8"))) << err.toStdString();
}
