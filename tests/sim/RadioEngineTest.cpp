/*
 * Drives sim::RadioEngine directly with hand-built frames and checks the exact bytes it answers.
 * The engine only accepts reads, writes and the save after wake-up, a mode request and a password
 * have put it in programming mode. Each test either walks that path through Login or builds an
 * engine whose options change it. Replies are compared byte for byte against hand::Ack,
 * hand::ReadReply or literal hex with hand-worked checksums. The register state is compared before
 * and after, to show that refused requests change nothing.
 */
#include "SimTesting.h"
#include "sim/RadioEngine.h"

#include <QDate>
#include <gtest/gtest.h>

using hand::Hex;

namespace {

// Fixture holding one default engine; the static overloads let a test drive a second engine with
// the same helpers.
class EngineTest : public ::testing::Test {
protected:
    // The single reply to `frame`, or a marker naming how many came.
    QByteArray Ask(const QByteArray &frame) { return Ask(engine, frame); }
    // Turns zero or several replies into a text marker, so EXPECT_BYTES fails with a readable
    // value instead of the test indexing an empty list. A damaged frame, which gets no reply,
    // shows as "<0 replies>".
    static QByteArray Ask(sim::RadioEngine &radio, const QByteArray &frame)
    {
        const QList<sim::SimReply> replies = radio.Receive(frame);
        if (replies.size() != 1)
            return "<" + QByteArray::number(replies.size()) + " replies>";
        return replies.front().bytes;
    }
    // Sends the three login steps in the order the engine requires. Only the password reply is
    // asserted, because that step reports whether programming mode was reached. A failing
    // ASSERT_EQ here returns from this helper only, so the calling test runs on.
    static void Login(sim::RadioEngine &radio)
    {
        Ask(radio, hand::WakeUp());
        Ask(radio, hand::ProgramMode());
        ASSERT_EQ(Ask(radio, hand::Password()).toHex(), hand::Ack('a', 0x00, 0x08).toHex());
    }
    void Login() { Login(engine); }

    sim::RadioEngine engine;
};

// Every register but `except`, by read letter.
QMap<char, QByteArray> OtherValues(const sim::RadioState &state, char except)
{
    // Walks every char from 'A' to 'z', punctuation between 'Z' and 'a' included, so comparing
    // whole maps catches a write that lands on a neighbouring register.
    QMap<char, QByteArray> values;
    for (char c = 'A'; c <= 'z'; ++c)
        if (c != except)
            values[c] = state.Value(c);
    return values;
}

} // namespace

TEST_F(EngineTest, LoginAnswersWithTheWorkedAcknowledgements)
{
    // "A" 'w' 00 01 / "A" 'c' 00 02 / "A" 'a' 00 08, checksums by hand.
    EXPECT_BYTES(Ask(hand::WakeUp()), Hex("0241770001" "4703"));
    // Each checksum is 0x100 minus the low byte of the sum of the bytes between the leading 0x02
    // and the checksum. Here 0x41 + 0x63 + 0x00 + 0x02 = 0xA6, giving 0x5A; the wake-up above sums
    // to 0xB9, giving 0x47.
    EXPECT_BYTES(Ask(hand::ProgramMode()), Hex("0241630002" "5A03"));
    EXPECT_BYTES(Ask(hand::Password()), Hex("0241610008" "5603"));
    // Reaching Programming is what lets the register read below be answered instead of refused.
    EXPECT_EQ(engine.CurrentPhase(), sim::RadioEngine::Phase::Programming);
    // A byte register read, written out by hand: power 0x00.
    EXPECT_BYTES(Ask(hand::ReadRequest('d')), Hex("0252017A00046400010" "0CA03"));
}

// A refused password sends the engine back so that it needs a fresh mode request; reads stay
// refused in between.
TEST_F(EngineTest, WrongPasswordIsRefusedAndNeedsANewModeRequest)
{
    Ask(hand::WakeUp());
    Ask(hand::ProgramMode());
    EXPECT_BYTES(Ask(hand::Password("73150463")), hand::Ack('r', 0x00, 0x08));
    // Read refusals carry 'R' and 0x01 after 'e', here and for the unknown letters tested further
    // down.
    EXPECT_BYTES(Ask(hand::ReadRequest('d')), hand::Ack('e', 'R', 0x01));
    // The right digits alone are not enough now; after a new request they are.
    EXPECT_BYTES(Ask(hand::Password()), hand::Ack('r', 0x00, 0x08));
    EXPECT_BYTES(Ask(hand::ProgramMode()), hand::Ack('c', 0x00, 0x02));
    EXPECT_BYTES(Ask(hand::Password()), hand::Ack('a', 0x00, 0x08));
}

// Each step sent before its turn is refused with an 'e' ack. The refused write and save must leave
// both the state and the save count untouched.
TEST_F(EngineTest, StepsOutOfOrderAreRefused)
{
    EXPECT_BYTES(Ask(hand::ProgramMode()), hand::Ack('e', 'M', 'a')); // still asleep
    EXPECT_BYTES(Ask(hand::ReadRequest('k')), hand::Ack('e', 'R', 0x01));
    const sim::RadioState before = engine.State();
    // Write refusals echo 0x01 and the write code, so the sender can tell which write failed.
    EXPECT_BYTES(Ask(hand::WriteRequest('d', Hex("02"))), hand::Ack('e', 0x01, 'd'));
    EXPECT_BYTES(Ask(hand::Save()), hand::Ack('e', 0x01, 'z'));
    EXPECT_EQ(engine.State(), before);
    EXPECT_EQ(engine.SaveCount(), 0);

    Ask(hand::WakeUp());
    // The wake-up is taken, but the password is still refused because the mode request was
    // skipped.
    EXPECT_BYTES(Ask(hand::Password()), hand::Ack('r', 0x00, 0x08)); // no mode request yet
}

// Programming mode is not kept across a second wake-up: reads are refused again until a new login.
TEST_F(EngineTest, ANewWakeUpEndsProgrammingMode)
{
    Login();
    Ask(hand::WakeUp());
    EXPECT_BYTES(Ask(hand::ReadRequest('d')), hand::Ack('e', 'R', 0x01));
}

// The accepted password and whether a login is needed both come from EngineOptions.
TEST_F(EngineTest, PasswordAndLoginAreOptions)
{
    sim::EngineOptions options;
    options.password = "12345678";
    sim::RadioEngine other(sim::RadioState::Defaults(), options);
    Ask(other, hand::WakeUp());
    Ask(other, hand::ProgramMode());
    EXPECT_BYTES(Ask(other, hand::Password()), hand::Ack('r', 0x00, 0x08));
    // The refused attempt above means this second mode request is needed before the right password
    // is taken.
    Ask(other, hand::ProgramMode());
    EXPECT_BYTES(Ask(other, hand::Password("12345678")), hand::Ack('a', 0x00, 0x08));

    options.requireProgrammingMode = false;
    sim::RadioEngine open(sim::RadioState::Defaults(), options);
    // With requireProgrammingMode off, a fresh engine answers a read with no wake-up at all.
    EXPECT_BYTES(Ask(open, hand::ReadRequest('d')), hand::ReadReply('d', Hex("00")));
}

// Loads every register through the text form, then reads each back by its letter, checking how
// each kind of value is encoded on the wire.
TEST_F(EngineTest, EveryReadLetterAnswersItsRegister)
{
    sim::RadioState state = sim::RadioState::Defaults();
    QString error;
    ASSERT_TRUE(state.ApplyText(QStringLiteral("power=2\nlink_rate=3\nuart_rate=1\nchannel=5\nprotocol=9\n"
                                               "work_mode=4\nmodel=Model K\nfirmware=FW L\nhardware=HW M\n"
                                               "serial=SN N\nmax_freq=470.5\nmin_freq=410.5\n"
                                               "program_date=2023-01-02\nprotocols=258\nwarn_voltage=11.5\n"
                                               "tx_disable_voltage= 9.5\nserver_type=1\nserver_port=2101\n"
                                               "server_address=host.example\nmount_point=MOUNT\nntrip_user=user\n"
                                               "ntrip_password=pw\napn=apn.example\nagent=agent\n"
                                               "call_sign=CALL123\ncall_sign_interval=12\nfec=0\n"
                                               "ch=450125000 455125000 1\n"),
                                &error))
        << qPrintable(error);
    // The state is installed before Login, so every read below runs in programming mode against
    // these values.
    engine.SetState(state);
    Login();

    // Read letters and value encodings as the register map has them.
    const struct {
        char letter;
        QByteArray value;
    } cases[] = {
        {'d', Hex("02")},
        {'e', Hex("03")},
        {'f', Hex("01")},
        {'g', Hex("05")},
        {'h', Hex("09")},
        {'i', Hex("04")},
        {'k', "Model K"},
        {'l', "FW L"},
        {'m', "HW M"},
        {'n', "SN N"},
        {'o', "470.5"},
        {'p', "410.5"},
        {'r', Hex("1AD45CC8" "1B20A808" "01")},
        {'s', "2023-01-02"},
        {'v', Hex("0102")},
        {'w', "11.5"},
        {'x', " 9.5"},
        {'y', Hex("01")},
        {'z', "2101"},
        {'A', "host.example"},
        {'B', "MOUNT"},
        {'C', "user"},
        {'D', "pw"},
        {'E', "apn.example"},
        {'F', "agent"},
        {'G', "CALL123"},
        {'H', Hex("0C")},
        {'I', Hex("00")},
    };
    // Numbers go out as big-endian raw bytes: protocols=258 reads as 01 02, interval 12 as 0C.
    // Text goes out exactly as written, leading blank of " 9.5" included. The ch line becomes one
    // 9-byte record: 450125000 as 1AD45CC8, 455125000 as 1B20A808, bandwidth 01.
    for (const auto &c : cases)
        EXPECT_BYTES(Ask(hand::ReadRequest(c.letter)), hand::ReadReply(c.letter, c.value)) << c.letter;
    // Letters the map does not know: refused.
    for (char letter : {'a', 'j', 'q', 'u', 'J', 'Z'})
        EXPECT_BYTES(Ask(hand::ReadRequest(letter)), hand::Ack('e', 'R', 0x01)) << letter;
}

// Writes each register by its write code and reads it back by its read letter. From 'q' on the two
// are offset, so write code 'A' must change the port read as 'z' and leave alone the register read
// as 'A'.
TEST_F(EngineTest, WriteByCodeThenReadByLetter)
{
    // The write code and the read letter of each register, straight from the
    // register map; they differ from "q" on.
    const struct {
        char write;
        char read;
        QByteArray value;
    } cases[] = {
        {'d', 'd', Hex("01")},
        {'e', 'e', Hex("04")},
        {'f', 'f', Hex("02")},
        {'g', 'g', Hex("2C")},
        {'h', 'h', Hex("0A")},
        {'i', 'i', Hex("03")},
        {'q', 'r', hand::Channel(450125000, 455125000, 1) + hand::Channel(0, 0, 0)},
        {'v', 'w', "11.8"},
        {'w', 'x', " 9.5"},
        {'y', 'y', Hex("00")},
        {'A', 'z', "50001"},
        {'B', 'A', "caster.example.org"},
        {'C', 'B', "VRS_RTCM32"},
        {'D', 'C', "field-crew-7"},
        {'E', 'D', "pa55word"},
        {'F', 'E', "m2m.carrier"},
        {'G', 'F', "Agent/2.0"},
        {'H', 'G', "KD2ABC-16-chars."},
        {'I', 'H', Hex("0A")},
        {'J', 'I', Hex("00")},
    };
    // A fresh radio per case, so an earlier write cannot change the defaults that the next case
    // compares against.
    for (const auto &c : cases) {
        sim::RadioEngine radio;
        Login(radio);
        const sim::RadioState before = radio.State();
        // Guards the test itself: if the new value equalled the default, a write that did nothing
        // would still pass.
        ASSERT_NE(before.Value(c.read), c.value) << c.read << ": pick a value that differs from the default";
        EXPECT_BYTES(Ask(radio, hand::WriteRequest(c.write, c.value)), hand::Ack('a', 0x01, c.write)) << c.write;
        EXPECT_BYTES(Ask(radio, hand::ReadRequest(c.read)), hand::ReadReply(c.read, c.value)) << c.read;
        // Nothing else changed, above all not the register that reads with
        // the same letter as this write code.
        EXPECT_EQ(OtherValues(radio.State(), c.read), OtherValues(before, c.read)) << c.write;
    }
}

TEST_F(EngineTest, WorkedWriteIsAcknowledged)
{
    Login();
    // Write code "d", value 0x01, as on the wire.
    EXPECT_BYTES(Ask(Hex("025700050164000101" "3D03")), Hex("0241610164" "F903"));
    EXPECT_EQ(engine.State().Value('d'), Hex("01"));
}

// A zero-length text write is accepted: the server address, written as 'B' and read as 'A', reads
// back empty rather than keeping its old value.
TEST_F(EngineTest, EmptyTextIsStoredEmpty)
{
    Login();
    EXPECT_BYTES(Ask(hand::WriteRequest('B', {})), hand::Ack('a', 0x01, 'B'));
    EXPECT_BYTES(Ask(hand::ReadRequest('A')), hand::ReadReply('A', {}));
}

// Every case gets the write-refusal ack for its code. The state is compared once after all of
// them, so no refusal may leave a partial change behind.
TEST_F(EngineTest, WritesThatDoNotFitAreRefusedAndChangeNothing)
{
    Login();
    const struct {
        const char *why;
        QByteArray frame;
        char code;
    } cases[] = {
        {"byte register, two bytes", hand::WriteRequest('d', Hex("0102")), 'd'},
        {"byte register, no value", hand::WriteRequest('g', {}), 'g'},
        {"call sign of 17", hand::WriteRequest('H', QByteArray(17, 'K')), 'H'},
        {"port of 6", hand::WriteRequest('A', "123456"), 'A'},
        {"address of 51", hand::WriteRequest('B', QByteArray(51, 'a')), 'B'},
        {"part of a channel record", hand::WriteRequest('q', QByteArray(10, '\x01')), 'q'},
        {"201 channels", hand::WriteRequest('q', QByteArray(qsizetype(201) * 9, '\x01')), 'q'},
        {"save with a value", hand::WriteRequest('z', Hex("01")), 'z'},
        {"model name", hand::WriteRequest('k', "X"), 'k'},
        {"read letter of the table", hand::WriteRequest('r', hand::Channel(1, 1, 1)), 'r'},
        {"read letter of tx disable", hand::WriteRequest('x', "10.0"), 'x'},
        {"unknown code", hand::WriteRequest('K', Hex("01")), 'K'},
        {"length that disagrees with the count",
         hand::Framed(Hex("570006" "01" "64" "0001" "0101")), 'd'},
    };
    const sim::RadioState before = engine.State();
    // The limits probed are one past what fits: 17 call-sign characters, a 6-digit port, a 51-byte
    // address, channel data not a multiple of 9, and 201 records. In the hand-built last frame,
    // count 0x0006 matches its six bytes but the value length 0x0001 disagrees with the two value
    // bytes that follow.
    for (const auto &c : cases)
        EXPECT_BYTES(Ask(c.frame), hand::Ack('e', 0x01, c.code)) << c.why;
    EXPECT_EQ(engine.State(), before);
}

// The upper edges of the limits refused above: 16 call-sign characters, a 50-byte address and a
// five-digit port all fit.
TEST_F(EngineTest, LongestValuesThatFitAreTaken)
{
    Login();
    EXPECT_BYTES(Ask(hand::WriteRequest('H', "ABCDEFGHIJKLMNOP")), hand::Ack('a', 0x01, 'H'));
    EXPECT_BYTES(Ask(hand::WriteRequest('B', QByteArray(50, 'a'))), hand::Ack('a', 0x01, 'B'));
    EXPECT_BYTES(Ask(hand::WriteRequest('A', "65535")), hand::Ack('a', 0x01, 'A'));
}

TEST_F(EngineTest, ChannelTableRoundTripOfAllTwoHundred)
{
    Login();
    QByteArray table;
    // The frequencies step up and down with i, so all 200 records differ, and the bandwidth byte
    // cycles through 0, 1 and 2.
    for (int i = 0; i < 200; ++i)
        table += hand::Channel(410000000u + quint32(i) * 12500u, 470000000u - quint32(i) * 25000u, quint8(i % 3));
    const QByteArray request = hand::WriteRequest('q', table);
    // 0x070C = 1804 is the 1800 table bytes plus the four bytes that precede the value, as in the
    // worked write frame above.
    ASSERT_EQ(request.mid(2, 2), Hex("070C")); // count 1804
    ASSERT_EQ(request.mid(6, 2), Hex("0708")); // length 1800
    EXPECT_BYTES(Ask(request), hand::Ack('a', 0x01, 'q'));

    const QByteArray reply = Ask(hand::ReadRequest('r'));
    // A read reply adds 11 bytes of framing to its value, so 200 records of 9 bytes make 1811.
    EXPECT_EQ(reply.size(), 1800 + 11);
    EXPECT_BYTES(reply, hand::ReadReply('r', table));
    EXPECT_EQ(engine.State().ChannelCount(), 200);

    // The no-value form empties the table.
    EXPECT_BYTES(Ask(hand::WriteRequest('q', {})), hand::Ack('a', 0x01, 'q'));
    // The empty write is accepted, unlike a partial record, and leaves the table with no records.
    EXPECT_BYTES(Ask(hand::ReadRequest('r')), hand::ReadReply('r', {}));
}

// The save uses write code 'z', which is also the read letter of the server port. The test checks
// that the port survives and that the save stamps today's ISO date into register 's'.
TEST_F(EngineTest, SaveIsWriteCodeZAndLeavesTheServerPortAlone)
{
    Login();
    const QByteArray port = engine.State().Value('z');
    // "A" 'a' 01 'z': 0x41 + 0x61 + 0x01 + 0x7A = 0x11D, checksum 0xE3.
    EXPECT_BYTES(Ask(hand::Save()), Hex("024161017A" "E303"));
    EXPECT_EQ(engine.SaveCount(), 1);
    EXPECT_EQ(engine.State().Value('z'), port);
    EXPECT_EQ(engine.State().Value('s'), QDate::currentDate().toString(Qt::ISODate).toLatin1());
}

// A well-framed unknown command is refused by echoing its two bytes. A frame with a bad checksum
// gets no reply at all, and the engine still answers the next good request.
TEST_F(EngineTest, UnknownCommandsAreRefusedAndDamagedFramesIgnored)
{
    Login();
    EXPECT_BYTES(Ask(hand::Framed("XY")), hand::Ack('e', 'X', 'Y'));
    QByteArray damaged = hand::ReadRequest('d');
    // Bumping one byte breaks the checksum without changing the frame's length.
    damaged[4] = char(damaged.at(4) + 1);
    EXPECT_TRUE(engine.Receive(damaged).isEmpty());
    EXPECT_BYTES(Ask(hand::ReadRequest('d')), hand::ReadReply('d', Hex("00")));
}

// Feeds leading junk, three good frames and one damaged frame one byte at a time. The engine has
// to buffer partial frames across calls and reply only to the good ones. It must still log all
// four frames, each with a flag saying whether it passed its check.
TEST_F(EngineTest, RecordsEveryFrameAsReceived)
{
    QByteArray damaged = hand::ReadRequest('e');
    // XOR with 0x40 flips one bit, so the frame keeps its shape but its checksum no longer
    // matches.
    damaged[4] = char(damaged.at(4) ^ 0x40);
    const QByteArray stream = Hex("FFFE") + hand::WakeUp() + damaged + hand::ProgramMode() + hand::Password();

    // Byte by byte, as a slow line delivers it.
    int replies = 0;
    for (char c : stream)
        replies += int(engine.Receive(QByteArray(1, c)).size());
    // Three replies, for wake-up, mode and password; the damaged read gets none.
    EXPECT_EQ(replies, 3);

    const QList<sim::ReceivedFrame> frames = engine.Frames();
    // The leading FF FE bytes are not logged; only the four framed messages are.
    ASSERT_EQ(frames.size(), 4);
    const QByteArray expected[] = {hand::WakeUp(), damaged, hand::ProgramMode(), hand::Password()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_BYTES(frames[i].raw, expected[i]) << i;
        EXPECT_EQ(frames[i].sound, i != 1) << i;
    }
    engine.ClearFrames();
    EXPECT_TRUE(engine.Frames().isEmpty());
}

// One chunk holding four frames yields four replies in arrival order, so the read at the end
// already runs in programming mode.
TEST_F(EngineTest, SeveralFramesInOneChunkGetTheirRepliesInOrder)
{
    const QList<sim::SimReply> replies =
        engine.Receive(hand::WakeUp() + hand::ProgramMode() + hand::Password() + hand::ReadRequest('g'));
    ASSERT_EQ(replies.size(), 4);
    EXPECT_BYTES(replies[0].bytes, hand::Ack('w', 0x00, 0x01));
    EXPECT_BYTES(replies[1].bytes, hand::Ack('c', 0x00, 0x02));
    EXPECT_BYTES(replies[2].bytes, hand::Ack('a', 0x00, 0x08));
    EXPECT_BYTES(replies[3].bytes, hand::ReadReply('g', Hex("00")));
}
