/*
 * Tests the radio's single command transaction, SendCommand(frame, N, reply), against a scripted
 * serial port from RadioHarness. Each test queues or delivers bytes on the fake port, runs one
 * transaction and checks the returned flag, the reply copy, the bytes written and the log lines.
 * Every transaction logs a "Send" line with the frame's hex dump and a "Received" line, whose
 * counts, times and outcome ParseReceived splits out. The expected timeouts follow (frame length +
 * N) × 11 / baud + 0.5 s, plus any one-shot extra time. That time is only an upper bound: a whole
 * reply ends the wait early, and losing the link ends it at once.
 */
#include "RadioHarness.h"
#include "radio/HexText.h"
#include "radio/Payloads.h"
#include "util/Waits.h"

#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <iostream>

namespace {

// A read request frame and the 12-byte reply the fake port sends back to it; most tests pair them
// with a budget of 14, two more than the reply holds.
const QByteArray kReadD = Bytes("02 52 01 64 49 03");
const QByteArray kReplyD = Bytes("02 52 01 7A 00 04 64 00 01 01 C9 03");

// The parts of a "Received" line.
struct ReceivedLine {
    // The six captures in order: bytes received and expected, seconds elapsed and allowed, OK or
    // FAIL, and the hex dump that follows the CR LF.
    QString received, expected, elapsed, timeout, outcome, dump;
};

ReceivedLine ParseReceived(const QString &line)
{
    // DotMatchesEverythingOption lets the last capture take a dump that spans several lines; the
    // static pattern is built once and shared by every call.
    static const QRegularExpression re(QStringLiteral(
        "^Received (\\S+)/(\\S+) characters in (\\S+)/(\\S+) seconds; (OK|FAIL):\\r\\n(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(line);
    // On a line that does not match, this expectation fails and every field comes back empty, so
    // the later comparisons fail too instead of reading garbage.
    EXPECT_TRUE(m.hasMatch()) << line.toStdString();
    return {m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6)};
}

double ProcessCpuSeconds()
{
    timespec ts{};
    // CLOCK_PROCESS_CPUTIME_ID counts CPU time of every thread in the process, so work done by any
    // helper thread during the wait is included.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Fixture whose Send leaves the result flag in ok and the reply in R for the test to check; R
// starts empty unless a test presets it to see whether it is left alone.
class SendCmdTest : public ::testing::Test {
protected:
    // Runs one transaction and returns its wall time.
    double Send(const QByteArray &frame, int N)
    {
        // Timing wraps SendCommand alone, so it covers the toss, the write and the whole wait.
        const TimeStamp start = Now();
        ok = h.radio->SendCommand(frame, N, R);
        return SecondsSince(start);
    }
    RadioHarness h;
    QByteArray R;
    bool ok = false;
};

} // namespace

TEST_F(SendCmdTest, LogsTheFrameSentAndTheReplyReceived)
{
    h.Open(9600);
    h.port->QueueReply(kReplyD, 50);
    const double wall = Send(kReadD, 14);

    EXPECT_TRUE(ok);
    EXPECT_EQ(R, kReplyD);
    EXPECT_EQ(h.port->writes.size(), 1);
    EXPECT_EQ(h.port->writes.value(0).bytes, kReadD);
    ASSERT_EQ(h.log.size(), 2);
    EXPECT_EQ(h.log[0], QStringLiteral("Send \r\n") + HexDump(kReadD));
    const ReceivedLine line = ParseReceived(h.log[1]);
    EXPECT_EQ(line.received, QStringLiteral("12"));
    EXPECT_EQ(line.expected, QStringLiteral("14"));
    // Twenty bytes at 11 bits each take 0.0229 s at 9600 baud; with the 0.5 s margin that prints
    // to three decimals as 0.523.
    EXPECT_EQ(line.timeout, QStringLiteral("0.523")); // (6 + 14) x 11 / 9600 + 0.5
    EXPECT_EQ(line.outcome, QStringLiteral("OK"));
    EXPECT_EQ(line.dump, HexDump(kReplyD));
    // The wait ends when the reply is whole, not when the time is up.
    EXPECT_GE(line.elapsed.toDouble(), 0.045);
    EXPECT_LT(line.elapsed.toDouble(), 0.35);
    EXPECT_LT(wall, 0.4);
    // After a whole reply, nothing is left in the radio's receive buffer to spill into the next
    // transaction.
    EXPECT_TRUE(h.radio->ReceivedBytes().isEmpty());
}

TEST_F(SendCmdTest, OutcomeAndReplyCopyForWhatArrives)
{
    const QByteArray noise14 = QByteArray(14, 'x');
    // Differs from kReplyD only in its second-to-last byte.
    const QByteArray damaged = Bytes("02 52 01 7A 00 04 64 00 01 01 C8 03");
    struct Case {
        const char *name;
        QByteArray arrives;
        int N;
        bool ok;
        QByteArray reply;
    } cases[] = {
        {"whole read reply", kReplyD, 14, true, kReplyD},
        {"N bytes of noise end the wait", noise14, 14, true, noise14},
        {"one byte short of N", noise14.left(13), 14, false, noise14.left(13)},
        {"CR LF before the reply", "\r\n" + kReplyD, 100, true, kReplyD},
        {"garbage before the reply stays in R", Bytes("FFEE") + kReplyD, 100, true, Bytes("FFEE") + kReplyD},
        {"damaged reply", damaged, 14, false, damaged},
    };
    // A fresh harness per case keeps bytes from one case out of the next; each reply comes 20 ms
    // after the write.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RadioHarness run;
        run.Open(9600);
        run.port->QueueReply(c.arrives, 20);
        QByteArray reply;
        const TimeStamp start = Now();
        EXPECT_EQ(run.radio->SendCommand(kReadD, c.N, reply), c.ok);
        const double wall = SecondsSince(start);
        EXPECT_EQ(reply, c.reply);
        ASSERT_EQ(run.log.size(), 2);
        const ReceivedLine line = ParseReceived(run.log[1]);
        // The count is of everything received, CR LF and garbage included.
        EXPECT_EQ(line.received, QString::number(c.arrives.size()));
        EXPECT_EQ(line.outcome, c.ok ? QStringLiteral("OK") : QStringLiteral("FAIL"));
        // T is about 0.523 s for N of 14 and 0.621 s for N of 100. A passing case must end at
        // least 0.2 s before T, and a failing one must wait out T, so neither the damaged reply
        // nor 13 bytes of noise ends the wait early.
        const double T = run.radio->ReplyTime(c.N, kReadD.size());
        if (c.ok)
            EXPECT_LT(wall, T - 0.2);
        else
            EXPECT_GE(wall, T);
    }
}

TEST_F(SendCmdTest, NothingReceivedWaitsTheWholeReplyTime)
{
    h.Open(115200);
    const QByteArray wake = Bytes("02 4D 61 00 01 51 03");
    const double wall = Send(wake, 9);
    const double T = h.radio->ReplyTime(9, wake.size());

    EXPECT_FALSE(ok);
    EXPECT_TRUE(R.isEmpty());
    // With no bytes at all, the call returns only after the full reply time, and within 0.4 s
    // after it.
    EXPECT_GE(wall, T);
    EXPECT_LT(wall, T + 0.4);
    ASSERT_EQ(h.log.size(), 2);
    const ReceivedLine line = ParseReceived(h.log[1]);
    EXPECT_EQ(line.received, QStringLiteral("0"));
    EXPECT_EQ(line.timeout, QStringLiteral("0.502")); // (7 + 9) x 11 / 115200 + 0.5
    EXPECT_GT(line.elapsed.toDouble(), 0.5);
    // The FAIL line ends right after its CR LF, so the dump is empty.
    EXPECT_TRUE(h.log[1].endsWith(QStringLiteral("FAIL:\r\n")));
    EXPECT_TRUE(line.dump.isEmpty());
}

TEST_F(SendCmdTest, StaleBytesAreLoggedAndTossedBeforeSending)
{
    h.Open(115200);
    const QByteArray late = Ack('a');
    const QByteArray onTheWay = Bytes("0D0A");
    // Deliver puts bytes in the receive buffer now, while DeliverLater with 0 ms only posts them.
    // The toss line dumps both together, so the toss also takes in what is still pending in the
    // event queue before the write.
    h.port->Deliver(late);               // already received
    h.port->DeliverLater(onTheWay, 0);   // still waiting in the event queue
    h.port->QueueReply(kReplyD, 10);
    Send(kReadD, 14);

    EXPECT_TRUE(ok);
    EXPECT_EQ(R, kReplyD);
    // Toss, Send, Received in that order; the count of 12 shows none of the tossed bytes were
    // counted with the reply.
    ASSERT_EQ(h.log.size(), 3);
    EXPECT_EQ(h.log[0], QStringLiteral("Tossing input buffer\r\n") + HexDump(late + onTheWay));
    EXPECT_TRUE(h.log[1].startsWith(QStringLiteral("Send \r\n")));
    EXPECT_EQ(ParseReceived(h.log[2]).received, QStringLiteral("12"));
}

TEST_F(SendCmdTest, ALateReplyIsTossedByTheNextTransaction)
{
    h.Open(115200);
    // The reply is held 800 ms, past the 0.502 s reply time at 115200 baud, so this call fails;
    // the 0.4 s wait lets the reply land between the two transactions.
    h.port->QueueReply(kReplyD, 800);
    Send(kReadD, 14);
    EXPECT_FALSE(ok);
    WaitSeconds(0.4);
    h.log.clear();

    h.port->QueueReply(kReplyD, 10);
    Send(kReadD, 14);
    EXPECT_TRUE(ok);
    ASSERT_FALSE(h.log.isEmpty());
    // The second transaction logs the late reply as tossed and still receives its own reply.
    EXPECT_EQ(h.log[0], QStringLiteral("Tossing input buffer\r\n") + HexDump(kReplyD));
}

TEST_F(SendCmdTest, AReplyInPiecesEndsTheWaitWhenWhole)
{
    h.Open(115200);
    // Pieces land at 20, 60 and 100 ms. The 100-byte budget is never reached, so only the reply
    // becoming whole can end the wait before the 0.51 s reply time; wall of at least 0.095 s shows
    // the last piece was awaited.
    h.port->DeliverLater(kReplyD.left(3), 20);
    h.port->DeliverLater(kReplyD.mid(3, 5), 60);
    h.port->DeliverLater(kReplyD.mid(8), 100);
    const double wall = Send(kReadD, 100);
    EXPECT_TRUE(ok);
    EXPECT_EQ(R, kReplyD);
    EXPECT_GE(wall, 0.095);
    EXPECT_LT(wall, 0.4);
}

TEST_F(SendCmdTest, AClosedPortSendsNothingAndLeavesEverythingAlone)
{
    // Preset so the test can show a refused call leaves R untouched.
    R = "kept";
    // Bytes that came before the port was closed.
    h.Open();
    // The bytes stay in the receive buffer after Close, because a call on a closed port tosses
    // nothing.
    h.port->Deliver("stale");
    h.radio->Close();
    h.log.clear();
    // Armed so the test can show the extra time is cleared even though nothing is sent.
    h.radio->AddReplyTimeOnce(2.0);
    const double wall = Send(kReadD, 14);

    EXPECT_FALSE(ok);
    EXPECT_LT(wall, 0.1);
    // The refusal is the only line: no Send and no Received line.
    EXPECT_EQ(h.log, QStringList{QStringLiteral(" !!COM Port is NOT open, can not continue.!!")});
    EXPECT_TRUE(h.port->writes.isEmpty());
    EXPECT_EQ(R, QByteArray("kept"));
    EXPECT_EQ(h.radio->ReceivedBytes(), QByteArray("stale"));
    // The extra time is spent all the same.
    EXPECT_EQ(h.radio->ExtraReplyTime(), 0.0);
}

TEST_F(SendCmdTest, ABudgetOfZeroNeitherTossesNorWaits)
{
    h.Open(115200);
    h.port->Deliver("stale");
    R = "kept";
    // With a budget of 0 the call returns at once and reports success.
    const double wall = Send(kReadD, 0);
    EXPECT_TRUE(ok);
    EXPECT_LT(wall, 0.2);
    EXPECT_EQ(R, QByteArray("kept"));
    ASSERT_EQ(h.log.size(), 2);
    EXPECT_TRUE(h.log[0].startsWith(QStringLiteral("Send")));
    // Five is the length of "stale": the stale bytes are counted as received instead of being
    // tossed before the write. The buffer is empty afterwards, though R never got them.
    EXPECT_EQ(ParseReceived(h.log[1]).received, QStringLiteral("5"));
    EXPECT_TRUE(h.radio->ReceivedBytes().isEmpty());
}

TEST_F(SendCmdTest, ReplyTimeCountsReplyFrameMarginAndExtraTime)
{
    struct Case {
        int baud;
        int N;
        qsizetype frameLength;
        double extra;
        double T;
    } cases[] = {
        {115200, 14, 0, 0.0, 0.5013},
        {9600, 14, 0, 0.0, 0.5160},
        {9600, 2100, 0, 0.0, 2.9063},
        {115200, 10, 0, 2.0, 2.5010},
        // The frame's own time on the cable: a whole channel table at 9600.
        {9600, 10, 1810, 0.0, 2.5854},
        {115200, 10, 1810, 0.0, 0.6738},
    };
    // Each case reopens at its baud and arms its extra time. For example, 9600 baud with 2100
    // bytes gives 23100 / 9600 = 2.4063, plus 0.5 gives 2.9063; a 1810-byte frame with N of 10
    // gives 20020 / 9600 = 2.0854, plus 0.5 gives 2.5854.
    for (const Case &c : cases) {
        // Open takes the port name and the baud rate as text.
        h.radio->Open(QStringLiteral("COM 1"), QString::number(c.baud));
        h.radio->AddReplyTimeOnce(c.extra);
        EXPECT_NEAR(h.radio->ReplyTime(c.N, c.frameLength), c.T, 1e-4) << c.baud << " " << c.N;
    }
}

TEST_F(SendCmdTest, AChannelTableWriteAt9600IsAnsweredWithinTheReplyTime)
{
    // 1810 bytes take 2.07 s on the cable at 9600 baud; the radio answers
    // once it has them all.
    h.Open(9600);
    QByteArray frame = WritePayload('q', QByteArray(1800, '\x11'));
    FrameCommand(frame);
    ASSERT_EQ(frame.size(), 1810);
    // The acknowledgement is held 2150 ms: after the frame's own 2.07 s on the cable, and before
    // the 2.585 s reply time. This passes only because the frame's length is counted in the reply
    // time.
    h.port->QueueReply(Ack('a'), 2150);
    Send(frame, 10);

    EXPECT_TRUE(ok);
    ASSERT_EQ(h.log.size(), 2);
    const ReceivedLine line = ParseReceived(h.log[1]);
    EXPECT_EQ(line.outcome, QStringLiteral("OK"));
    EXPECT_EQ(line.timeout, QStringLiteral("2.585"));
}

TEST_F(SendCmdTest, ExtraTimeAfterSaveSettingsLastsOneTransaction)
{
    h.Open(115200);
    // An acknowledgement after 1200 ms fits SaveSettings only because of its added time, which the
    // 2.502 s timeout shows.
    h.port->QueueReply(Ack('a'), 1200);
    EXPECT_TRUE(h.radio->SaveSettings());
    // The one transaction of SaveSettings uses up the extra time.
    EXPECT_EQ(h.radio->ExtraReplyTime(), 0.0);
    const int received = h.Find(QStringLiteral("Received"));
    ASSERT_GE(received, 0);
    EXPECT_EQ(ParseReceived(h.log[received]).timeout, QStringLiteral("2.502")); // 18 bytes + 2.5 s

    h.log.clear();
    h.port->QueueReply(Ack('a'), 1200);
    // The same 1.2 s delay now exceeds the plain 0.502 s reply time, and returning in under a
    // second shows no extra time carried over.
    const double wall = Send(kReadD, 14);
    EXPECT_FALSE(ok);
    EXPECT_LT(wall, 1.0);
}

TEST_F(SendCmdTest, LosingTheLinkEndsTheWaitAtOnce)
{
    struct Case {
        const char *name;
        std::function<void(RadioHarness &)> loseLink;
        QString line;
    } cases[] = {
        {"the device vanishes", [](RadioHarness &run) { run.port->VanishLater(100); },
         QStringLiteral("\r\n> COM1 vanished while open (unplugged); the port is closed.")},
        {"an event closes the port",
         [](RadioHarness &run) {
             // With run.radio as the timer's context, the lambda is not called if the radio is
             // destroyed before the 100 ms pass.
             QTimer::singleShot(100, run.radio.get(), [&run] { run.radio->Close(); });
         },
         QStringLiteral("\r\n> COM1 closed.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RadioHarness run;
        run.Open(115200);
        // Five extra seconds push the reply time to about 5.5 s, so returning in under a second
        // shows the loss itself ended the wait.
        run.radio->AddReplyTimeOnce(5.0);
        // Two bytes arrive before the link goes; they must appear in both the count and the reply
        // copy.
        run.port->DeliverLater(Bytes("02 41"), 20);
        c.loseLink(run);
        QByteArray reply;
        const TimeStamp start = Now();
        EXPECT_FALSE(run.radio->SendCommand(kReadD, 14, reply));
        const double wall = SecondsSince(start);

        EXPECT_GE(wall, 0.095);
        EXPECT_LT(wall, 1.0);
        EXPECT_FALSE(run.radio->IsOpen());
        // Send, the loss message, and the FAIL Received line.
        ASSERT_EQ(run.log.size(), 3);
        EXPECT_EQ(run.log[1], c.line);
        const ReceivedLine line = ParseReceived(run.log[2]);
        EXPECT_EQ(line.received, QStringLiteral("2"));
        EXPECT_EQ(line.outcome, QStringLiteral("FAIL"));
        EXPECT_EQ(reply, Bytes("02 41"));

        // The next transaction finds the port closed.
        run.log.clear();
        EXPECT_FALSE(run.radio->SendCommand(kReadD, 14, reply));
        EXPECT_EQ(run.log, QStringList{QStringLiteral(" !!COM Port is NOT open, can not continue.!!")});
    }
}

TEST_F(SendCmdTest, WaitingForAReplyCostsNearlyNoCpu)
{
    h.Open(9600);
    // One extra second with nothing arriving makes the wait about 1.52 s at 9600 baud, the span
    // over which CPU use is measured.
    h.radio->AddReplyTimeOnce(1.0);
    const double cpuBefore = ProcessCpuSeconds();
    const double wall = Send(kReadD, 14);
    const double cpu = ProcessCpuSeconds() - cpuBefore;

    EXPECT_FALSE(ok);
    EXPECT_GE(wall, 1.5);
    const double ratio = cpu / wall;
    std::cout << "[ measure  ] transaction waiting " << wall << " s used " << cpu << " s CPU: ratio " << ratio
              << std::endl;
    // RecordProperty stores the ratio in the test's XML result.
    RecordProperty("cpu_per_wall", std::to_string(ratio));
    // The wait may use under 5% of one CPU second per wall second.
    EXPECT_LT(ratio, 0.05);
}

TEST_F(SendCmdTest, AReadReplyLongerThanTheBudgetIsTakenWhole)
{
    // "410.000": 18 bytes against a budget of 16. The last two come a moment
    // later, as on a slow cable; they must end up in this reply, not in
    // front of the next one.
    const QByteArray readP = ReadRequest('p');
    const QByteArray replyP = ReadReply('p', "410.000");
    ASSERT_EQ(replyP.size(), 18);
    h.Open(9600);
    h.port->QueueReply(replyP.left(16), 20);
    h.port->DeliverLater(replyP.mid(16), 60);
    // The budget is 16, yet the call succeeds with all 18 bytes in R.
    Send(readP, 16);
    EXPECT_TRUE(ok);
    EXPECT_EQ(R, replyP);

    // A reply whose tail never comes is no reply, however many bytes it has.
    RadioHarness cut;
    cut.Open(115200);
    cut.port->QueueReply(replyP.left(16), 20);
    QByteArray reply;
    // Only 16 bytes ever arrive at 115200 baud: the call fails, but what did arrive is still
    // copied out.
    EXPECT_FALSE(cut.radio->SendCommand(readP, 16, reply));
    EXPECT_EQ(reply, replyP.left(16));
}

// An answer that came after its time for an earlier request is no answer to
// the exchange that meets it: dropped and logged, and the wait goes on for
// this exchange's own reply, so one late reply costs one exchange, not every
// later one.
TEST_F(SendCmdTest, AnAnswerToAnEarlierRequestIsDroppedAndTheWaitGoesOn)
{
    struct Case {
        const char *name;
        QByteArray ahead; // what arrives in front of the reply to kReadD
        bool dropped;
    } cases[] = {
        {"another register's reply", ReadReply('e', QByteArray(1, '\x02')), true},
        {"a full acknowledgement", Ack('a'), true},
        {"two late replies", ReadReply('e', QByteArray(1, '\x02')) + ReadReply('G', "WQZX123"), true},
        {"nothing", QByteArray(), false},
    };
    // One harness serves every case, so anything left over by an earlier case would meet the next;
    // only the log is cleared between cases.
    h.Open(115200);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.log.clear();
        // What comes ahead lands at 5 ms and the awaited reply at 40 ms; the "nothing" case queues
        // an empty array.
        h.port->QueueReply(c.ahead, 5);
        h.port->DeliverLater(kReplyD, 40);
        Send(kReadD, 14);
        EXPECT_TRUE(ok);
        EXPECT_EQ(R, kReplyD);
        // Find gives a negative index when no log line holds the text.
        EXPECT_EQ(h.Find(QStringLiteral("Dropped a late reply to an earlier request")) >= 0, c.dropped);
    }
}
