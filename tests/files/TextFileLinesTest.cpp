#include "files/TextFileLines.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {
QStringList ReadAllLines(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    TextLineReader reader(buffer);
    QStringList lines;
    QString line;
    while (reader.Next(line))
        lines << line;
    return lines;
}

TEST(TextFileBytes, EndsEveryLineWithCrLfInOneBytePerCharacter)
{
    const QByteArray bytes =
        TextFileBytes({QStringLiteral("a"), QString(), QString::fromUtf8("Grüße €")});
    EXPECT_EQ(bytes, QByteArray("a\r\n\r\nGr\xFC\xDF" "e ?\r\n"));
}

TEST(OneLine, TurnsLineBreaksIntoBlanks)
{
    EXPECT_EQ(OneLine(QStringLiteral("A1\r\nUART=9600\rx\ny")), QStringLiteral("A1  UART=9600 x y"));
    EXPECT_EQ(OneLine(QStringLiteral("\ttab stays")), QStringLiteral("\ttab stays"));
}

TEST(TextLineReader, EndsLinesAtCrLfLfAndLoneCr)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"x\r", {"x"}},
        {"\xE9t\xE9\n", {QString::fromUtf8("été")}},
        {QByteArray("n\0l\n", 4), {QString(QStringLiteral("n")) + QChar(0) + QStringLiteral("l")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadAllLines(c.bytes), c.lines) << c.bytes.toHex().constData();
}

TEST(TextLineReader, ReadsBackWhatTextFileBytesWrote)
{
    const QStringList lines{QStringLiteral("SN=A1"), QString(), QStringLiteral("1, 461.025000, 461.025000, 12.5")};
    EXPECT_EQ(ReadAllLines(TextFileBytes(lines)), lines);
}
} // namespace
