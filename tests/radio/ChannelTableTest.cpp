/*
 * Checks how the radio's channel table is read and written through a scripted serial port.
 * ReadChannelTable turns a reply's payload into up to 200 nine-byte records, zeroes the rest of
 * the caller's table and reports the count. WriteChannelTable packs the first C records into one
 * frame. Each test queues the radio's reply before the call, then compares the bytes written and
 * the logged operation lines. Tables start filled and counts start at -7, so both a cleared table
 * and an untouched count show in the results.
 */
#include "RadioHarness.h"
#include "SeparatorParam.h"

#include <gtest/gtest.h>

namespace {

// One record as it travels: four bytes of transmit frequency, four of receive frequency, then one
// bandwidth byte; these nine decode to 450,125,000 Hz, 455,125,000 Hz and bandwidth 1.
const QByteArray kRecord450 = Bytes("1A D4 5C C8 1B 20 A8 08 01");

// Every entry is set to nonzero values, so AllZero can prove that a read cleared what it did not
// fill.
ChannelRecords Filled()
{
    ChannelRecords freqs;
    freqs.fill(ChannelRecord{1, 2, 3});
    return freqs;
}

// True when every entry from index from up to kChannelCount has zero frequencies and zero
// bandwidth.
bool AllZero(const ChannelRecords &freqs, int from = 0)
{
    for (int i = from; i < kChannelCount; ++i) {
        if (freqs[i].txHz != 0 || freqs[i].rxHz != 0 || freqs[i].bandwidth != 0)
            return false;
    }
    return true;
}

// Repeats the kRecord450 frequencies count times, with bandwidth alternating 0, 1, 0, ... by
// index; Records(4) is 36 bytes.
QByteArray Records(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += Bytes("1A D4 5C C8 1B 20 A8 08") + char(i % 2);
    return bytes;
}

// Runs once for each parameter that INSTANTIATE_SEPARATOR_TESTS supplies, so expected texts with
// grouped digits go through L.
class ChannelReadTest : public SeparatorTest {
protected:
    void SetUp() override
    {
        SeparatorTest::SetUp();
        h.Open(115200);
    }
    bool Read(const QByteArray &reply)
    {
        h.port->QueueReply(reply);
        return h.radio->ReadChannelTable(freqs, C);
    }
    RadioHarness h;
    ChannelRecords freqs = Filled();
    // -7 is no count a read can give, so a test can tell whether the call wrote it.
    int C = -7;
};

} // namespace

TEST_P(ChannelReadTest, RecordsAreDecodedAndLogged)
{
    // Three records: a normal one, an all-zero one with bandwidth 2, and one with equal
    // frequencies and bandwidth 0; the count becomes 3 and entries 3 onward are cleared.
    const QByteArray table = kRecord450 + Bytes("00 00 00 00 00 00 00 00 02") + Bytes("1B 7A 4D 40 1B 7A 4D 40 00");
    EXPECT_TRUE(Read(ReadReply('r', table)));
    EXPECT_EQ(C, 3);
    EXPECT_EQ(freqs[0].txHz, 450125000u);
    EXPECT_EQ(freqs[0].rxHz, 455125000u);
    EXPECT_EQ(freqs[0].bandwidth, 1);
    EXPECT_EQ(freqs[1].bandwidth, 2); // kept as it came, logged as questionable
    EXPECT_EQ(freqs[2].txHz, 461000000u);
    EXPECT_TRUE(AllZero(freqs, 3));
    EXPECT_EQ(h.Written(), QList<QByteArray>{ReadRequest('r')});
    // The table's own reply budget.
    EXPECT_GE(h.Find(QStringLiteral("Received %1/%2 characters").arg(ReadReply('r', table).size()).arg(L("2,100"))), 0);
    // Each channel line shows the raw four bytes next to the decoded value, and an unknown
    // bandwidth prints as "? KHz".
    EXPECT_EQ(h.OperationLines(),
              (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetChannels //"), QStringLiteral(" ** Frequency Assignments **"),
                           L("  Ch 000  Tx[ 1A D4 5C C8: 450,125,000]  Rx[ 1B 20 A8 08: 455,125,000]  Bw[1: ") + "12.5 KHz]",
                           L("  Ch 001  Tx[ 00 00 00 00: 0]  Rx[ 00 00 00 00: 0]  Bw[2: ? KHz]"),
                           L("  Ch 002  Tx[ 1B 7A 4D 40: 461,000,000]  Rx[ 1B 7A 4D 40: 461,000,000]  Bw[0: 25   KHz]"),
                           QStringLiteral(" Tavo_GetChannels: number of channels 3")}));
    EXPECT_EQ(h.status, QStringList{QStringLiteral(" Tavo_GetChannels ")});
}
INSTANTIATE_SEPARATOR_TESTS(ChannelReadTest);

class ChannelTableTest : public ::testing::Test {
protected:
    void SetUp() override { h.Open(115200); }
    RadioHarness h;
    ChannelRecords freqs = Filled();
    int C = -7;
};

// The channel count is the payload count divided by nine, rounded down and capped at 200. For
// example, 44 bytes give 4 records with 8 bytes left over, and 1809 bytes give 201 records, which
// are logged as too many and cut to 200.
TEST_F(ChannelTableTest, PayloadCountsGiveTheChannelCount)
{
    struct Case {
        const char *name;
        QByteArray value;
        int count;
        bool warned;
    } cases[] = {
        {"P = 0", QByteArray(), 0, false},
        {"P = 44: the last 8 bytes are ignored", Records(4) + Bytes("01 02 03 04 05 06 07 08"), 4, false},
        {"P = 1800", Records(200), 200, false},
        {"P = 1809: 201 records cut to 200", Records(201), 200, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RadioHarness run;
        run.Open(115200);
        run.port->QueueReply(ReadReply('r', c.value));
        ChannelRecords read = Filled();
        int count = -7;
        EXPECT_TRUE(run.radio->ReadChannelTable(read, count));
        EXPECT_EQ(count, c.count);
        EXPECT_TRUE(AllZero(read, c.count));
        if (c.count > 0) {
            EXPECT_EQ(read[c.count - 1].txHz, 450125000u);
            EXPECT_EQ(read[c.count - 1].bandwidth, (c.count - 1) % 2);
        }
        const QStringList lines = run.OperationLines();
        // The header, the assignments line, one line per channel and the closing count line make 3
        // + count lines; the over-200 warning adds one more.
        ASSERT_EQ(lines.size(), 3 + c.count + (c.warned ? 1 : 0));
        EXPECT_EQ(lines.count(QStringLiteral("!!! Returned channel count exceeds 200! 201")), c.warned ? 1 : 0);
        // The warning comes right after the header, which moves the assignments line from index 1
        // to 2.
        EXPECT_EQ(lines[c.warned ? 2 : 1], QStringLiteral(" ** Frequency Assignments **"));
        EXPECT_EQ(lines.last(), QStringLiteral(" Tavo_GetChannels: number of channels %1").arg(c.count));
    }
}

TEST_F(ChannelTableTest, ExtendedLoggingShowsThePayloadCount)
{
    h.radio->SetExtendedLogging(true);
    h.port->QueueReply(ReadReply('r', Records(4) + Bytes("01 02 03 04 05 06 07 08")));
    EXPECT_TRUE(h.radio->ReadChannelTable(freqs, C));
    // With extended logging, a line with the payload count in hex and decimal and the channel
    // count follows the header.
    EXPECT_EQ(h.OperationLines()[1], QStringLiteral("GetChannels: PayloadCnt  00 2C-44  ChnCnt 4"));
}

TEST_F(ChannelTableTest, AFailedReadLeavesNoChannelsAndTheCountAlone)
{
    // Another register's letter: no table at all.
    h.port->QueueReply(ReadReply('s', Records(3)));
    // A reply for another register fails the read; the table is still cleared while C keeps its
    // -7.
    EXPECT_FALSE(h.radio->ReadChannelTable(freqs, C));
    EXPECT_TRUE(AllZero(freqs));
    EXPECT_EQ(C, -7);
    EXPECT_EQ(h.OperationLines(), (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetChannels //"),
                                               QStringLiteral(" !Tavo_GetChannels failed!")}));
}

TEST_F(ChannelTableTest, ATableCutShortFailsTheRead)
{
    // Six channels announced, the reply stops inside the third.
    h.port->QueueReply(ReadReply('r', Records(6).left(26), 54));
    // 54 announced bytes mean 6 channels, but 26 bytes hold only two whole records, so the read
    // fails and keeps nothing, not even the complete records.
    EXPECT_FALSE(h.radio->ReadChannelTable(freqs, C));
    EXPECT_TRUE(AllZero(freqs));
    EXPECT_EQ(C, -7);
    EXPECT_EQ(h.OperationLines(),
              (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetChannels //"),
                           QStringLiteral("!!! Channel table truncated: 6 channels need 54 bytes, only 26 received."),
                           QStringLiteral(" !Tavo_GetChannels failed!")}));
}

TEST_F(ChannelTableTest, ACutAt200ThatStillLacksBytesFails)
{
    // 201 records announced, 150 present: the first 200 are not all there.
    h.port->QueueReply(ReadReply('r', Records(150), 1809));
    // The cap applies before the length check: 200 channels need 1800 bytes and 150 records supply
    // only 1350, so both the warning and the truncation line appear.
    EXPECT_FALSE(h.radio->ReadChannelTable(freqs, C));
    EXPECT_TRUE(AllZero(freqs));
    const QStringList lines = h.OperationLines();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetChannels //"),
                                  QStringLiteral("!!! Returned channel count exceeds 200! 201"),
                                  QStringLiteral("!!! Channel table truncated: 200 channels need 1800 bytes, only "
                                                 "1350 received."),
                                  QStringLiteral(" !Tavo_GetChannels failed!")}));
}

class ChannelWriteTest : public SeparatorTest {
protected:
    void SetUp() override
    {
        SeparatorTest::SetUp();
        h.Open(115200);
    }
    RadioHarness h;
};

TEST_P(ChannelWriteTest, RecordsGoOutInOneWriteWithTheirLines)
{
    // ChannelRecord holds frequencies wider than 32 bits, and only records below the count go out.
    ChannelRecords freqs{};
    freqs[0] = {450125000, 455125000, 1};
    freqs[1] = {0, 461000000, 0}; // sent unchanged, zero included
    freqs[2] = {0xFFFF'FFFFull, 2, 7};
    freqs[3] = {0x1'0000'0001ull, 470000000, 1}; // beyond C: not sent, not checked
    h.port->QueueReply(Ack('a'));
    // A count of 3 sends three records, 27 value bytes, in one frame to the 'q' register.
    EXPECT_TRUE(h.radio->WriteChannelTable(freqs, 3));
    // A zero transmit frequency stays four zero bytes; 0xFFFFFFFF and bandwidth 7 go out as given,
    // although the log marks bandwidth 7 as unknown.
    const QByteArray value = kRecord450 + Bytes("00 00 00 00 1B 7A 4D 40 00") + Bytes("FF FF FF FF 00 00 00 02 07");
    EXPECT_EQ(h.Written(), QList<QByteArray>{WriteFrame('q', value)});
    EXPECT_EQ(h.OperationLines(),
              (QStringList{QStringLiteral("Tavo_SetChannels: Translation::"),
                           L("  Ch 000  Tx[450,125,000]  Rx[455,125,000]  BW[") + "12.5 KHz]  Msg[' 1A D4 5C C8 1B 20 A8 08 01']",
                           L("  Ch 001  Tx[0]  Rx[461,000,000]  BW[25   KHz]  Msg[' 00 00 00 00 1B 7A 4D 40 00']"),
                           L("  Ch 002  Tx[4,294,967,295]  Rx[2]  BW[? KHz]  Msg[' FF FF FF FF 00 00 00 02 07']"),
                           QStringLiteral("\r\n\\\\ Tavo_SetChannels //"), QStringLiteral(" Tavo_SetChannels OK"),
                           QStringLiteral("Sent 3 channels to radio.")}));
    EXPECT_EQ(freqs[2].txHz, 0xFFFF'FFFFull); // the caller's table is left alone
}
INSTANTIATE_SEPARATOR_TESTS(ChannelWriteTest);

TEST(ChannelWrite, NoChannelsIsAWriteWithoutAValue)
{
    RadioHarness h;
    h.Open(115200);
    h.port->QueueReply(Ack('a'));
    ChannelRecords freqs{};
    freqs[0] = {450125000, 455125000, 1};
    EXPECT_TRUE(h.radio->WriteChannelTable(freqs, 0));
    // With a count of zero the frame carries no value bytes, and the log still has its translation
    // header and a "Sent 0" line.
    EXPECT_EQ(h.Written(), QList<QByteArray>{Bytes("02 57 00 02 01 71 35 03")});
    EXPECT_EQ(h.OperationLines(),
              (QStringList{QStringLiteral("Tavo_SetChannels: Translation::"), QStringLiteral("\r\n\\\\ Tavo_SetChannels //"),
                           QStringLiteral(" Tavo_SetChannels OK"), QStringLiteral("Sent 0 channels to radio.")}));
}

TEST(ChannelWrite, AFullTableAndAFailedWrite)
{
    RadioHarness h;
    h.Open(115200);
    ChannelRecords freqs{};
    for (auto &f : freqs)
        f = {450125000, 455125000, 1};
    // No answer: the "Sent" line all the same, and false.
    EXPECT_FALSE(h.radio->WriteChannelTable(freqs, 200));
    ASSERT_EQ(h.port->writes.size(), 1);
    // 200 records are 1800 value bytes, and the frame adds 10 more around them.
    EXPECT_EQ(h.port->writes[0].bytes.size(), 1810);
    // Only the six bytes after the first are compared; the rest are the repeated record.
    EXPECT_EQ(h.port->writes[0].bytes.mid(1, 6), Bytes("57 07 0C 01 71 07"));
    EXPECT_EQ(h.OperationLines().mid(h.OperationLines().size() - 2),
              (QStringList{QStringLiteral(" !Tavo_SetChannels failed"), QStringLiteral("Sent 200 channels to radio.")}));
}

TEST(ChannelWrite, ACountBeyondTheTableNeverReadsPastIt)
{
    RadioHarness h;
    h.Open(115200);
    h.port->QueueReply(Ack('a'));
    ChannelRecords freqs{};
    // A count of 250 is clamped to the 200 entries the table has, so the frame is the same 1810
    // bytes and the log reports 200.
    EXPECT_TRUE(h.radio->WriteChannelTable(freqs, 250));
    ASSERT_EQ(h.port->writes.size(), 1);
    EXPECT_EQ(h.port->writes[0].bytes.size(), 1810);
    EXPECT_EQ(h.OperationLines().last(), QStringLiteral("Sent 200 channels to radio."));
}
