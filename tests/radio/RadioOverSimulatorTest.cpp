// The radio link end to end: the radio class on the real serial port, the
// simulated radio on a pseudo-terminal.
#include "RegisterReads.h"
#include "SimulatorFixture.h"
#include "util/Waits.h"

#include <QRegularExpression>

namespace {

// The wake-up frame, the first one Wake sends.
const QByteArray kWakeUp = Bytes("02 4D 61 00 01 51 03");
const QByteArray kProgrammingMode = Bytes("02 4D 61 00 02 50 03");
// The password frame Wake sends last; the test checks that its value never shows in the log.
const QByteArray kPassword = Bytes("02 50 62 00 08 37 33 31 35 30 34 36 32 AA 03");

const QString kWakeUpLine = QStringLiteral("\r\n-----\r\n>Wakeup Interface<");
const QString kModeLine = QStringLiteral(">Put device in programming mode<");
const QString kPasswordLine = QStringLiteral("-Send password");

// Builds a simulator fault from a kind, the letters of the frame it targets and a count.
sim::FaultSpec Fault(sim::FaultKind kind, const char *target = "", int count = -1)
{
    return {kind, QLatin1String(target), count};
}

// Seconds the transaction waited, from its "Received" line.
double WaitedSeconds(const QString &receivedLine)
{
    static const QRegularExpression re(QStringLiteral(" characters in ([0-9.]+)/"));
    return re.match(receivedLine).captured(1).toDouble();
}

// Channel i transmits at 450 MHz plus i × 12.5 kHz and receives 5 MHz higher, with bandwidth
// alternating 0 and 1; channel 3, for example, transmits at 450037500 Hz.
ChannelRecords FullTable()
{
    ChannelRecords freqs{};
    for (int i = 0; i < kChannelCount; ++i)
        freqs[i] = {450000000ull + quint64(i) * 12500u, 455000000ull + quint64(i) * 12500u, quint8(i % 2)};
    return freqs;
}

} // namespace

// Its own fixture name groups the wake-up tests in the output.
class WakeUpOnSimulator : public RadioOnSimulator {};

TEST_F(WakeUpOnSimulator, WakesTheRadioIntoProgrammingMode)
{
    // The simulator starts serving before the radio opens its side of the line.
    Serve();
    Open(115200);
    QByteArray R;
    EXPECT_TRUE(radio->Wake(R));
    // Wake sends its three frames in this order and nothing else.
    EXPECT_EQ(Received(), (QList<QByteArray>{kWakeUp, kProgrammingMode, kPassword}));
    EXPECT_EQ(engine->CurrentPhase(), sim::RadioEngine::Phase::Programming);
    // Lines logged before the wake-up line come from opening the port and are skipped.
    EXPECT_EQ(OperationLines().mid(OperationLines().indexOf(kWakeUpLine)),
              (QStringList{kWakeUpLine, kModeLine, kPasswordLine, QStringLiteral("-Device is ready.")}));
    // The password must stay out of the log both as text and as hex.
    EXPECT_FALSE(Logged(QStringLiteral("73150462")));
    EXPECT_FALSE(Logged(QStringLiteral("37 33 31 35")));
}

TEST_F(WakeUpOnSimulator, NoAnswerFailsOnceAfterAboutHalfASecond)
{
    engine->AddFault(Fault(sim::FaultKind::NoReply));
    Serve();
    Open(115200);
    // Clearing the log after Open leaves only the lines Wake writes.
    log.clear();
    QByteArray R;
    const TimeStamp start = Now();
    EXPECT_FALSE(radio->Wake(R));
    const double wall = SecondsSince(start);

    // When the first frame gets no answer, Wake gives up without sending the later ones.
    EXPECT_EQ(Received(), QList<QByteArray>{kWakeUp});
    EXPECT_EQ(OperationLines(), (QStringList{kWakeUpLine, QStringLiteral(">>?? 01 Wakeup failed!")}));
    EXPECT_EQ(log.count(QStringLiteral(">>?? 01 Wakeup failed!")), 1);
    // The 0.25 s pause, then one wake-up that waits its reply time of ~0.5 s.
    const QString received = log.filter(QRegularExpression(QStringLiteral("^Received "))).value(0);
    EXPECT_TRUE(received.startsWith(QLatin1String("Received 0/9 characters in "))) << received.toStdString();
    EXPECT_GE(WaitedSeconds(received), 0.5);
    EXPECT_LT(WaitedSeconds(received), 0.8);
    EXPECT_GE(wall, 0.75);
    EXPECT_LT(wall, 1.4);
    // The status line is set once, even though the wake failed.
    EXPECT_EQ(status, QStringList{QStringLiteral("Get Radio's Attention")});
}

TEST_F(WakeUpOnSimulator, AShortAcknowledgementAfterProgrammingModeFails)
{
    // Only the reply to the programming-mode frame is cut short.
    engine->AddFault(Fault(sim::FaultKind::ShortAck, "mode"));
    Serve();
    Open(115200);
    log.clear();
    QByteArray R;
    EXPECT_FALSE(radio->Wake(R));
    EXPECT_EQ(Received(), (QList<QByteArray>{kWakeUp, kProgrammingMode}));
    EXPECT_EQ(OperationLines(),
              (QStringList{kWakeUpLine, kModeLine, QStringLiteral(">>?? 02 Program mode selection failed!")}));
    // R holds the short reply, so callers can see what came back.
    EXPECT_EQ(R, Bytes("02 41 61 5E 03"));
}

TEST_F(WakeUpOnSimulator, ARefusedPasswordFails)
{
    const QStringList refused{kWakeUpLine, kModeLine, kPasswordLine, QStringLiteral(">>?Password not accepted!")};
    {
        SCOPED_TRACE("the radio refuses even the right password");
        // A count of 1 makes the simulator refuse a single time.
        engine->AddFault(Fault(sim::FaultKind::RefusePassword, "", 1));
        Serve();
        Open(115200);
        log.clear();
        QByteArray R;
        EXPECT_FALSE(radio->Wake(R));
        EXPECT_EQ(Received(), (QList<QByteArray>{kWakeUp, kProgrammingMode, kPassword}));
        EXPECT_EQ(OperationLines(), refused);
        // The next attempt goes through, as the workflows' second try would.
        EXPECT_TRUE(radio->Wake(R));
    }
    {
        SCOPED_TRACE("the radio was given another password");
        // The radio is destroyed before the runner stops, so its port is closed before the
        // simulator's side of the line goes away.
        radio.reset();
        runner->Stop();
        sim::EngineOptions options;
        // The new simulator expects a password other than the one the radio sends by default.
        options.password = "11223344";
        MakeEngine(options);
        Serve();
        Open(115200);
        log.clear();
        QByteArray R;
        EXPECT_FALSE(radio->Wake(R));
        EXPECT_EQ(OperationLines(), refused);
        // The refused password leaves the simulator outside programming mode.
        EXPECT_NE(engine->CurrentPhase(), sim::RadioEngine::Phase::Programming);
        // With the radio's password as the setting it is accepted.
        radio->SetProgrammingPassword(QStringLiteral("11223344"));
        EXPECT_TRUE(radio->Wake(R));
    }
}

TEST_F(RadioOnSimulator, TavoSetFramesArriveByteExact)
{
    Ready();
    const QByteArray table(1800, '\x5A');
    // Each SendWrite sends one frame and returns true when the radio acknowledges it.
    EXPECT_TRUE(radio->SendWrite(QStringLiteral("Tavo_SetTxPowerLevel"), 'd', Bytes("01")));
    EXPECT_TRUE(radio->SendWrite(QStringLiteral("Tavo_SetFCCID"), 'H', QByteArray("WQZX123")));
    EXPECT_TRUE(radio->SendWrite(QStringLiteral("Tavo_SetChannels"), 'q', table));
    EXPECT_TRUE(radio->SaveSettings());
    const QList<QByteArray> frames = Received();
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0], Bytes("02 57 00 05 01 64 00 01 01 3D 03"));
    EXPECT_EQ(frames[1], Bytes("02 57 00 0B 01 48 00 07 57 51 5A 58 31 32 33 5E 03"));
    // A 1800-byte table makes a 1810-byte frame: 8 bytes in front and 2 behind.
    EXPECT_EQ(frames[2].size(), 1810);
    EXPECT_EQ(frames[2].left(8), Bytes("02 57 07 0C 01 71 07 08"));
    EXPECT_EQ(frames[2], WriteFrame('q', table));
    EXPECT_EQ(frames[3], Bytes("02 57 00 02 01 7A 2C 03"));
    // The simulator marks every frame it received as sound.
    for (const sim::ReceivedFrame &f : engine->Frames())
        EXPECT_TRUE(f.sound);
    // SaveSettings sends one frame, and the simulator counts it as one save.
    EXPECT_EQ(engine->SaveCount(), 1);
    // The simulator stored the value written under register 'd'.
    EXPECT_EQ(engine->State().Value('d'), Bytes("01"));
}

TEST_F(RadioOnSimulator, ADeviceThatVanishesEndsTheTransactionAtOnce)
{
    // The channel table read at 9600 baud would wait almost 3 s.
    engine->AddFault(Fault(sim::FaultKind::Vanish, "Rr"));
    // The simulator vanishes on the frame targeted as "Rr", read here over a 9600-baud line.
    Ready(9600);
    ChannelRecords freqs{};
    // C starts at -7 so the test can show that a failed read leaves it untouched.
    int C = -7;
    const TimeStamp start = Now();
    EXPECT_FALSE(radio->ReadChannelTable(freqs, C));
    const double wall = SecondsSince(start);
    // Finishing under 1.5 seconds shows the read ended when the device went away, not at its
    // timeout.
    EXPECT_LT(wall, 1.5);
    EXPECT_TRUE(runner->Vanished());
    EXPECT_FALSE(radio->IsOpen());
    EXPECT_TRUE(Logged(QStringLiteral("vanished while open"))) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(OperationLines().last(), QStringLiteral(" !Tavo_GetChannels failed!"));
    EXPECT_EQ(C, -7);
    // Nothing more is sent on a port that is gone.
    int LR = -7;
    // With the port closed, the read is refused and logs that the port is not open instead of
    // sending anything.
    EXPECT_FALSE(ReadNumber(*radio, RegisterId::LinkRate, LR));
    EXPECT_TRUE(Logged(QStringLiteral(" !!COM Port is NOT open, can not continue.!!")));
}

TEST_F(RadioOnSimulator, AWholeChannelTableWriteAt9600Succeeds)
{
    // The radio reads the cable at 9600 baud: the 1810-byte frame takes
    // about 2.1 s to arrive before the radio can answer it.
    Ready(9600, 9600);
    const ChannelRecords freqs = FullTable();
    const TimeStamp start = Now();
    EXPECT_TRUE(radio->WriteChannelTable(freqs, kChannelCount));
    const double wall = SecondsSince(start);
    // A wait of at least 1.9 seconds shows the write waited for the slow frame to land instead of
    // giving up early.
    EXPECT_GE(wall, 1.9);
    EXPECT_TRUE(Logged(QStringLiteral(" Tavo_SetChannels OK")));
    EXPECT_EQ(OperationLines().last(), QStringLiteral("Sent 200 channels to radio."));
    // The whole table went out as one frame.
    ASSERT_EQ(Received().size(), 1);
    EXPECT_EQ(Received()[0].size(), 1810);
    // The simulator stores the 1800 table bytes from the frame as register 'r'.
    EXPECT_EQ(engine->State().Value('r').size(), 1800);

    // The acknowledgement was taken in time: nothing stale is left for the
    // next exchange, and the table reads back whole.
    ChannelRecords back{};
    int C = 0;
    EXPECT_TRUE(radio->ReadChannelTable(back, C));
    // No leftover acknowledgement was waiting to be thrown away.
    EXPECT_FALSE(Logged(QStringLiteral("Tossing input buffer")));
    EXPECT_EQ(C, kChannelCount);
    // Every channel read back matches what FullTable wrote, field by field.
    for (int i = 0; i < kChannelCount; ++i) {
        EXPECT_EQ(back[i].txHz, freqs[i].txHz) << i;
        EXPECT_EQ(back[i].rxHz, freqs[i].rxHz) << i;
        EXPECT_EQ(back[i].bandwidth, freqs[i].bandwidth) << i;
    }
}
