#include "SimTesting.h"
#include "sim/FrameSplitter.h"
#include "sim/SimWire.h"

#include <gtest/gtest.h>

using hand::Hex;

TEST(SimChecksum, KnownAnswers)
{
    const struct {
        const char *bytes;
        quint8 expected;
    } cases[] = {
        {"", 0x00}, {"00", 0x00}, {"01", 0xFF}, {"520164", 0x49}, {"4161", 0x5E}, {"FF01", 0x00}, {"80", 0x80},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sim::Checksum(Hex(c.bytes)), c.expected) << c.bytes;
}

TEST(SimFrame, WorkedFrames)
{
    const struct {
        const char *payload;
        const char *frame;
    } cases[] = {
        {"520164", "0252016449" "03"},
        {"4D610001", "024D61000151" "03"},
        {"4D610002", "024D61000250" "03"},
        {"570002017A", "02570002017A2C" "03"},
        {"5700050164000101", "0257000501640001013D" "03"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sim::Frame(Hex(c.payload)).toHex(), Hex(c.frame).toHex()) << c.payload;
        EXPECT_TRUE(sim::FrameIsSound(Hex(c.frame))) << c.frame;
        EXPECT_EQ(sim::PayloadOf(Hex(c.frame)).toHex(), QByteArray(c.payload).toLower());
    }
}

TEST(SimFrame, UnsoundFrames)
{
    for (const char *frame : {"0252016448" "03", "0252016449" "02", "0352016449" "03", "0203", ""})
        EXPECT_FALSE(sim::FrameIsSound(Hex(frame))) << frame;
}

TEST(SimReplies, AcknowledgementsAndReadReplyLayout)
{
    EXPECT_EQ(sim::ShortAck().toHex(), Hex("0241615E03").toHex());
    // "A", "c", 00, 02 add up to 0xA6; 0x100 - 0xA6 = 0x5A.
    EXPECT_EQ(sim::FullAck('c', 0x00, 0x02).toHex(), Hex("024163000" "25A03").toHex());
    // Read reply for "d" holding 0x01: N = 4, L = 1.
    EXPECT_EQ(sim::ReadReply('d', 1, Hex("01")).toHex(), Hex("0252017A000464000101C903").toHex());
    // An announced length longer than the bytes: N counts what is there.
    EXPECT_EQ(sim::ReadReply('k', 10, "AB").toHex(), hand::Framed(Hex("52017A0005" "6B000A" "4142")).toHex());
}

TEST(FrameSplitter, CutsCommandsByTheirOwnLengths)
{
    const QByteArray wake = hand::WakeUp();
    const QByteArray password = hand::Password();
    const QByteArray read = hand::ReadRequest('d');
    const QByteArray write = hand::WriteRequest('q', QByteArray(27, '\x03')); // ETX bytes inside the value
    const QByteArray save = hand::Save();
    const QByteArray stream = wake + password + read + write + save;

    sim::FrameSplitter whole;
    EXPECT_EQ(whole.Feed(stream), (QList<QByteArray>{wake, password, read, write, save}));
    EXPECT_FALSE(whole.HasPartial());

    sim::FrameSplitter trickle;
    QList<QByteArray> frames;
    for (char c : stream)
        frames += trickle.Feed(QByteArray(1, c));
    EXPECT_EQ(frames, (QList<QByteArray>{wake, password, read, write, save}));
}

TEST(FrameSplitter, DropsNoiseAndResynchronises)
{
    sim::FrameSplitter splitter;
    const QByteArray read = hand::ReadRequest('e');
    // Noise, then a read request whose ETX is missing, then a good one.
    const QByteArray damaged = Hex("0252016548" "FF");
    EXPECT_EQ(splitter.Feed(Hex("FF0D0A00") + damaged + read), QList<QByteArray>{read});
    EXPECT_FALSE(splitter.HasPartial());
}

TEST(FrameSplitter, UnknownCommandEndsAtTheFirstEtxWithAMatchingChecksum)
{
    sim::FrameSplitter splitter;
    // "X", 0x03, 0x10: the ETX inside does not end the frame, its sum is wrong.
    const QByteArray unknown = hand::Framed(Hex("580310"));
    EXPECT_EQ(splitter.Feed(unknown + hand::WakeUp()), (QList<QByteArray>{unknown, hand::WakeUp()}));
}

TEST(FrameSplitter, ResetForgetsAPartialFrame)
{
    sim::FrameSplitter splitter;
    // A write announcing 0x40 bytes that never come would swallow the wake-up.
    EXPECT_TRUE(splitter.Feed(Hex("02570040")).isEmpty());
    EXPECT_TRUE(splitter.HasPartial());
    splitter.Reset();
    EXPECT_EQ(splitter.Feed(hand::WakeUp()), QList<QByteArray>{hand::WakeUp()});
}
