/*
 * Runs the built vexr-radiosim program as a child process and talks to it through the
 * pseudo-terminal it names on its first output line. Radiosim gives each run a temporary config
 * home, so the port links it creates land there, and kills any run still going at the end. The
 * tests cover serving the default radio, options and injected faults, and the ways a run ends:
 * input pipe closed, SIGTERM or a vanished device. They also cover the exit status and message for
 * bad options, and a dump that cannot be written.
 */
#include "SimTesting.h"
#include "PtyClient.h"
#include "sim/RadioState.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

using hand::Hex;

namespace {

// vexr-radiosim with its config folder in a temporary place.
class Radiosim {
public:
    // XDG_CONFIG_HOME is set before the start, so the child creates its links in the temporary
    // folder. With stdinFromNull, the child's input is the null device instead of a pipe held by
    // the test.
    explicit Radiosim(const QStringList &args, bool stdinFromNull = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        m_process.setProcessEnvironment(env);
        if (stdinFromNull)
            m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(VEXR_RADIOSIM), args);
        m_process.waitForStarted(5000);
    }
    // Kills any run a test left going, so a failed assertion does not leave a child process
    // behind.
    ~Radiosim()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // The first line of output: the device.
    QString FirstLine()
    {
        // Waits until a whole line is buffered, giving up once five seconds pass without new
        // output; readLine then returns whatever is there, possibly nothing.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        return QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    bool Ends(int ms = 5000) { return m_process.waitForFinished(ms); }
    QString Home() const { return m_home.path(); }
    QProcess &Process() { return m_process; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace

// The run keeps going while its standard-input pipe is open, and closing the pipe ends it with
// status 0.
TEST(Radiosim, ServesTheDefaultRadioAndEndsWhenItsInputPipeCloses)
{
    Radiosim sim({});
    const QString device = sim.FirstLine();
    ASSERT_TRUE(device.startsWith(QLatin1String("/dev/pts/"))) << qPrintable(device);
    PtyClient port(device);
    ASSERT_TRUE(port.IsOpen());
    for (const QByteArray &frame : {hand::WakeUp(), hand::ProgramMode(), hand::Password()}) {
        port.Send(frame);
        // Each login acknowledgement is 7 bytes; they are read and dropped so the next read starts
        // at the model reply.
        port.Read(7, 2000);
    }
    port.Send(hand::ReadRequest('k'));
    const QByteArray model = sim::RadioState::Defaults().Value('k');
    // A read reply is the value plus 11 bytes of framing.
    EXPECT_BYTES(port.Read(int(model.size()) + 11, 2000), hand::ReadReply('k', model));

    sim.Process().closeWriteChannel();
    ASSERT_TRUE(sim.Ends());
    EXPECT_EQ(sim.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.Process().exitCode(), 0);
}

// Checks each option at the far end. The state file sets the model and empties the table, and
// --com 6 creates a COM6 link with a note beside it. The two faults alter replies, and --password
// changes the accepted digits. SIGTERM writes the dump and removes the link and the note.
TEST(Radiosim, OptionsReachTheRadioAndTheStateIsDumpedAtTheEnd)
{
    QTemporaryDir dir;
    const QString statePath = dir.filePath(QStringLiteral("in.state"));
    const QString dumpPath = dir.filePath(QStringLiteral("out.state"));
    QFile state(statePath);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write("model=Bench Unit 7\nch=\n");
    state.close();

    Radiosim sim({QStringLiteral("--com"), QStringLiteral("6"), QStringLiteral("--state"), statePath,
                  QStringLiteral("--dump"), dumpPath, QStringLiteral("--fault"), QStringLiteral("short-ack:mode"),
                  QStringLiteral("--fault"), QStringLiteral("crlf:Rk"), QStringLiteral("--password"),
                  QStringLiteral("11112222"), QStringLiteral("--baud"), QStringLiteral("115200"),
                  QStringLiteral("--latency"), QStringLiteral("20")});
    const QString device = sim.FirstLine();
    // The link is made in the ports folder under the temporary config home and must point at the
    // printed device.
    const QString link = sim.Home() + QLatin1String("/Corvane/TavoRadio/ports/COM6");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);
    QFile note(link + QStringLiteral(".txt"));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(note.readAll(), QByteArray("Simulated radio\n"));
    note.close();

    PtyClient port(link);
    ASSERT_TRUE(port.IsOpen());
    port.Send(hand::WakeUp());
    EXPECT_BYTES(port.Read(7, 2000), hand::Ack('w', 0x00, 0x01));
    port.Send(hand::ProgramMode());
    // short-ack:mode turns the mode reply into the 5-byte short form.
    EXPECT_BYTES(port.Read(5, 2000), hand::ShortAck());
    port.Send(hand::Password("11112222"));
    EXPECT_BYTES(port.Read(7, 2000), hand::Ack('a', 0x00, 0x08));
    port.Send(hand::ReadRequest('k'));
    // crlf:Rk puts CR LF before the reply to reading 'k': 2 bytes, plus the 12 characters of
    // "Bench Unit 7", plus 11 of framing.
    EXPECT_BYTES(port.Read(2 + 12 + 11, 2000), "\r\n" + hand::ReadReply('k', "Bench Unit 7"));
    port.Send(hand::WriteRequest('d', Hex("02")));
    EXPECT_BYTES(port.Read(7, 2000), hand::Ack('a', 0x01, 'd'));

    // SIGTERM is a normal end: status 0, link and note removed. The dump holds the write to 'd'
    // and the emptied table.
    sim.Process().terminate();
    ASSERT_TRUE(sim.Ends());
    EXPECT_EQ(sim.Process().exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFile::exists(note.fileName()));

    sim::RadioState dumped;
    QString error;
    ASSERT_TRUE(dumped.Load(dumpPath, &error)) << qPrintable(error);
    EXPECT_EQ(dumped.Value('k'), "Bench Unit 7");
    EXPECT_EQ(dumped.Value('d'), Hex("02"));
    EXPECT_EQ(dumped.ChannelCount(), 0);
}

TEST(Radiosim, AVanishedDeviceEndsTheRun)
{
    // vanish:wake cuts the device off partway through the wake-up reply. Only its first three
    // bytes arrive, the client sees a hang-up, and the program ends, saying on stderr that the
    // device vanished.
    Radiosim sim({QStringLiteral("--fault"), QStringLiteral("vanish:wake")});
    PtyClient port(sim.FirstLine());
    port.Send(hand::WakeUp());
    EXPECT_BYTES(port.Read(7, 2000), hand::Ack('w', 0x00, 0x01).left(3));
    EXPECT_TRUE(port.HungUp());
    ASSERT_TRUE(sim.Ends());
    EXPECT_TRUE(sim.Process().readAllStandardError().contains("vanished"));
}

TEST(Radiosim, KeepsRunningWithNothingOnItsInput)
{
    // With input from the null device, the program reads end of input at once. Unlike the closed
    // pipe in the first test, this does not end the run within 500 ms; SIGTERM does.
    Radiosim sim({}, true);
    EXPECT_FALSE(sim.FirstLine().isEmpty());
    EXPECT_FALSE(sim.Ends(500));
    sim.Process().terminate();
    EXPECT_TRUE(sim.Ends());
}

// Each bad argument ends the run with nothing on stdout and a message on stderr that contains the
// given text.
TEST(Radiosim, BadOptionsFailWithAMessage)
{
    // Usage errors end with status 2, files that cannot be used with 1.
    const struct {
        QStringList args;
        const char *message;
        int status;
    } cases[] = {
        {{QStringLiteral("--fault"), QStringLiteral("bogus")}, "bogus", 2},
        {{QStringLiteral("--fault"), QStringLiteral("noise:j")}, "noise:j", 2},
        {{QStringLiteral("--com"), QStringLiteral("0")}, "--com wants a number from 1 to 256", 2},
        {{QStringLiteral("--com"), QStringLiteral("257")}, "--com wants a number from 1 to 256", 2},
        {{QStringLiteral("--baud"), QStringLiteral("fast")}, "--baud", 2},
        {{QStringLiteral("--cable-baud"), QStringLiteral("0")}, "--cable-baud", 2},
        {{QStringLiteral("--garble")}, "--garble needs --cable-baud", 2},
        {{QStringLiteral("--password"), QStringLiteral("123")}, "--password", 2},
        {{QStringLiteral("--no-such-option")}, "no-such-option", 2},
        {{QStringLiteral("--state"), QStringLiteral("/nonexistent/radio.state")}, "/nonexistent/radio.state", 1},
        {{QStringLiteral("--dump"), QDir::tempPath()}, "is not a regular file", 1},
    };
    for (const auto &c : cases) {
        Radiosim sim(c.args);
        ASSERT_TRUE(sim.Ends()) << qPrintable(c.args.join(' '));
        EXPECT_EQ(sim.Process().exitCode(), c.status) << qPrintable(c.args.join(' '));
        EXPECT_TRUE(sim.Process().readAllStandardOutput().isEmpty());
        EXPECT_TRUE(sim.Process().readAllStandardError().contains(c.message)) << c.message;
    }
}

// The help text has to name every fault kind, both ways a run ends, and the main options.
TEST(Radiosim, HelpNamesTheFaultsAndHowARunEnds)
{
    Radiosim sim({QStringLiteral("--help")});
    ASSERT_TRUE(sim.Ends());
    const QByteArray help = sim.Process().readAllStandardOutput();
    for (const char *word : {"no-reply", "late-reply", "noise", "crlf", "short-ack", "wrong-letter", "bad-checksum",
                             "truncated-table", "vanish", "refuse-password", "SIGTERM", "standard input", "--com",
                             "--dump", "--cable-baud", "--garble"})
        EXPECT_TRUE(help.contains(word)) << word;
}

// Uses 8192 bytes of binary data as a state file. The error must stay under 400 bytes, hold no
// control bytes besides the final newline, and mark where it was cut with an ellipsis (U+2026).
TEST(Radiosim, ABinaryStateFileIsQuotedShortAndWithoutControlBytes)
{
    QTemporaryDir dir;
    const QString statePath = dir.filePath(QStringLiteral("binary.state"));
    QByteArray junk;
    for (int i = 0; i < 8192; ++i)
        junk.append(char((i * 37 + 11) % 256 == '\n' ? 0x1b : (i * 37 + 11) % 256));
    QFile state(statePath);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(junk);
    state.close();

    Radiosim sim({QStringLiteral("--state"), statePath});
    ASSERT_TRUE(sim.Ends());
    EXPECT_EQ(sim.Process().exitCode(), 1);
    QByteArray err = sim.Process().readAllStandardError();
    EXPECT_LT(err.size(), 400) << err.constData();
    ASSERT_TRUE(err.endsWith('\n'));
    err.chop(1);
    for (const char c : err)
        EXPECT_FALSE(quint8(c) < 0x20 || quint8(c) == 0x7f) << "control byte " << int(c);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QChar(0x2026)));
}

// Limits the child's file size to 100 bytes, so writing the dump fails with "file too large". The
// old dump must survive, and nothing else may be left beside it.
TEST(Radiosim, ADumpThatCannotBeWrittenKeepsTheOldDumpAndSaysWhy)
{
    QTemporaryDir dir;
    const QString dumpPath = dir.filePath(QStringLiteral("out.state"));
    QFile old(dumpPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("model=old\n");
    old.close();

    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    process.setProcessEnvironment(env);
    // setChildProcessModifier runs in the child after fork and before exec, so only the simulator
    // gets the limit, not the test.
    process.setChildProcessModifier([] {
        struct rlimit limit = {100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QStringLiteral(VEXR_RADIOSIM), {QStringLiteral("--dump"), dumpPath});
    // The first output shows the device is up, so the terminate below reaches a running server.
    ASSERT_TRUE(process.waitForReadyRead(5000));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("Could not write %1: file too large").arg(dumpPath))) << qPrintable(err);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("model=old\n"));
    // Only the old dump remains in the folder; no partial or temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("out.state")});
}
