/*
 * Checks the single-record codec, the bandwidth texts and ChannelTableOf, which reads a table
 * reply's payload count and works out how many channels were announced, how many are kept and how
 * many body bytes really arrived.
 */
#include "ReplyBytes.h"
#include "radio/ChannelWire.h"

#include <gtest/gtest.h>

TEST(ChannelRecord, BytesBothWays)
{
    const QByteArray bytes = Bytes("1A D4 5C C8 1B 20 A8 08 01");
    // The offset skips the leading FF, so decoding starts at the record's first byte.
    const ChannelRecord record = ChannelRecordAt(Bytes("FF") + bytes, 1);
    EXPECT_EQ(record.txHz, 450125000u);
    EXPECT_EQ(record.rxHz, 455125000u);
    EXPECT_EQ(record.bandwidth, 1);
    EXPECT_EQ(ChannelRecordBytes(record), bytes);

    // Only the low 32 bits travel; a zero frequency is four zero bytes.
    EXPECT_EQ(ChannelRecordBytes(ChannelRecord{0x1'1AD4'5CC8ull, 0, 2}), Bytes("1A D4 5C C8 00 00 00 00 02"));
    // The widest wire value reads back whole.
    EXPECT_EQ(ChannelRecordAt(Bytes("FF FF FF FF 00 00 00 01 00"), 0).txHz, 0xFFFFFFFFull);
}

TEST(ChannelRecord, BandwidthLogTexts)
{
    EXPECT_EQ(BandwidthLogText(0), QStringLiteral("25   KHz"));
    EXPECT_EQ(BandwidthLogText(1), QStringLiteral("12.5 KHz"));
    EXPECT_EQ(BandwidthLogText(2), QStringLiteral("? KHz"));
    EXPECT_EQ(BandwidthLogText(255), QStringLiteral("? KHz"));
}

// announced is payloadCount / 9, count caps it at 200, and present counts only body bytes that
// arrived. Truncated holds when present falls short of count × 9, as with 26 < 54. Cutting a reply
// to 20 bytes leaves 11 of the body, so the bytes before the body are not counted.
TEST(ChannelTableOf, CountsFromThePayloadCountAndWhatArrived)
{
    struct Case {
        const char *name;
        QByteArray reply;
        int payloadCount, announced, count;
        qsizetype present;
        bool truncated;
    } cases[] = {
        {"empty table", ReadReply('r', ""), 0, 0, 0, 0, false},
        {"44 bytes: 4 channels, 8 left over", ReadReply('r', QByteArray(44, '\x01')), 44, 4, 4, 44, false},
        {"201 records cut to 200", ReadReply('r', QByteArray(1809, '\x01')), 1809, 201, 200, 1809, false},
        // The radio announces 6 channels but only 26 bytes follow.
        {"cut short in transit", ReadReply('r', QByteArray(26, '\x01'), 54), 54, 6, 6, 26, true},
        // The checksum and ETX are never channel bytes, nor anything after them.
        {"announced one record more than the body holds",
         ReadReply('r', QByteArray(18, '\x01'), 27) + QByteArray(20, '\x01'), 27, 3, 3, 18, true},
        {"a body count beyond what arrived", ReadReply('r', QByteArray(18, '\x01'), 27).left(20), 27, 3, 3, 11, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ChannelTableReply t = ChannelTableOf(c.reply);
        EXPECT_EQ(t.payloadCount, c.payloadCount);
        EXPECT_EQ(t.announced, c.announced);
        EXPECT_EQ(t.count, c.count);
        EXPECT_EQ(t.present, c.present);
        EXPECT_EQ(t.Truncated(), c.truncated);
    }
}
