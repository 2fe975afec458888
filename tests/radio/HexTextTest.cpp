/*
 * Pins the exact text of the hex helpers: bytes as blank-led upper-case pairs, bytes as printable
 * characters, and the multi-line dump that puts both side by side.
 */
#include "radio/HexText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}
// U+00B7, the middle dot shown for a byte with no printable character.
const QString kDot = QString(QChar(0x00B7));
} // namespace

TEST(HexBytes, BlankBeforeEveryUpperCaseByte)
{
    EXPECT_EQ(HexBytes(QByteArray()), QString());
    EXPECT_EQ(HexBytes(Hex("0007")), QStringLiteral(" 00 07"));
    EXPECT_EQ(HexBytes(Hex("ABff")), QStringLiteral(" AB FF"));
}

TEST(PrintableText, ControlAndHighBytesBecomeMiddleDots)
{
    // Printable runs from 0x20 to 0x7E; 0x1F and 0x7F to 0xFF each become a dot.
    EXPECT_EQ(PrintableText(Hex("1F207E7F80FF41")), kDot + QStringLiteral(" ~") + kDot + kDot + kDot + QStringLiteral("A"));
    EXPECT_EQ(PrintableText(QByteArray()), QString());
}

TEST(HexDump, ReadRequestFrameIsOneLine)
{
    const QString expected = QStringLiteral("  0000  02 52 01 64 49 03 ") + QString(32, QLatin1Char(' ')) + kDot
                             + QStringLiteral("R") + kDot + QStringLiteral("dI") + kDot;
    EXPECT_EQ(HexDump(Hex("025201644903")), expected);
    // The text column starts at 58: two blanks, four offset digits, two blanks (8), 16
    // three-character bytes (48), the extra blank after the eighth and one separating blank; six
    // bytes are padded up to it.
    EXPECT_EQ(expected.size(), 58 + 6);
}

TEST(HexDump, SixteenBytesFillOneLineWithExtraBlankAfterTheEighth)
{
    const QByteArray bytes = QByteArray("0123456789ABCDEF");
    const QString expected = QStringLiteral("  0000  30 31 32 33 34 35 36 37  38 39 41 42 43 44 45 46  0123456789ABCDEF");
    EXPECT_EQ(HexDump(bytes), expected);
}

TEST(HexDump, SeventeenBytesMakeTwoLinesJoinedByCrLf)
{
    const QByteArray bytes = QByteArray("0123456789ABCDEFG");
    // Lines are joined by CR LF with none after the last, and a short last line is padded to
    // column 58.
    const QString expected = QStringLiteral("  0000  30 31 32 33 34 35 36 37  38 39 41 42 43 44 45 46  0123456789ABCDEF\r\n")
                             + QStringLiteral("  0010  47 ").leftJustified(58, QLatin1Char(' ')) + QStringLiteral("G");
    EXPECT_EQ(HexDump(bytes), expected);
}

TEST(HexDump, EightBytesGetNoExtraBlankAtTheEnd)
{
    const QString expected = QStringLiteral("  0000  30 31 32 33 34 35 36 37 ").leftJustified(58, QLatin1Char(' '))
                             + QStringLiteral("01234567");
    EXPECT_EQ(HexDump(QByteArray("01234567")), expected);
    EXPECT_EQ(HexDump(QByteArray()), QString());
}

TEST(HexDump, OffsetsCountInHex)
{
    // 40 bytes give lines of 16, 16 and 8 bytes, at offsets 0x10 and 0x20.
    const QStringList lines = HexDump(QByteArray(40, 'x')).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("  0010  ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  0020  ")));
    EXPECT_EQ(lines[2].size(), 58 + 8);
}
