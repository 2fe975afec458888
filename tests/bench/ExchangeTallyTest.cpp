#include "bench/ExchangeTally.h"
#include "bench/TransferBench.h"
#include "radio/HexText.h"
#include "radio/SecretDump.h"

#include <gtest/gtest.h>

namespace {
QByteArray Bytes(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(i * 37 + 2)); // hex digits, blanks and "*" show up in the text column too
    return bytes;
}
} // namespace

// The byte count must hold for every line shape: a part line, the gap after
// the eighth byte, whole lines, many lines.
TEST(ExchangeTallyTest, DumpByteCountMatchesEveryLength)
{
    for (int size : {0, 1, 7, 8, 9, 15, 16, 17, 32, 33, 1811}) {
        EXPECT_EQ(DumpByteCount(HexDump(Bytes(size))), size) << size;
        EXPECT_EQ(DumpByteCount(HexDumpMasked(Bytes(size), 3, 9)), size) << size << " masked";
    }
}

TEST(ExchangeTallyTest, TextThatIsNoDumpCountsAsNone)
{
    EXPECT_EQ(DumpByteCount(QStringLiteral("Tavo_GetFEC: 'ON'")), -1);
    EXPECT_EQ(DumpByteCount(QStringLiteral("  0000  02 5 ")), -1);
}

TEST(ExchangeTallyTest, AddsUpSentReceivedTossedAndAnsweredExchanges)
{
    ExchangeTally tally;
    tally.Take(QStringLiteral("\r\n-----\r\n>Wakeup Interface<"));
    tally.Take(QStringLiteral("Send \r\n") + HexDump(Bytes(6)));
    tally.Take(QStringLiteral("Received 12/14 characters in 0.045/0.523 seconds; OK:\r\n") + HexDump(Bytes(12)));
    tally.Take(QStringLiteral("Tossing input buffer\r\n") + HexDump(Bytes(2)));
    tally.Take(QStringLiteral("Send \r\n") + HexDump(Bytes(1810)));
    // Grouped counts under either separator, and a reply that never came.
    tally.Take(QStringLiteral("Received 1,811/2,100 characters in 2.103/2.913 seconds; OK:\r\n") + HexDump(Bytes(1811)));
    tally.Take(QStringLiteral("Received 1.811/2.100 characters in 2,103/2,913 seconds; FAIL:\r\n") + HexDump(Bytes(1811)));
    tally.Take(QStringLiteral("Received 0/9 characters in 0.512/0.511 seconds; FAIL:\r\n"));
    tally.Take(QStringLiteral(" Tavo_GetFCCID: 'Received 5/5 seconds; OK:'"));

    EXPECT_EQ(tally.SentBytes(), 6 + 1810);
    EXPECT_EQ(tally.ReceivedBytes(), 12 + 2 + 1811 + 1811);
    EXPECT_EQ(tally.Bytes(), 6 + 1810 + 12 + 2 + 1811 + 1811);
    EXPECT_EQ(tally.Transactions(), 2);
    EXPECT_EQ(tally.CompletedReplies(), 2);
    EXPECT_EQ(tally.WakeUps(), 1);

    tally.Reset();
    EXPECT_EQ(tally.Bytes(), 0);
    EXPECT_EQ(tally.CompletedReplies(), 0);
}

TEST(ExchangeTallyTest, FloorAddsWireTimeWakeUpPausesAndLatency)
{
    // 9600 bytes at 9600 baud: 11 s on the cable.
    EXPECT_DOUBLE_EQ(TransferFloor(9600, 9600, 0, 0, 20), 11.0);
    EXPECT_DOUBLE_EQ(TransferFloor(9600, 9600, 2, 10, 20), 11.0 + 0.5 + 0.2);
    EXPECT_DOUBLE_EQ(TransferFloor(0, 115200, 1, 0, 0), 0.25);
}
