/*
 * Checks the helpers that turn arbitrary text and bytes into something fit to print. QuotedExcerpt
 * escapes control characters, C1 controls, the right-to-left override and lone surrogates, keeps
 * printable non-ASCII, and cuts long text to 80 characters plus an ellipsis. ShownBytes keeps
 * valid UTF-8 and writes every other byte as a hex escape; IsValidUtf8 is the strict test behind
 * it.
 */
#include "util/ShownText.h"

#include <gtest/gtest.h>

TEST(QuotedExcerpt, ShowsControlAndBinaryBytesEscapedAndCutsAtTheLimit)
{
    // A ten-million-character line must come back as its first 80 characters followed by U+2026.
    const QString longLine = QString(10 * 1000 * 1000, QLatin1Char('7'));
    // In the tab case, 78 characters plus the four-character escape "\x09" would pass 80. So the
    // whole escape is dropped and the ellipsis follows the 78th character.
    struct Case {
        const char *name;
        QString text;
        QString expected;
    } cases[] = {
        {"plain stays", QStringLiteral("CH1=461.0250"), QStringLiteral("CH1=461.0250")},
        {"terminal escape", QStringLiteral("a\x1b[2Jb"), QStringLiteral("a\\x1B[2Jb")},
        {"NUL, CR, LF, DEL", QString::fromLatin1("\0\r\n\x7f", 4), QStringLiteral("\\x00\\x0D\\x0A\\x7F")},
        {"C1 control from Latin-1 junk", QString::fromLatin1("\x9b"), QStringLiteral("\\x9B")},
        {"right-to-left override", QStringLiteral("a\u202Eb"), QStringLiteral("a\\u{202E}b")},
        {"letters beyond ASCII stay", QStringLiteral("\u00fc\u20ac\U0001F4FB"), QStringLiteral("\u00fc\u20ac\U0001F4FB")},
        {"lone surrogate", QString(QChar(0xD800)), QStringLiteral("\\u{D800}")},
        {"10 MB line", longLine, QString(80, QLatin1Char('7')) + QChar(0x2026)},
        {"exactly 80 is not cut", QString(80, QLatin1Char('x')), QString(80, QLatin1Char('x'))},
        {"an escape is not split by the cut", QString(78, QLatin1Char('x')) + QLatin1Char('\t'),
         QString(78, QLatin1Char('x')) + QChar(0x2026)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuotedExcerpt(c.text), c.expected) << c.name;
}

TEST(ShownBytes, KeepsValidUtf8AndShowsEveryOtherByteAsHex)
{
    EXPECT_EQ(ShownBytes(QByteArray("caf\xc3\xa9.cfg")), QStringLiteral("caf\u00e9.cfg"));
    EXPECT_EQ(ShownBytes(QByteArray("a\xff" "b.cfg")), QStringLiteral("a\\xFFb.cfg"));
    // A lone lead byte 0xC3 is an incomplete sequence, so it is shown as its hex escape.
    EXPECT_EQ(ShownBytes(QByteArray("\xc3")), QStringLiteral("\\xC3")) << "a sequence cut short";
    EXPECT_EQ(ShownBytes(QByteArray("x\x1b" "y")), QStringLiteral("x\\x1By"));
    EXPECT_TRUE(IsValidUtf8(QByteArray("caf\xc3\xa9")));
    EXPECT_FALSE(IsValidUtf8(QByteArray("caf\xe9")));
    // ED A0 80 encodes U+D800, a surrogate, which strict UTF-8 rejects.
    EXPECT_FALSE(IsValidUtf8(QByteArray("\xed\xa0\x80"))) << "an encoded surrogate";
}
