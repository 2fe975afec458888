/*
 * Checks that a CliSession keeps every log line for its saved log, even though its log model holds
 * fewer. The saved log must use CRLF line endings and an 8-bit encoding. The session must also
 * remember the last status line, and its handlers must go away with it.
 */
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "util/LogSink.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliSession, TheSavedLogHoldsEveryLineNotJustWhatTheLogModelKeeps)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Console console(out, err, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.log"));
    {
        CliSession session(console);
        for (int i = 0; i < 700; ++i)
            LogLine(QStringLiteral("line %1").arg(i));
        // The one CRLF makes two log lines. The euro sign has no byte in the file's encoding and
        // is written as '?'.
        LogToMainForm(QStringLiteral("caf\u00e9 \u20ac\r\nnext"));
        StatusLine(QStringLiteral("Radio updated with 0 errors."));
        EXPECT_EQ(session.LastStatus(), QStringLiteral("Radio updated with 0 errors."));
        // The model holds fewer than 600 of the 700 logged lines.
        EXPECT_LT(session.Log().Lines().size(), 600);
        session.WriteWholeLog(path);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray()); // the last line ends too
    for (const QByteArray &line : lines)
        EXPECT_TRUE(line.endsWith('\r'));
    // Two start lines, 700 logged, two from the window log, the closing one.
    ASSERT_EQ(lines.size(), 2 + 700 + 2 + 1);
    EXPECT_TRUE(lines.at(0).startsWith("vexr-cli Ver: "));
    // The status line adds no line to the file, so the 700 logged lines fill indices 2 to 701.
    EXPECT_EQ(lines.at(2), QByteArray("line 0\r"));
    EXPECT_EQ(lines.at(701), QByteArray("line 699\r"));
    EXPECT_EQ(lines.at(702), QByteArray("caf\xe9 ?\r"));
    EXPECT_EQ(lines.at(703), QByteArray("next\r"));
    EXPECT_EQ(lines.at(704), ("> Logging written to " + path + "\r").toLocal8Bit());

    // The session is gone: so are its handlers.
    LogLine(QStringLiteral("after"));
}
