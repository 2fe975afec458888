/*
 * Checks the frame helpers against fixed bytes: the checksum, the framing of a payload, and how
 * MessageComplete judges a receive buffer. The MessageComplete tests also cover the reply copy it
 * makes and the lines it writes to the main window's log.
 */
#include "radio/Frame.h"
#include "util/LogSink.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Blanks between digits are allowed, as QByteArray::fromHex skips characters that are not hex
// digits.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// Collects what MessageComplete writes to the main window's log.
class FormLog {
public:
    // The handler captures this, so the destructor must remove it before the object is gone.
    FormLog() { SetMainFormLog([this](const QString &s) { lines << s; }); }
    ~FormLog() { SetMainFormLog({}); }
    QStringList lines;
};
} // namespace

TEST(CalcChecksum, KnownAnswers)
{
    struct Case {
        const char *bytes;
        quint8 expected;
    } cases[] = {
        {"", 0x00}, {"00", 0x00}, {"01", 0xFF}, {"520164", 0x49}, {"4161", 0x5E}, {"FF01", 0x00}, {"80", 0x80},
    };
    // Each expected value is the byte that brings the sum of all bytes to zero modulo 256:
    // 0x52+0x01+0x64 = 0xB7, and 0xB7+0x49 = 0x100; an empty input gives 0.
    for (const Case &c : cases)
        EXPECT_EQ(CalcChecksum(Hex(c.bytes)), c.expected) << c.bytes;
}

TEST(FrameCommand, WorkedFrames)
{
    struct Case {
        const char *payload;
        const char *frame;
    } cases[] = {
        {"520164", "02520164" "4903"},
        {"4D610001", "024D610001" "5103"},
        {"4D610002", "024D610002" "5003"},
        {"570002017A", "02570002017A" "2C03"},
        {"5700050164000101", "025700050164000101" "3D03"},
        {"", "020003"},
    };
    // A frame is STX 0x02, the payload, its checksum and ETX 0x03; an empty payload still gets its
    // checksum, 0x00.
    for (const Case &c : cases) {
        QByteArray s = Hex(c.payload);
        FrameCommand(s);
        EXPECT_EQ(s.toHex(' ').toUpper(), Hex(c.frame).toHex(' ').toUpper()) << c.payload;
    }
}

TEST(AppendChecksum, PayloadPlusChecksumSumsToZero)
{
    QByteArray s = Hex("50620008" "3733313530343632");
    AppendChecksum(s);
    quint8 sum = 0;
    for (char b : s)
        sum = static_cast<quint8>(sum + static_cast<quint8>(b));
    // The cast wraps the sum at 256, so zero means the checksum cancels the payload; 12 payload
    // bytes plus the checksum make 13.
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(s.size(), 13);
}

TEST(MessageComplete, RecognitionTable)
{
    struct Case {
        const char *name;
        const char *data;
        bool complete;
    } cases[] = {
        {"empty", "", false},
        {"no STX", "41616203", false},
        {"short ack", "0241615E03", true},
        {"short ack, one byte missing", "0241615E", false},
        {"short ack, wrong checksum", "0241615F03", false},
        {"short ack form needs status a", "0241625D03", false},
        {"full ack", "024163" "0000" "5C03", true},
        {"full ack, wrong checksum", "024163" "0000" "5D03", false},
        {"full ack, ETX missing", "024163" "0000" "5C04", false},
        {"full ack truncated", "024163" "0000" "5C", false},
        {"read reply N=0", "02 52 01 7A 00 00 33 03", true},
        {"read reply N=0 without ETX", "02 52 01 7A 00 00 33", false},
        {"read reply N=4", "02 52 01 7A 00 04 64 00 01 01 C9 03", true},
        {"read reply N=4, body short", "02 52 01 7A 00 04 64 00 01 01 C9", false},
        {"read reply, bad checksum", "02 52 01 7A 00 04 64 00 01 01 C8 03", false},
        {"read reply, N larger than received", "02 52 01 7A 01 00 64 00 01 01 C9 03", false},
        {"unknown kind", "02 58 01 7A 00 00 33 03", false},
        {"CR LF then reply", "0D0A 0241615E03", true},
        {"garbage then reply", "FFEE 0241615E03", true},
        {"trailing bytes allowed", "0241615E03 AABB", true},
        {"damaged reply then good one", "0241615F03 0241615E03", false},
        {"lone STX", "02", false},
        {"three bytes", "024161", false},
    };
    // Only the verdict is checked here. A read reply's length is the big-endian pair after 52 01
    // 7A: "00 04" announces the four bytes 64 00 01 01, while "01 00" announces 256 and cannot be
    // complete. Bytes before the first STX are skipped and bytes after ETX are allowed, but a
    // damaged frame at the front fails the buffer even when a good one follows.
    for (const Case &c : cases) {
        QByteArray reply;
        EXPECT_EQ(MessageComplete(Hex(c.data), reply), c.complete) << c.name;
    }
}

TEST(MessageComplete, ReplyCopyDropsOnlyOneLeadingCrLf)
{
    struct Case {
        const char *data;
        const char *reply;
    } cases[] = {
        {"", ""},
        {"4142", "4142"},
        {"0D0A 0241615E03", "0241615E03"},
        {"0D0A0D0A 0241615E03", "0D0A 0241615E03"},
        {"FFEE 0241615E03", "FFEE 0241615E03"},
        {"0A0D 0241615E03", "0A0D 0241615E03"},
    };
    for (const Case &c : cases) {
        // Starting from "stale" shows the output is replaced on every call, even for empty input;
        // only CR LF in that order is removed, and only once.
        QByteArray reply("stale");
        MessageComplete(Hex(c.data), reply);
        EXPECT_EQ(reply.toHex(), Hex(c.reply).toHex()) << c.data;
    }
}

TEST(MessageComplete, LogsShortAcknowledgementAndReadReplyOnly)
{
    FormLog log;
    QByteArray reply;
    EXPECT_TRUE(MessageComplete(Hex("024163" "0000" "5C03"), reply));
    // A full acknowledgement completes without writing a line.
    EXPECT_TRUE(log.lines.isEmpty());

    EXPECT_TRUE(MessageComplete(Hex("0241615E03"), reply));
    ASSERT_EQ(log.lines.size(), 1);
    // Positions count from 1 within the 5 bytes: the checksum 5E is the 4th byte and ETX the 5th.
    EXPECT_EQ(log.lines.last(), QStringLiteral("AMessageComplete: Len 5  ETX@ 5  ChkSum 5E @ 4"));

    EXPECT_TRUE(MessageComplete(Hex("0D0A 02 52 01 7A 00 04 64 00 01 01 C9 03"), reply));
    ASSERT_EQ(log.lines.size(), 2);
    // Len 12 for 14 bytes in: the count is taken after the leading CR LF is dropped; N shows as
    // its two bytes and their value 4.
    EXPECT_EQ(log.lines.last(), QStringLiteral("RMessageComplete: Len 12  N  00 04 4, ETX@ 12, ChkSum C9 @ 11"));

    EXPECT_FALSE(MessageComplete(Hex("02 52 01 7A 00 04 64 00 01 01 C8 03"), reply));
    // A reply rejected for its checksum adds no line.
    EXPECT_EQ(log.lines.size(), 2);
}

TEST(MessageComplete, ReadReplyWithLongBodyCompletesOnlyWhenAllBytesArrived)
{
    QByteArray payload = Hex("52017A");
    // 300 needs both length bytes, and every body byte equals the STX value.
    QByteArray body(300, '\x02');
    payload.append(char(body.size() >> 8)).append(char(body.size() & 0xFF)).append(body);
    QByteArray frame = payload;
    FrameCommand(frame);
    QByteArray reply;
    // Every proper prefix, from empty up to the frame without its ETX, must stay incomplete.
    for (qsizetype n = 0; n < frame.size(); ++n)
        ASSERT_FALSE(MessageComplete(frame.left(n), reply)) << n;
    EXPECT_TRUE(MessageComplete(frame, reply));
    // With no leading CR LF the reply copy is the whole frame.
    EXPECT_EQ(reply, frame);
}
