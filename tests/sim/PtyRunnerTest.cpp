/*
 * Serves a sim::RadioEngine through sim::PtyRunner on a real pseudo-terminal and talks to it the
 * way the program would, through PtyClient or QSerialPort. Served owns an engine, a runner built
 * over it, and the result of Start. Because members are destroyed in reverse order, the runner
 * goes before the engine it serves. The tests time pacing, latency and late replies against wire
 * rates. They also check that every byte value crosses unchanged, how a vanishing device and a
 * silent half frame are handled, and the port link files kept under a temporary config home.
 */
#include "SimTesting.h"
#include "PtyClient.h"
#include "TempConfigHome.h"
#include "sim/PortLink.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <gtest/gtest.h>

#include <atomic>

using hand::Hex;

namespace {

// A radio whose table holds `channels` records, so a read of "r" is
// 9 * channels + 11 bytes long.
sim::RadioState StateWithChannels(int channels)
{
    // Records are 450 MHz plus 12.5 kHz per index, with RX at 455 MHz and bandwidth byte 1. The 11
    // extra bytes of a reply are STX, three header bytes, N, the letter, L, the checksum and ETX;
    // 110 channels give 990 + 11 = 1001.
    sim::RadioState state = sim::RadioState::Defaults();
    QByteArray table;
    for (int i = 0; i < channels; ++i)
        table += hand::Channel(450000000u + quint32(i) * 12500u, 455000000u, 1);
    state.SetValue('r', table);
    return state;
}

// With requireProgrammingMode off, reads and writes are answered without the wake-up, mode and
// password frames.
sim::EngineOptions NoLogin()
{
    sim::EngineOptions options;
    options.requireProgrammingMode = false;
    return options;
}

// Start's failure is only an EXPECT, so each test decides whether to stop on started.
struct Served {
    explicit Served(const sim::RadioState &state = sim::RadioState::Defaults(),
                    const sim::EngineOptions &engineOptions = {}, const sim::RunnerOptions &runnerOptions = {})
        : engine(state, engineOptions)
        , runner(engine, runnerOptions)
    {
        QString error;
        started = runner.Start(&error);
        EXPECT_TRUE(started) << qPrintable(error);
    }
    sim::RadioEngine engine;
    sim::PtyRunner runner;
    bool started = false;
};

} // namespace

TEST(PtyRunner, AnswersOverARealPseudoTerminal)
{
    Served served;
    ASSERT_TRUE(served.started);
    EXPECT_TRUE(served.runner.SlavePath().startsWith(QLatin1String("/dev/pts/")));
    PtyClient port(served.runner.SlavePath());
    ASSERT_TRUE(port.IsOpen());

    // The full login followed by a read of 'p', whose default value is the text "410.000".
    const QByteArray frames[] = {hand::WakeUp(), hand::ProgramMode(), hand::Password(), hand::ReadRequest('p')};
    const QByteArray replies[] = {hand::Ack('w', 0x00, 0x01), hand::Ack('c', 0x00, 0x02),
                                  hand::Ack('a', 0x00, 0x08), hand::ReadReply('p', "410.000")};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(port.Send(frames[i]));
        EXPECT_BYTES(port.Read(int(replies[i].size()), 2000), replies[i]) << i;
    }
    // No stray bytes follow the four replies.
    EXPECT_TRUE(port.ReadFor(100).isEmpty());

    const QList<sim::ReceivedFrame> record = served.engine.Frames();
    ASSERT_EQ(record.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_BYTES(record[i].raw, frames[i]) << i;
}

TEST(PtyRunner, ARadioWithACableRateHearsOnlyThatRate)
{
    // Each pass runs with the cable fixed at 19200 baud while the client first speaks 9600. With
    // garble off the mismatched rate hears silence, with it on it hears bytes that never hold STX.
    for (const bool garble : {false, true}) {
        SCOPED_TRACE(garble ? "garble" : "silent");
        sim::RunnerOptions options;
        options.cableBaud = 19200;
        options.garble = garble;
        Served served(sim::RadioState::Defaults(), {}, options);
        ASSERT_TRUE(served.started);
        PtyClient port(served.runner.SlavePath());
        ASSERT_TRUE(port.IsOpen());

        ASSERT_TRUE(port.SetSpeed(B9600));
        ASSERT_TRUE(port.Send(hand::WakeUp()));
        const QByteArray heard = port.ReadFor(300);
        if (garble) {
            EXPECT_FALSE(heard.isEmpty());
            EXPECT_FALSE(heard.contains('\x02')); // never the start of a frame
        } else {
            EXPECT_TRUE(heard.isEmpty());
        }
        // The engine never saw the mismatched bytes as a frame.
        EXPECT_TRUE(served.engine.Frames().isEmpty());

        ASSERT_TRUE(port.SetSpeed(B19200));
        ASSERT_TRUE(port.Send(hand::WakeUp()));
        // Once the rates match, the 7-byte acknowledgement comes back.
        EXPECT_BYTES(port.Read(7, 2000), hand::Ack('w', 0x00, 0x01));
    }
}

TEST(PtyRunner, EveryByteValuePassesUnchangedBothWays)
{
    // The client keeps the terminal settings the simulator made: raw, so
    // CR, XON/XOFF, DEL and 0xFF cross untouched.
    Served served(sim::RadioState::Defaults(), NoLogin());
    PtyClient port(served.runner.SlavePath(), PtyClient::KeepSettings);
    QByteArray table;
    // 29 records of 9 bytes make 261 bytes, covering each value 0 to 255 at least once. Writing
    // 'q' stores the table that the read of 'r' returns, 261 + 11 bytes long.
    for (int i = 0; i < 29 * 9; ++i)
        table += char(i % 256);
    port.Send(hand::WriteRequest('q', table));
    EXPECT_BYTES(port.Read(7, 2000), hand::Ack('a', 0x01, 'q'));
    port.Send(hand::ReadRequest('r'));
    EXPECT_BYTES(port.Read(int(table.size()) + 11, 2000), hand::ReadReply('r', table));
}

TEST(PtyRunner, QSerialPortOpensAndTalksToIt)
{
    Served served;
    QSerialPort port;
    port.setPortName(served.runner.SlavePath());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << qPrintable(port.errorString());
    port.setBaudRate(9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);

    port.write(hand::WakeUp());
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    // The loop waits up to 2 s in 100 ms steps. The final readAll collects bytes that arrived
    // after the last wait.
    while (got.size() < 7 && clock.elapsed() < 2000 && port.waitForReadyRead(100))
        got += port.readAll();
    got += port.readAll();
    EXPECT_BYTES(got, hand::Ack('w', 0x00, 0x01));
}

TEST(PtyRunner, LinksThePortsEntryAndRemovesItAtTheEnd)
{
    // The ports directory is created under the temporary config home, and the link must be gone
    // once Served leaves its scope.
    TempConfigHome home;
    sim::RunnerOptions options;
    options.comNumber = 9;
    QString link;
    QString device;
    {
        Served served(sim::RadioState::Defaults(), {}, options);
        link = served.runner.LinkPath();
        device = served.runner.SlavePath();
        EXPECT_EQ(link, home.Path() + QLatin1String("/Corvane/TavoRadio/ports/COM9"));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);

        PtyClient port(link);
        ASSERT_TRUE(port.IsOpen());
        port.Send(hand::WakeUp());
        EXPECT_BYTES(port.Read(7, 2000), hand::Ack('w', 0x00, 0x01));
    }
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(link));
}

TEST(PtyRunner, ReplacesAStaleLinkButNoOtherFile)
{
    TempConfigHome home;
    const QString link = sim::PortLinkPath(4);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/pts/does-not-exist"), link));
    sim::RunnerOptions options;
    options.comNumber = 4;
    {
        Served served(sim::RadioState::Defaults(), {}, options);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), served.runner.SlavePath());
    }
    // A plain file in place of the link makes Start fail with "not a link" and is left as a plain
    // file.
    QFile plain(link);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    sim::RadioEngine engine;
    sim::PtyRunner runner(engine, options);
    QString error;
    EXPECT_FALSE(runner.Start(&error));
    EXPECT_TRUE(error.contains(QLatin1String("not a link"))) << qPrintable(error);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(PtyRunner, RepliesLeaveAtTheWireRate)
{
    // 110 channels: a 1001-byte reply, 1.147 s at 9600 baud and 11 bits a byte.
    sim::RunnerOptions paced;
    // At 9600 baud about 436 bytes can cross in the first 500 ms. The bounds leave slack around
    // that figure and around the 1.147 s total.
    paced.baud = 9600;
    Served served(StateWithChannels(110), NoLogin(), paced);
    PtyClient port(served.runner.SlavePath());
    QElapsedTimer clock;
    clock.start();
    port.Send(hand::ReadRequest('r'));
    const QByteArray early = port.ReadFor(500);
    const QByteArray all = early + port.Read(1001 - int(early.size()), 4000);
    const qint64 ms = clock.elapsed();
    EXPECT_EQ(all.size(), 1001);
    EXPECT_GT(early.size(), 0);    // it trickles...
    EXPECT_LT(early.size(), 800);  // ...rather than arriving at once
    EXPECT_GE(ms, 1050);
    EXPECT_LE(ms, 2500);

    // Without a baud rate set, the same 1001 bytes arrive within 500 ms.
    Served unpaced(StateWithChannels(110), NoLogin());
    PtyClient fast(unpaced.runner.SlavePath());
    clock.restart();
    fast.Send(hand::ReadRequest('r'));
    EXPECT_EQ(fast.Read(1001, 2000).size(), 1001);
    EXPECT_LT(clock.elapsed(), 500);
}

TEST(PtyRunner, AFrameIsAnsweredOnlyOnceItsLastByteIsOffTheWire)
{
    // The whole channel-table write, 1810 bytes, takes 2.07 s at 9600 baud.
    sim::RunnerOptions paced;
    paced.baud = 9600;
    Served served(sim::RadioState::Defaults(), NoLogin(), paced);
    PtyClient port(served.runner.SlavePath());
    QElapsedTimer clock;
    clock.start();
    port.Send(hand::WriteRequest('q', QByteArray(1800, '\x01')));
    EXPECT_BYTES(port.Read(7, 5000), hand::Ack('a', 0x01, 'q'));
    // 1800 value bytes plus 10 framing bytes give 1810 bytes, at 11 bits each over 9600 baud that
    // is 2.074 s. The acknowledgement may only start after that, minus a little slack.
    EXPECT_GE(clock.elapsed(), 1950);
    EXPECT_LE(clock.elapsed(), 4000);
}

TEST(PtyRunner, LatencyAndLateRepliesHoldTheAnswerBack)
{
    sim::RunnerOptions slow;
    // Every answer waits 300 ms. The late-reply fault on 'e' adds 800 ms, so 'e' is silent for the
    // first 900 ms and arrives after about 1100 ms. The lower bounds of 280 and 1080 ms allow 20
    // ms of slack.
    slow.latencyMs = 300;
    sim::EngineOptions late = NoLogin();
    late.lateReplyMs = 800;
    Served served(sim::RadioState::Defaults(), late, slow);
    served.engine.AddFault(ParsedFault("late-reply:Re"));
    PtyClient port(served.runner.SlavePath());

    QElapsedTimer clock;
    clock.start();
    port.Send(hand::ReadRequest('d'));
    EXPECT_BYTES(port.Read(12, 2000), hand::ReadReply('d', Hex("00")));
    EXPECT_GE(clock.elapsed(), 280);

    clock.restart();
    port.Send(hand::ReadRequest('e'));
    EXPECT_TRUE(port.ReadFor(900).isEmpty());
    EXPECT_BYTES(port.Read(12, 2000), hand::ReadReply('e', Hex("02")));
    EXPECT_GE(clock.elapsed(), 1080);
}

TEST(PtyRunner, VanishingDeviceStopsHalfwayAndHangsUp)
{
    TempConfigHome home;
    std::atomic<bool> told{false};
    sim::RunnerOptions options;
    options.comNumber = 3;
    options.onVanished = [&told] { told = true; };
    // Ten channels give a 101-byte reply, so the client gets 50 bytes and then a hang-up. The
    // runner must report the vanish, call onVanished and remove its port link.
    Served served(StateWithChannels(10), NoLogin(), options);
    served.engine.AddFault(ParsedFault("vanish:r"));

    PtyClient port(served.runner.SlavePath());
    port.Send(hand::ReadRequest('r'));
    const QByteArray whole = hand::ReadReply('r', served.engine.State().Value('r'));
    const QByteArray got = port.Read(int(whole.size()), 3000);
    EXPECT_BYTES(got, whole.left(whole.size() / 2));
    EXPECT_TRUE(port.HungUp());
    EXPECT_TRUE(served.runner.Vanished());
    EXPECT_TRUE(told);
    EXPECT_FALSE(QFileInfo(served.runner.LinkPath()).isSymLink());
}

TEST(PtyRunner, ALineThatFallsSilentForgetsTheHalfFrame)
{
    // A write that announces 0x40 bytes and stops after four.
    const QByteArray half = Hex("02570040");
    sim::RunnerOptions quick;
    // After 200 ms of silence a partial frame is discarded, so the 400 ms read below waits it out
    // before the wake-up.
    quick.partialFrameTimeoutMs = 200;
    Served served(sim::RadioState::Defaults(), {}, quick);
    PtyClient port(served.runner.SlavePath());

    port.Send(half);
    port.ReadFor(400);
    port.Send(hand::WakeUp());
    EXPECT_BYTES(port.Read(7, 2000), hand::Ack('w', 0x00, 0x01));

    // Straight after the half frame the wake-up is taken for its value.
    port.Send(half);
    port.Send(hand::WakeUp());
    EXPECT_TRUE(port.ReadFor(300).isEmpty());
}

TEST(PtyRunner, StopsPromptlyInTheMiddleOfALongReply)
{
    sim::RunnerOptions slow;
    slow.baud = 1200; // 1001 bytes: over 9 s
    auto served = std::make_unique<Served>(StateWithChannels(110), NoLogin(), slow);
    PtyClient port(served->runner.SlavePath());
    port.Send(hand::ReadRequest('r'));
    // The first byte shows the slow reply is under way. Destroying Served then has to return
    // within 500 ms instead of waiting out the rest of the paced reply.
    EXPECT_FALSE(port.Read(1, 2000).isEmpty());
    QElapsedTimer clock;
    clock.start();
    served.reset();
    EXPECT_LT(clock.elapsed(), 500);
}
