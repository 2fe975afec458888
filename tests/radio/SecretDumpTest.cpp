#include "radio/HexText.h"
#include "radio/SecretDump.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
QByteArray Counting(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(static_cast<char>(0x30 + i));
    return bytes;
}
} // namespace

TEST(HexDumpMasked, HidesExactlyTheSecretBytes)
{
    struct Case {
        int size;
        qsizetype from;
        qsizetype count;
    } cases[] = {
        {15, 5, 9},   // the password frame
        {20, 6, 6},   // across the gap after the eighth byte
        {40, 14, 6},  // across a line break
        {3, 0, 3},    // everything
        {10, 8, 50},  // past the end
        {10, -2, 4},  // before the start
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, " << c.from << "+" << c.count);
        const QByteArray bytes = Counting(c.size);
        QByteArray masked = bytes;
        for (qsizetype k = std::max<qsizetype>(c.from, 0); k < std::min<qsizetype>(c.from + c.count, c.size); ++k)
            masked[k] = '\x7F';
        // Byte 7F renders as "7F" and "·"; the masked dump must show "**" and
        // "*" there and be the plain dump everywhere else.
        const QString expected = HexDump(masked).replace(QStringLiteral("7F"), QStringLiteral("**"))
                                     .replace(QChar(0x00B7), QLatin1Char('*'));
        EXPECT_EQ(HexDumpMasked(bytes, c.from, c.count), expected);
    }
}

TEST(HexDumpMasked, NothingToHideIsThePlainDump)
{
    const QByteArray bytes = Counting(20);
    EXPECT_EQ(HexDumpMasked(bytes, 0, 0), HexDump(bytes));
    EXPECT_EQ(HexDumpMasked(bytes, 20, 5), HexDump(bytes));
    EXPECT_EQ(HexDumpMasked(QByteArray(), 0, 5), QString());
}

TEST(ReceivedDump, HidesTheReplyValueAfterItsStx)
{
    const QByteArray reply = QByteArray::fromHex("0D0A 02527A01 0007 44 0003 616263 C0 03");
    LogSecrets secrets;
    EXPECT_EQ(ReceivedDump(reply, secrets), HexDump(reply));
    secrets.replyFrom = 9;
    EXPECT_EQ(ReceivedDump(reply, secrets), HexDumpMasked(reply, 2 + 9, reply.size()));
    EXPECT_FALSE(ReceivedDump(reply, secrets).contains(QStringLiteral("abc")));
    // Without STX there is nothing to place the value by.
    EXPECT_EQ(ReceivedDump(QByteArray("abc"), secrets), HexDump(QByteArray("abc")));
}
