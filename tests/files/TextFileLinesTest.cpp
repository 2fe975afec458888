/*
 * Tests the text-line helpers. TextFileBytes writes lines one byte per character and ends each
 * with CRLF, OneLine turns line breaks into blanks, and TextLineReader reads lines back from any
 * QIODevice, ending them at CRLF, LF or a lone CR.
 */
#include "files/TextFileLines.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace {
// Reads every line from an in-memory buffer until Next returns false.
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
    // ü and ß become their Latin-1 bytes, and €, which Latin-1 lacks, becomes ?.
    EXPECT_EQ(bytes, QByteArray("a\r\n\r\nGr\xFC\xDF" "e ?\r\n"));
}

TEST(OneLine, TurnsLineBreaksIntoBlanks)
{
    // CRLF gives two blanks and each lone CR or LF gives one; a tab is kept.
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
    // A CR followed by CRLF ends an empty line, a last line needs no ending, bytes that are not
    // UTF-8 are read as Latin-1, and a NUL stays inside its line.
    for (const auto &c : cases)
        EXPECT_EQ(ReadAllLines(c.bytes), c.lines) << c.bytes.toHex().constData();
}

TEST(TextLineReader, ReadsBackWhatTextFileBytesWrote)
{
    const QStringList lines{QStringLiteral("SN=A1"), QString(), QStringLiteral("1, 461.025000, 461.025000, 12.5")};
    EXPECT_EQ(ReadAllLines(TextFileBytes(lines)), lines);
}
} // namespace

// The writer's first bytes come after 100 ms and its last line has no ending. The reader must wait
// for data, not treat an empty pipe as its end, and stop only when the writer closes.
TEST(TextLineReader, ReadsAPipeToItsEndEvenWhenTheFirstBytesComeLate)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([fd = fds[1]] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        (void)!::write(fd, "SN=1\r\n", 6);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        (void)!::write(fd, "CH1=2", 5);
        ::close(fd);
    });
    QFile in;
    ASSERT_TRUE(in.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    TextLineReader reader(in);
    QStringList lines;
    QString line;
    while (reader.Next(line))
        lines << line;
    writer.join();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("SN=1"), QStringLiteral("CH1=2")}));
}
