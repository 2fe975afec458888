/*
 * Drives TavoRadio over a RadioHarness whose fake port answers each write with the next queued
 * reply, after an optional delay, and records every write with its time. The attention tests cover
 * Wake's three steps: wake-up, programming mode and password. They check the frames written, the
 * step lines, the status texts, the timing and which steps end the sequence. The remaining tests
 * cover password validation and SendWrite: how frames are built and length-counted, what reply
 * counts as success, how titles, outcomes and payload lines are logged, and how secret values are
 * masked in the Send dump.
 */
#include "RadioHarness.h"
#include "radio/HexText.h"
#include "radio/SecretDump.h"
#include "util/Waits.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Compared byte for byte with the fake port's writes, so any change to framing or checksum shows
// up here.
const QByteArray kWakeUp = Bytes("02 4D 61 00 01 51 03");
const QByteArray kProgrammingMode = Bytes("02 4D 61 00 02 50 03");
// "P" "b" 00 08 "73150462", checksum, ETX.
const QByteArray kPasswordFrame = Bytes("02 50 62 00 08 37 33 31 35 30 34 36 32 AA 03");
// Shorter than Ack(); Wake rejects it for programming mode and the password, but SendWrite accepts
// it.
const QByteArray kShortAck = Bytes("02 41 61 5E 03");

// The log lines that are not transaction lines, in order.
QStringList StepLines(const QStringList &log)
{
    // Send and Received lines hold hex dumps; dropping them leaves only step titles and outcomes,
    // which the tests compare exactly.
    QStringList steps;
    for (const QString &line : log) {
        if (!line.startsWith(QStringLiteral("Send")) && !line.startsWith(QStringLiteral("Received")))
            steps << line;
    }
    return steps;
}

// SetUp opens the fake port at 115200, so each test starts with a port that can be written to; R
// receives what Wake hands back.
class AttentionTest : public ::testing::Test {
protected:
    void SetUp() override { h.Open(115200); }

    QList<QByteArray> Written() const
    {
        // Only the bytes of each write, in order; the write timestamps are left out.
        QList<QByteArray> frames;
        for (const auto &w : h.port->writes)
            frames << w.bytes;
        return frames;
    }

    RadioHarness h;
    QByteArray R;
};

} // namespace

TEST_F(AttentionTest, WakesTheRadioAndEntersProgrammingMode)
{
    h.port->QueueReply(Ack('x'), 10); // any answer to the wake-up will do
    h.port->QueueReply(Ack('c'), 10);
    h.port->QueueReply(Ack('a'), 10);
    // Taken before Wake so the delay until the first write can be measured against it.
    const TimeStamp start = Now();
    EXPECT_TRUE(h.radio->Wake(R));

    // One write per step, in order: wake-up, programming mode, then the password frame.
    EXPECT_EQ(Written(), (QList<QByteArray>{kWakeUp, kProgrammingMode, kPasswordFrame}));
    // A quarter second passes before the first command.
    ASSERT_FALSE(h.port->writes.isEmpty());
    EXPECT_GE(std::chrono::duration<double>(h.port->writes[0].at - start).count(), 0.25);
    EXPECT_EQ(StepLines(h.log), (QStringList{QStringLiteral("\r\n-----\r\n>Wakeup Interface<"),
                                        QStringLiteral(">Put device in programming mode<"),
                                        QStringLiteral("-Send password"), QStringLiteral("-Device is ready.")}));
    // Each of the three commands has its Send and Received lines.
    EXPECT_EQ(h.log.size(), 4 + 6);
    // The title is set when the sequence starts, and an empty string clears it once the radio is
    // ready.
    EXPECT_EQ(h.status, (QStringList{QStringLiteral("Get Radio's Attention"), QString()}));
    // R holds the last reply Wake read, which is the password acknowledgement.
    EXPECT_EQ(R, Ack('a'));
    // The default password goes to the radio, never to the log.
    const QString all = h.log.join(QStringLiteral("\n"));
    EXPECT_FALSE(all.contains(QStringLiteral("73150462")));
    // Checks the hex-dump form of the digits as well, since the Send line shows the frame as hex
    // rather than text.
    EXPECT_FALSE(all.contains(QStringLiteral("37 33 31 35")));
}

TEST_F(AttentionTest, NoAnswerFailsAfterOneWakeUpOfAboutHalfASecond)
{
    const TimeStamp start = Now();
    // Nothing is queued, so the wake-up goes unanswered and Wake must give up without a second
    // try.
    EXPECT_FALSE(h.radio->Wake(R));
    const double wall = SecondsSince(start);

    // A single wake-up write proves there is no retry and that no later step runs.
    EXPECT_EQ(Written(), QList<QByteArray>{kWakeUp});
    EXPECT_EQ(StepLines(h.log), (QStringList{QStringLiteral("\r\n-----\r\n>Wakeup Interface<"),
                                        QStringLiteral(">>?? 01 Wakeup failed!")}));
    // 0.25 s pause plus a reply time of about 0.5 s.
    EXPECT_GE(wall, 0.75);
    // The upper bound would be exceeded if Wake waited twice or retried.
    EXPECT_LT(wall, 1.3);
    // The status keeps telling what was under way.
    EXPECT_EQ(h.status, QStringList{QStringLiteral("Get Radio's Attention")});
}

TEST_F(AttentionTest, RefusedOrUnansweredStepsFailWithTheirLine)
{
    const QString wakeUp = QStringLiteral("\r\n-----\r\n>Wakeup Interface<");
    const QString programmingMode = QStringLiteral(">Put device in programming mode<");
    const QString modeFailed = QStringLiteral(">>?? 02 Program mode selection failed!");
    const QString sendPassword = QStringLiteral("-Send password");
    const QString refused = QStringLiteral(">>?Password not accepted!");
    // replies answer the writes in order, and an empty entry means silence; steps are the expected
    // non-transaction lines.
    struct Case {
        const char *name;
        QList<QByteArray> replies;
        QStringList steps;
    } cases[] = {
        // Programming mode needs a full acknowledgement with "c"; no password follows a refusal.
        {"mode: short acknowledgement", {Ack('x'), kShortAck}, {wakeUp, programmingMode, modeFailed}},
        {"mode: another status letter", {Ack('x'), Ack('a')}, {wakeUp, programmingMode, modeFailed}},
        {"mode: no answer", {Ack('x'), QByteArray()}, {wakeUp, programmingMode, modeFailed}},
        // The password needs a full acknowledgement with "a".
        {"password: another letter", {Ack('x'), Ack('c'), Ack('b')}, {wakeUp, programmingMode, sendPassword, refused}},
        {"password: short acknowledgement", {Ack('x'), Ack('c'), kShortAck},
         {wakeUp, programmingMode, sendPassword, refused}},
        {"password: no answer", {Ack('x'), Ack('c'), QByteArray()}, {wakeUp, programmingMode, sendPassword, refused}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness per case keeps queued replies, writes and logs from leaking between
        // cases.
        RadioHarness run;
        run.Open(115200);
        for (const QByteArray &reply : c.replies)
            run.port->QueueReply(reply);
        QByteArray reply;
        EXPECT_FALSE(run.radio->Wake(reply));
        // As many writes as replies: the step that fails is the last one written, and nothing
        // follows it.
        EXPECT_EQ(run.port->writes.size(), c.replies.size());
        EXPECT_EQ(StepLines(run.log), c.steps);
        // Unlike an unanswered wake-up, a failed mode or password step ends with the status
        // cleared.
        EXPECT_EQ(run.status, (QStringList{QStringLiteral("Get Radio's Attention"), QString()}));
    }
}

TEST_F(AttentionTest, LeftoverBytesAreDroppedWithoutATossLine)
{
    // Bytes already waiting before Wake starts; they must be discarded silently.
    h.port->Deliver(Ack('z'));
    h.port->QueueReply(Ack('x'));
    h.port->QueueReply(Ack('c'));
    h.port->QueueReply(Ack('a'));
    EXPECT_TRUE(h.radio->Wake(R));
    // Find returns -1 when no log line contains the text.
    EXPECT_EQ(h.Find(QStringLiteral("Tossing")), -1);
}

TEST_F(AttentionTest, ASecondAttemptAfterALateAnswerSucceedsCleanly)
{
    // The radio answers the first wake-up too late; the caller pauses,
    // empties the buffer and tries again.
    h.port->QueueReply(Ack('x'), 700);
    // The reply arrives after Wake has stopped waiting, so this attempt fails.
    EXPECT_FALSE(h.radio->Wake(R));
    // Gives the late reply time to land in the receive buffer before it is dropped.
    WaitSeconds(0.5);
    // Without this, the stale reply would sit ahead of the answer to the second wake-up.
    h.radio->DropReceivedBytes();
    h.port->QueueReply(Ack('x'), 10);
    h.port->QueueReply(Ack('c'), 10);
    h.port->QueueReply(Ack('a'), 10);
    EXPECT_TRUE(h.radio->Wake(R));

    EXPECT_EQ(h.log.count(QStringLiteral("\r\n-----\r\n>Wakeup Interface<")), 2);
    EXPECT_EQ(h.Find(QStringLiteral("Tossing")), -1);
    // One failed wake-up plus the three writes of the successful attempt.
    EXPECT_EQ(h.port->writes.size(), 4);
}

TEST_F(AttentionTest, ThePasswordNeverShowsInTheLog)
{
    const QString password = QStringLiteral("11223344");
    // The harness passes this password to the radio in place of the default one.
    RadioHarness run(password);
    run.Open(115200);
    run.port->QueueReply(Ack('x'));
    run.port->QueueReply(Ack('c'));
    // Refusing the password makes Wake fail only after the password frame has been written.
    run.port->QueueReply(Ack('b'));
    QByteArray reply;
    EXPECT_FALSE(run.radio->Wake(reply));

    QByteArray frame = QByteArray("Pb\x00\x08", 4) + password.toLatin1();
    // Wraps the payload in place, so it matches the full frame the radio wrote.
    FrameCommand(frame);
    ASSERT_EQ(run.port->writes.size(), 3);
    // Masking applies only to the log; the wire still carries the digits unchanged.
    EXPECT_EQ(run.port->writes[2].bytes, frame) << "the radio gets the digits in clear";

    const QString all = run.log.join(QStringLiteral("\n"));
    EXPECT_FALSE(all.contains(password));
    EXPECT_FALSE(all.contains(QStringLiteral("31 31 32 32")));
    EXPECT_FALSE(all.contains(QStringLiteral("33 33 34 34")));
    // The dump keeps the frame's header and ETX, with digits and checksum masked.
    EXPECT_TRUE(run.log.contains(QStringLiteral("Send \r\n") + HexDumpMasked(frame, 5, 9)));
    // The literal shows the dump layout, with a wider gap after the eighth byte.
    EXPECT_TRUE(all.contains(QStringLiteral("02 50 62 00 08 ** ** **  ** ** ** ** ** ** 03")));
}

TEST(ProgrammingPassword, MustBeEightDigits)
{
    // Empty, seven digits, nine digits, a letter and a space; each is rejected at construction.
    for (const char *bad : {"", "1234567", "123456789", "7315046a", "7315 462"}) {
        EXPECT_THROW(TavoRadio(std::make_unique<FakeSerialPort>(), QString::fromLatin1(bad)), VexrError) << bad;
    }
    // Without a password argument the constructor uses the default, which passes validation.
    TavoRadio radio(std::make_unique<FakeSerialPort>());
    EXPECT_THROW(radio.SetProgrammingPassword(QStringLiteral("x")), VexrError);
    // Any eight digits pass, including all zeros.
    EXPECT_NO_THROW(radio.SetProgrammingPassword(QStringLiteral("00000000")));
}

namespace {
class SetTest : public ::testing::Test {
protected:
    void SetUp() override { h.Open(115200); }
    RadioHarness h;
};
} // namespace

TEST_F(SetTest, FramesAreByteExact)
{
    // The frame is the exact wire image for SendWrite with this code and value.
    struct Case {
        const char *name;
        quint8 code;
        QByteArray value;
        QByteArray frame;
    } cases[] = {
        {"one byte", 'd', Bytes("01"), Bytes("02 57 00 05 01 64 00 01 01 3D 03")},
        {"no value", 'z', QByteArray(), Bytes("02 57 00 02 01 7A 2C 03")},
        {"no value, other code", 'A', QByteArray(), Bytes("02 57 00 02 01 41 65 03")},
        {"text", 'H', QByteArray("AB"), Bytes("02 57 00 06 01 48 00 02 41 42 D5 03")},
        {"zero byte value", 'g', Bytes("00"), Bytes("02 57 00 05 01 67 00 01 00 3B 03")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case keeps writes[0] pointing at this case's frame.
        h.port->writes.clear();
        h.port->QueueReply(Ack('a'));
        EXPECT_TRUE(h.radio->SendWrite(QStringLiteral("T"), c.code, c.value));
        ASSERT_EQ(h.port->writes.size(), 1);
        // Comparing hex text makes a mismatch readable in the failure message.
        EXPECT_EQ(h.port->writes[0].bytes.toHex(' '), c.frame.toHex(' '));
    }
}

TEST_F(SetTest, AWholeChannelTableCarriesItsCountAndLength)
{
    // 1800 bytes is big enough that both the length and the count fields need their high byte.
    const QByteArray table(1800, '\x5A');
    h.port->QueueReply(Ack('a'));
    h.radio->SendWrite(QStringLiteral("Tavo_SetChannels"), 'q', table);
    ASSERT_EQ(h.port->writes.size(), 1);
    const QByteArray &frame = h.port->writes[0].bytes;
    // 8 header bytes, 1800 value bytes, then the checksum and ETX: 1810 in all.
    ASSERT_EQ(frame.size(), 1810);
    // The length field reads 0x070C = 1804, the value plus 4, and the count reads 0x0708 = 1800.
    EXPECT_EQ(frame.left(8), Bytes("02 57 07 0C 01 71 07 08"));
    EXPECT_EQ(frame.mid(8, 1800), table);
    // The checksum covers everything from after STX up to the last value byte, which is bytes 1 to
    // 1807.
    EXPECT_EQ(static_cast<quint8>(frame.at(1808)), CalcChecksum(frame.mid(1, 1807)));
    EXPECT_EQ(frame.at(1809), kETX);
}

TEST_F(SetTest, LogsTitleOutcomeAndStatus)
{
    h.port->QueueReply(Ack('a'));
    EXPECT_TRUE(h.radio->SendWrite(QStringLiteral("Tavo_SetTxPowerLevel"), 'd', Bytes("01")));
    // With no reply queued, the second write goes unanswered and fails.
    h.port->QueueSilence();
    EXPECT_FALSE(h.radio->SendWrite(QStringLiteral("Tavo_SetLinkRate"), 'e', Bytes("02")));

    // Four lines per command: title, Send, Received, then the outcome line; the failure still logs
    // a Received line.
    ASSERT_EQ(h.log.size(), 8);
    EXPECT_EQ(h.log[0], QStringLiteral("\r\n\\\\ Tavo_SetTxPowerLevel //"));
    EXPECT_TRUE(h.log[1].startsWith(QStringLiteral("Send")));
    EXPECT_TRUE(h.log[2].startsWith(QStringLiteral("Received")));
    EXPECT_EQ(h.log[3], QStringLiteral(" Tavo_SetTxPowerLevel OK"));
    EXPECT_EQ(h.log[4], QStringLiteral("\r\n\\\\ Tavo_SetLinkRate //"));
    EXPECT_EQ(h.log[7], QStringLiteral(" !Tavo_SetLinkRate failed"));
    // Each command sets "SET: title" and clears it with an empty string, whether it succeeds or
    // fails.
    EXPECT_EQ(h.status, (QStringList{QStringLiteral("SET: Tavo_SetTxPowerLevel"), QString(),
                                     QStringLiteral("SET: Tavo_SetLinkRate"), QString()}));
}

TEST_F(SetTest, AnyRecognisedReplyOrTenBytesCountAsSuccess)
{
    struct Case {
        const char *name;
        QByteArray reply;
        bool ok;
    } cases[] = {
        {"full acknowledgement", Ack('a'), true},
        {"short acknowledgement", kShortAck, true},
        {"a read reply", Bytes("02 52 01 7A 00 04 64 00 01 01 C9 03"), true},
        {"ten bytes of noise", QByteArray(10, '\x55'), true},
        {"nine bytes of noise", QByteArray(9, '\x55'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.port->QueueReply(c.reply);
        EXPECT_EQ(h.radio->SendWrite(QStringLiteral("T"), 'd', Bytes("01")), c.ok);
    }
}

TEST_F(SetTest, ExtendedLoggingAddsThePayloadLine)
{
    h.radio->SetExtendedLogging(true);
    h.port->QueueReply(Ack('a'));
    h.radio->SendWrite(QStringLiteral("T"), 'd', Bytes("01"));
    h.port->QueueReply(Ack('a'));
    h.radio->SendWrite(QStringLiteral("T"), 'z', QByteArray());
    h.port->QueueReply(Ack('a'));
    h.radio->SendWrite(QStringLiteral("T"), 'q', QByteArray(1800, '\0'));

    QStringList payloadLines;
    for (const QString &line : h.log) {
        if (line.startsWith(QStringLiteral("Tavo_Set Payload")))
            payloadLines << line;
    }
    // With one value byte, the length is 5 (1 + 4). With no value, the length is 2, the line takes
    // a second form and there is no count. With 1800 bytes, the length is 1804.
    EXPECT_EQ(payloadLines,
              (QStringList{QStringLiteral("Tavo_Set Payload before Checksum  00 05-5,  Values: 1, BytesOfData: 1"),
                           QStringLiteral("Tavo_Set Payload before Checksum: 2,  00 02-2,  Values: 0, BytesOfData: 0"),
                           QStringLiteral("Tavo_Set Payload before Checksum  07 0C-1804,  Values: 1, BytesOfData: 1800")}));
    // The line follows the title and comes before the frame is sent.
    EXPECT_EQ(h.log[1], payloadLines[0]);

    // Cleared so the check after logging is switched off sees only the new command's lines.
    h.log.clear();
    h.radio->SetExtendedLogging(false);
    h.port->QueueReply(Ack('a'));
    h.radio->SendWrite(QStringLiteral("T"), 'd', Bytes("01"));
    EXPECT_EQ(h.Find(QStringLiteral("Tavo_Set Payload")), -1);
}

TEST_F(SetTest, AValueTooLongForItsCountIsRaised)
{
    // The length field is 2 bytes, and the value plus 4 gives 65536, which does not fit; the error
    // comes before anything is written.
    EXPECT_THROW(h.radio->SendWrite(QStringLiteral("T"), 'q', QByteArray(65532, 'x')), VexrError);
    EXPECT_TRUE(h.port->writes.isEmpty());
}

TEST_F(SetTest, ASecretValueIsMaskedInTheLog)
{
    h.port->QueueReply(Ack('a'));
    // The last argument marks the value as secret, which affects only the log.
    h.radio->SendWrite(QStringLiteral("Tavo_SetServerPassword"), 'E', QByteArray("hunter2"), true);
    ASSERT_EQ(h.port->writes.size(), 1);
    const QByteArray frame = h.port->writes[0].bytes;
    // The value goes out in clear after the 8-byte header.
    EXPECT_EQ(frame.mid(8, 7), QByteArray("hunter2"));
    const int send = h.Find(QStringLiteral("Send"));
    ASSERT_GE(send, 0);
    // 8 bytes are masked from offset 8: the 7 value bytes plus the checksum.
    EXPECT_EQ(h.log[send], QStringLiteral("Send \r\n") + HexDumpMasked(frame, 8, 8));
    EXPECT_FALSE(h.log.join(QString()).contains(QStringLiteral("hunter")));
}

TEST_F(SetTest, SaveSettingsWritesZAndAlwaysLogsItsLine)
{
    h.port->QueueReply(Ack('a'));
    EXPECT_TRUE(h.radio->SaveSettings());
    ASSERT_EQ(h.port->writes.size(), 1);
    // Same frame as the no-value case: code 'z' with no count field.
    EXPECT_EQ(h.port->writes[0].bytes, Bytes("02 57 00 02 01 7A 2C 03"));
    EXPECT_EQ(h.log.value(0), QStringLiteral("\r\n\\\\ Tavo_SaveSettings //"));
    EXPECT_EQ(h.log.value(h.log.size() - 2), QStringLiteral(" Tavo_SaveSettings OK"));
    // This trailing "Set" line comes after the outcome on success and on failure alike.
    EXPECT_EQ(h.log.value(h.log.size() - 1), QStringLiteral("Set Tavo_SaveSettings "));

    h.log.clear();
    // Close logs a closed line, so the log is cleared again before the failing save.
    h.radio->Close();
    h.log.clear();
    EXPECT_FALSE(h.radio->SaveSettings());
    EXPECT_EQ(h.log.value(h.log.size() - 2), QStringLiteral(" !Tavo_SaveSettings failed"));
    EXPECT_EQ(h.log.value(h.log.size() - 1), QStringLiteral("Set Tavo_SaveSettings "));
}
