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
    // Register "A" (the server address) is no secret of its own.
    const QByteArray reply = QByteArray::fromHex("0D0A 02527A01 0007 41 0003 616263 C3 03");
    LogSecrets secrets;
    EXPECT_EQ(ReceivedDump(reply, secrets), HexDump(reply));
    secrets.replyFrom = 9;
    EXPECT_EQ(ReceivedDump(reply, secrets), HexDumpMasked(reply, 2 + 9, reply.size()));
    EXPECT_FALSE(ReceivedDump(reply, secrets).contains(QStringLiteral("abc")));
    // Without STX there is nothing to place the value by.
    EXPECT_EQ(ReceivedDump(QByteArray("abc"), secrets), HexDump(QByteArray("abc")));
}

TEST(SecretReplyValues, FindsEveryPasswordReplyByItsContent)
{
    // "R" 01 "z", count 8, letter "D", length 5, "pass1", checksum, ETX.
    const QByteArray password = QByteArray::fromHex("02 52 01 7A 00 08 44 00 05 70 61 73 73 31 5B 03");
    const QByteArray address = QByteArray::fromHex("02 52 01 7A 00 05 41 00 02 61 62 12 03");
    struct Case {
        const char *name;
        QByteArray bytes;
        QList<qsizetype> from, count;
    } cases[] = {
        {"a password reply", password, {9}, {7}},
        {"behind noise and CR LF", QByteArray("\r\n\xFF\x55", 4) + password, {13}, {7}},
        {"another register's reply", address, {}, {}},
        {"two replies, the password second", address + password, {13 + 9}, {7}},
        {"two password replies", password + password, {9, 16 + 9}, {7, 7}},
        // Cut short: masked to the end of what arrived.
        {"cut short", password.left(12), {9}, {3}},
        {"nothing after the letter", password.left(7), {}, {}},
        // A body count too small must not uncover the value.
        {"damaged count", QByteArray(password).replace(5, 1, "\x01"), {9}, {7}},
        // An acknowledgement that happens to hold a "D" at offset 6.
        {"not a read reply", QByteArray::fromHex("02 41 61 00 00 1E 44 00 05 70 61 73 73 31"), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<MaskedBytes> masks = SecretReplyValues(c.bytes);
        ASSERT_EQ(masks.size(), c.from.size());
        for (int i = 0; i < masks.size(); ++i) {
            EXPECT_EQ(masks[i].from, c.from[i]);
            EXPECT_EQ(masks[i].count, c.count[i]);
        }
    }
    EXPECT_FALSE(ReceivedDump(address + password).contains(QStringLiteral("70 61")));
    EXPECT_FALSE(ReceivedDump(address + password).contains(QStringLiteral("pass")));
    EXPECT_TRUE(ReceivedDump(address + password).contains(QStringLiteral("61 62")));
}
