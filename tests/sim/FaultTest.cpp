/*
 * Feeds frames straight into sim::RadioEngine and checks how each armed fault changes the replies.
 * Every expected frame is built independently with the hand helpers. The fixture first logs in
 * with the wake-up, mode and password frames and only then adds faults, so the login runs clean.
 * Tests that need the login itself disturbed add their fault before sending anything. Faults given
 * a count are spent one frame at a time and remain listed with count 0. The engine records each
 * received frame, whether or not it answered.
 */
#include "SimTesting.h"
#include "sim/RadioEngine.h"

#include <gtest/gtest.h>

using hand::Hex;

namespace {

// A logged-in radio with `faults` switched on after the login.
class FaultTest : public ::testing::Test {
protected:
    // Each login frame must draw exactly one reply before any fault is added.
    void Arm(std::initializer_list<const char *> faults)
    {
        for (const QByteArray &frame : {hand::WakeUp(), hand::ProgramMode(), hand::Password()})
            ASSERT_EQ(engine.Receive(frame).size(), 1);
        for (const char *f : faults)
            engine.AddFault(ParsedFault(f));
    }
    QList<sim::SimReply> Send(const QByteArray &frame) { return engine.Receive(frame); }
    // If there is not exactly one reply, a marker text is returned, so byte comparisons fail with
    // a readable value instead of indexing an empty list.
    QByteArray One(const QByteArray &frame)
    {
        const QList<sim::SimReply> replies = Send(frame);
        return replies.size() == 1 ? replies.front().bytes : QByteArray("<no single reply>");
    }

    sim::RadioEngine engine;
};

} // namespace

// The text form is a kind, optionally ":target", optionally "*count"; the count is -1 when absent.
// ToString must reproduce the parsed text exactly.
TEST(FaultParse, NamesTargetsAndCounts)
{
    const struct {
        const char *text;
        sim::FaultKind kind;
        const char *target;
        int count;
    } good[] = {
        {"no-reply", sim::FaultKind::NoReply, "", -1},
        {"late-reply:Wq", sim::FaultKind::LateReply, "Wq", -1},
        {"noise:e", sim::FaultKind::Noise, "e", -1},
        {"crlf:Rk", sim::FaultKind::CrLf, "Rk", -1},
        {"short-ack:mode", sim::FaultKind::ShortAck, "mode", -1},
        {"wrong-letter:z", sim::FaultKind::WrongLetter, "z", -1},
        {"bad-checksum:save*2", sim::FaultKind::BadChecksum, "save", 2},
        {"truncated-table", sim::FaultKind::TruncatedTable, "", -1},
        {"vanish:password", sim::FaultKind::Vanish, "password", -1},
        {"refuse-password*1", sim::FaultKind::RefusePassword, "", 1},
        {"no-reply:wake*1", sim::FaultKind::NoReply, "wake", 1},
        {"drop-write:G", sim::FaultKind::DropWrite, "G", -1},
        {"refuse-write:We*1", sim::FaultKind::RefuseWrite, "We", 1},
        {"keep-tail:r", sim::FaultKind::KeepTail, "r", -1},
        {"change-on-write:e*1", sim::FaultKind::ChangeOnWrite, "e", 1},
    };
    for (const auto &c : good) {
        sim::FaultSpec spec;
        QString error;
        ASSERT_TRUE(sim::FaultSpec::Parse(QLatin1String(c.text), spec, &error)) << c.text << qPrintable(error);
        EXPECT_EQ(spec.kind, c.kind) << c.text;
        EXPECT_EQ(spec.target, QLatin1String(c.target)) << c.text;
        EXPECT_EQ(spec.count, c.count) << c.text;
        EXPECT_EQ(spec.ToString(), QLatin1String(c.text));
    }
    // Each bad text covers one malformed part: an empty or unknown kind, an empty or unaccepted
    // target, a zero, non-numeric or negative count, and change-on-write without a target or with
    // "We". Every rejection must also fill in the error text.
    for (const char *bad : {"", "no-replies", "noise:", "noise:j", "noise:read", "noise:Rxy", "noise*0",
                            "noise*x", "noise:e*-1", "change-on-write", "change-on-write:We"}) {
        sim::FaultSpec spec;
        QString error;
        EXPECT_FALSE(sim::FaultSpec::Parse(QLatin1String(bad), spec, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
    // The good table above holds each of these 14 kinds at least once.
    EXPECT_EQ(sim::AllFaultKinds().size(), 14);
}

TEST_F(FaultTest, NoReplyIgnoresTheFrameButRecordsIt)
{
    Arm({"no-reply"});
    // Dropping the login frames leaves the faulted write as the only record.
    engine.ClearFrames();
    EXPECT_TRUE(Send(hand::WriteRequest('d', Hex("02"))).isEmpty());
    // Register 'd' still holds its default 00, so the silently ignored write was never applied.
    EXPECT_EQ(engine.State().Value('d'), Hex("00")); // not carried out
    ASSERT_EQ(engine.Frames().size(), 1);
    EXPECT_BYTES(engine.Frames().front().raw, hand::WriteRequest('d', Hex("02")));
}

TEST_F(FaultTest, CountLimitsAFaultToTheFirstFrames)
{
    // This fault is added without Arm, so the first wake-up is swallowed. Its single use is spent
    // on that frame, and the second wake-up is acknowledged.
    engine.AddFault(ParsedFault("no-reply:wake*1"));
    EXPECT_TRUE(Send(hand::WakeUp()).isEmpty());
    EXPECT_BYTES(One(hand::WakeUp()), hand::Ack('w', 0x00, 0x01));
    EXPECT_EQ(engine.Faults().front().count, 0);
}

TEST_F(FaultTest, LateReplyKeepsTheBytesAndAddsThePause)
{
    // The target "Rd" covers only the read of 'd'. The read of 'e' below keeps a delay of 0.
    Arm({"late-reply:Rd"});
    const QList<sim::SimReply> late = Send(hand::ReadRequest('d'));
    ASSERT_EQ(late.size(), 1);
    EXPECT_BYTES(late[0].bytes, hand::ReadReply('d', Hex("00")));
    EXPECT_EQ(late[0].delayMs, sim::EngineOptions().lateReplyMs);
    EXPECT_EQ(Send(hand::ReadRequest('e')).front().delayMs, 0);
}

TEST_F(FaultTest, NoiseComesFirstAndHoldsNoStx)
{
    Arm({"noise"});
    const QByteArray reply = One(hand::ReadRequest('g'));
    const QByteArray frame = hand::ReadReply('g', Hex("00"));
    // The noise is a fixed number of bytes put in front of the frame. It holds no 0x02, so the
    // first STX in the reply is the frame's own start.
    ASSERT_EQ(reply.size(), sim::EngineOptions().noiseBytes + frame.size());
    EXPECT_BYTES(reply.right(frame.size()), frame);
    EXPECT_FALSE(reply.left(reply.size() - frame.size()).contains('\x02'));
}

TEST_F(FaultTest, CrLfComesBeforeTheReply)
{
    Arm({"crlf"});
    // With no target, CR LF comes before read replies and acknowledgements alike.
    EXPECT_BYTES(One(hand::ReadRequest('g')), "\r\n" + hand::ReadReply('g', Hex("00")));
    EXPECT_BYTES(One(hand::Save()), "\r\n" + hand::Ack('a', 0x01, 'z'));
}

TEST_F(FaultTest, ShortAckReplacesAcknowledgementsOnly)
{
    // Added before the login so the three handshake acknowledgements are the frames affected. The
    // read reply keeps its full form.
    engine.AddFault(ParsedFault("short-ack"));
    EXPECT_BYTES(One(hand::WakeUp()), hand::ShortAck());
    EXPECT_BYTES(One(hand::ProgramMode()), hand::ShortAck());
    EXPECT_BYTES(One(hand::Password()), hand::ShortAck());
    EXPECT_BYTES(One(hand::ReadRequest('d')), hand::ReadReply('d', Hex("00")));
}

TEST_F(FaultTest, ShortAckOnTheModeRequestOnly)
{
    engine.AddFault(ParsedFault("short-ack:mode"));
    EXPECT_BYTES(One(hand::WakeUp()), hand::Ack('w', 0x00, 0x01));
    // The "mode" target affects only the program-mode request. Its reply is the framed "Aa" with
    // no detail bytes, checksum 0x100 - (0x41 + 0x61) = 0x5E.
    EXPECT_BYTES(One(hand::ProgramMode()), Hex("0241615E03"));
    EXPECT_BYTES(One(hand::Password()), hand::Ack('a', 0x00, 0x08));
}

TEST_F(FaultTest, WrongLetterNamesTheNextRegisterWithASoundChecksum)
{
    Arm({"wrong-letter:e"});
    // The reply for 'e' carries letter 'f' but still holds e's value 02, with a checksum
    // recomputed for the changed letter. The read of 'f' itself still returns f's own value 04.
    EXPECT_BYTES(One(hand::ReadRequest('e')), hand::ReadReply('f', Hex("02")));
    EXPECT_BYTES(One(hand::ReadRequest('f')), hand::ReadReply('f', Hex("04")));
}

TEST_F(FaultTest, BadChecksumIsOneOff)
{
    Arm({"bad-checksum"});
    QByteArray expected = hand::ReadReply('d', Hex("00"));
    // The checksum is the byte before ETX. In the 7-byte save acknowledgement that is index 5.
    expected[expected.size() - 2] = char(expected.at(expected.size() - 2) + 1);
    EXPECT_BYTES(One(hand::ReadRequest('d')), expected);
    QByteArray ack = hand::Ack('a', 0x01, 'z');
    ack[5] = char(ack.at(5) + 1);
    EXPECT_BYTES(One(hand::Save()), ack);
}

TEST_F(FaultTest, TruncatedTableAnnouncesMoreThanItCarries)
{
    Arm({"truncated-table"});
    const QByteArray table = engine.State().Value('r');
    // The default table holds 6 records of 9 bytes, so L = 54.
    ASSERT_EQ(table.size(), 6 * 9);
    // L still says 54, the frame holds 26 bytes (ending inside record 2)
    // and N counts exactly what is there.
    const QByteArray expected =
        hand::Framed(QByteArray("R\x01z", 3) + hand::Be16(3 + 26) + 'r' + hand::Be16(54) + table.left(26));
    EXPECT_BYTES(One(hand::ReadRequest('r')), expected);
    // Without a target only the channel table is cut.
    EXPECT_BYTES(One(hand::ReadRequest('k')), hand::ReadReply('k', engine.State().Value('k')));
}

TEST_F(FaultTest, TruncatedTableAimedAtATextRegister)
{
    Arm({"truncated-table:k"});
    const QByteArray model = engine.State().Value('k');
    // Same cut as for the channel table: (L - 1) / 2 bytes are kept, as in (54 - 1) / 2 = 26. N
    // counts only the kept bytes, while L keeps announcing the full value.
    const QByteArray kept = model.left((model.size() - 1) / 2);
    EXPECT_BYTES(One(hand::ReadRequest('k')),
                 hand::Framed(QByteArray("R\x01z", 3) + hand::Be16(3 + int(kept.size())) + 'k'
                              + hand::Be16(int(model.size())) + kept));
}

TEST_F(FaultTest, VanishStopsHalfwayThroughTheReply)
{
    Arm({"vanish:r"});
    const QList<sim::SimReply> replies = Send(hand::ReadRequest('r'));
    ASSERT_EQ(replies.size(), 1);
    // The reply's bytes are all produced; vanishAfter marks the point, half the reply, where
    // delivery stops. -1 means the reply is sent whole.
    EXPECT_EQ(replies[0].vanishAfter, int(replies[0].bytes.size() / 2));
    EXPECT_EQ(Send(hand::ReadRequest('d')).front().vanishAfter, -1);
}

TEST_F(FaultTest, RefusedPasswordIsSpentOnlyOnTheRightDigits)
{
    // Here a wrong password is refused as usual without spending the fault. The first correct
    // password uses up the single refusal, and the next correct one is accepted. A mode request
    // comes before each password attempt, as in the login.
    engine.AddFault(ParsedFault("refuse-password*1"));
    One(hand::WakeUp());
    One(hand::ProgramMode());
    EXPECT_BYTES(One(hand::Password("00000000")), hand::Ack('r', 0x00, 0x08));
    One(hand::ProgramMode());
    EXPECT_BYTES(One(hand::Password()), hand::Ack('r', 0x00, 0x08));
    One(hand::ProgramMode());
    EXPECT_BYTES(One(hand::Password()), hand::Ack('a', 0x00, 0x08));
}

TEST_F(FaultTest, RegisterTargetCoversItsReadAndItsWriteButNotTheSameLetterElsewhere)
{
    // "z" is the server port: read "z", written with "A". Write "z" is the
    // save, read "A" the server address: neither is touched.
    Arm({"crlf:z"});
    EXPECT_TRUE(One(hand::ReadRequest('z')).startsWith("\r\n"));
    // The server port is written under letter 'A', so the same target covers this write.
    EXPECT_TRUE(One(hand::WriteRequest('A', "2102")).startsWith("\r\n"));
    EXPECT_BYTES(One(hand::Save()), hand::Ack('a', 0x01, 'z'));
    EXPECT_BYTES(One(hand::ReadRequest('A')), hand::ReadReply('A', engine.State().Value('A')));
}

TEST_F(FaultTest, FaultsCombine)
{
    // All three faults hit one reply. CR LF comes first, then the noise, then the 12-byte frame,
    // and the late-reply delay is kept.
    Arm({"crlf:Rd", "noise:Rd", "late-reply:Rd"});
    const QList<sim::SimReply> replies = Send(hand::ReadRequest('d'));
    ASSERT_EQ(replies.size(), 1);
    EXPECT_TRUE(replies[0].bytes.startsWith("\r\n"));
    EXPECT_TRUE(replies[0].bytes.endsWith(hand::ReadReply('d', Hex("00"))));
    EXPECT_EQ(replies[0].bytes.size(), 2 + sim::EngineOptions().noiseBytes + 12);
    EXPECT_GT(replies[0].delayMs, 0);
}

TEST_F(FaultTest, ChangeOnWriteChangesItsRegisterAtEveryWriteItsOwnIncluded)
{
    // Every write, to any register, changes each armed target and spends one use of its count.
    // Call-sign changes write the text "CHANGED".
    Arm({"change-on-write:e*2", "change-on-write:G*1"});
    const QByteArray rate = engine.State().Value('e');
    const QByteArray callSign = engine.State().Value('G');
    // A write of another register changes both targets; the call sign's
    // fault is spent, the link rate's is not.
    EXPECT_BYTES(One(hand::WriteRequest('d', Hex("01"))), hand::Ack('a', 0x01, 'd'));
    EXPECT_NE(engine.State().Value('e'), rate);
    EXPECT_EQ(engine.State().Value('G'), QByteArray("CHANGED"));
    // Writing the changed register itself changes it once more.
    One(hand::WriteRequest('e', rate));
    EXPECT_NE(engine.State().Value('e'), rate);
    EXPECT_EQ(engine.State().Value('G'), QByteArray("CHANGED"));
    // Both are spent now: a write stays as written.
    One(hand::WriteRequest('e', rate));
    EXPECT_EQ(engine.State().Value('e'), rate);
    // Fault 0 is the link-rate fault, drained from 2 to 0 by the two writes that changed it.
    EXPECT_EQ(engine.Faults().at(0).count, 0);
}
