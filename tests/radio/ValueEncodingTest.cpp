/*
 * Checks how the radio layer reads values out of read replies and encodes values for writes.
 * Replies are built with ReadReply and Bytes from the test helpers, then handed to the parsing
 * functions at the byte offsets the frame layout fixes: value length L at bytes 7 and 8, value
 * from byte 9. Most tests are case tables whose name is streamed into the failure message. The
 * voltage formatting test runs once for each parameter the separator instantiation supplies.
 */
#include "ReplyBytes.h"
#include "SeparatorParam.h"
#include "radio/ValueEncoding.h"

#include <gtest/gtest.h>

TEST(IsReadReplyFor, TestsLengthHeaderAndLetter)
{
    // A read reply with a one-byte value is 12 bytes long. The cases below put the lower bound at
    // 11, the size of a reply whose L is 0 and which has no value byte, and reject anything
    // shorter.
    const QByteArray good = ReadReply('e', Bytes("02"));
    struct Case {
        const char *name;
        QByteArray reply;
        bool accepted;
    } cases[] = {
        {"a whole reply", good, true},
        {"a reply of 10 bytes", Bytes("02 52 01 7A 00 02 65 00 1E 03"), false},
        {"11 bytes are enough", Bytes("02 52 01 7A 00 03 65 00 00 1E 03"), true},
        {"another letter", ReadReply('f', Bytes("02")), false},
        {"byte 2 not 01", ReadReply('e', Bytes("02")).replace(2, 1, "\x02"), false},
        {"byte 3 not z", ReadReply('e', Bytes("02")).replace(3, 1, "y"), false},
        {"an acknowledgement", Ack('a') + Bytes("00 00 00 00"), false},
        {"nothing", QByteArray(), false},
    };
    // Each case is tried against letter 'e', so the "another letter" case is rejected on byte 6
    // alone.
    for (const Case &c : cases)
        EXPECT_EQ(IsReadReplyFor(c.reply, 'e'), c.accepted) << c.name;
}

TEST(ReplyValues, ByteWordAndText)
{
    EXPECT_EQ(ReplyByte(ReadReply('d', Bytes("FE"))), 0xFE);
    // Words are big-endian: 0x01 * 256 + 0x02 = 258, and FF FF reads as 65535 rather than a
    // negative number.
    EXPECT_EQ(ReplyWord(ReadReply('v', Bytes("01 02"))), 258);
    EXPECT_EQ(ReplyWord(ReadReply('v', Bytes("FF FF"))), 65535);

    // Text begins at byte 9 and is L bytes long, where L is bytes 7 and 8. The third argument of
    // ReadReply sets the L the reply announces, independent of the value that is actually sent.
    struct Case {
        const char *name;
        QByteArray reply;
        QByteArray text;
    } cases[] = {
        {"L bytes from byte 9", ReadReply('k', "TR-35U"), "TR-35U"},
        {"L = 0", ReadReply('k', ""), ""},
        {"L shorter than the value", ReadReply('k', "TR-35U", 2), "TR"},
        // Fewer than L bytes arrived: all from byte 9 on, checksum and ETX
        // included, and not one byte more.
        {"L longer than what arrived", ReadReply('k', "abc", 200),
         QByteArray("abc") + ReadReply('k', "abc", 200).right(2)},
        {"a reply that ends at byte 9", Bytes("02 52 01 7A 00 30 6B 00 30"), ""},
    };
    // Comparing hex dumps shows the differing bytes in a failure message instead of raw control
    // characters.
    for (const Case &c : cases)
        EXPECT_EQ(ReplyTextBytes(c.reply).toHex(' '), c.text.toHex(' ')) << c.name;
}

TEST(TextValue, CutsToTheRegisterAndUsesSingleBytes)
{
    // The second argument is the register size, and longer text is cut to it. The case with size 0
    // keeps all five characters.
    EXPECT_EQ(TextValue(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 16), QByteArray("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(TextValue(QStringLiteral("12345"), 5), QByteArray("12345"));
    EXPECT_EQ(TextValue(QStringLiteral("123456"), 5), QByteArray("12345"));
    EXPECT_EQ(TextValue(QString(), 10), QByteArray());
    EXPECT_EQ(TextValue(QStringLiteral("100.0"), 0), QByteArray("100.0"));
    // One byte a character; what the code page cannot hold becomes "?".
    EXPECT_EQ(TextValue(QStringLiteral("Caf\u00e9 \u20ac"), 0), QByteArray("Caf\xe9 ?"));
    EXPECT_EQ(AnsiToText(QByteArray("\xe9\x01", 2)), QStringLiteral("\u00e9\u0001"));
}

TEST(ByteValue, KeepsTheLowEightBits)
{
    // 300 is 0x12C, so only 0x2C is kept. -1 keeps its low byte, 0xFF.
    EXPECT_EQ(ByteValue(300), Bytes("2C"));
    EXPECT_EQ(ByteValue(255), Bytes("FF"));
    EXPECT_EQ(ByteValue(-1), Bytes("FF"));
    EXPECT_EQ(ByteValue(0), Bytes("00"));
}

// The fixture parameter is the decimal separator, so every expectation below must hold whichever
// separator is set.
class VoltageTextTest : public SeparatorTest {};

TEST_P(VoltageTextTest, OneDecimalWithAPointFilledToFourCharacters)
{
    // Values are rounded to one decimal and padded with leading spaces to four characters: 9.46
    // gives " 9.5" and 12.25 gives "12.3". Longer results such as "1234.5" are kept whole, not
    // cut.
    struct Case {
        double volts;
        const char *text;
    } cases[] = {
        {11.5, "11.5"}, {9.46, " 9.5"}, {100, "100.0"}, {10, "10.0"}, {0, " 0.0"}, {12.25, "12.3"}, {1234.5, "1234.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VoltageText(c.volts), QLatin1String(c.text)) << c.volts;
}
INSTANTIATE_SEPARATOR_TESTS(VoltageTextTest);
