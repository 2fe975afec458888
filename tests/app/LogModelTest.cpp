/*
 * Checks LogModel's trimming, line splitting, status text and clearing, and uses QSignalSpy to
 * watch its signals where a test needs them.
 */
#include "app/core/LogModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// One multi-line text, so the log holds exactly `lines` lines however many.
void Fill(LogModel &log, int lines)
{
    // Zero skips Log entirely, so the log starts truly empty.
    if (lines == 0)
        return;
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("line %1").arg(i);
    log.Log(text.join(QLatin1Char('\n')));
}
} // namespace

// Trimming starts only above 516 lines and then drops the oldest until 500 old lines remain. So
// 516 + 1 leaves 501 and 520 + 3 leaves 503, while 515 + 1 keeps all 516.
TEST(LogModel, TrimsOnlyAboveTheLimit)
{
    struct Case {
        int before;
        const char *text;
        int after;
    } cases[] = {
        {516, "new", 501},
        {515, "new", 516},
        {520, "a\r\nb\r\nc", 503},
        {0, "one", 1},
    };
    for (const Case &c : cases) {
        LogModel log;
        Fill(log, c.before);
        log.Log(QString::fromUtf8(c.text));
        EXPECT_EQ(log.Lines().size(), c.after) << c.before;
        EXPECT_EQ(log.Lines().last(), QString::fromUtf8(c.text).split(QStringLiteral("\r\n")).last());
    }
}

TEST(LogModel, TrimDropsTheOldestLines)
{
    LogModel log;
    Fill(log, 516);
    QSignalSpy removed(&log, &LogModel::LinesRemovedFromFront);
    log.Log(QStringLiteral("new"));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 16);
    EXPECT_EQ(log.Lines().first(), QStringLiteral("line 16"));
}

TEST(LogModel, LineBreaksOfAnyKindStartNewLines)
{
    LogModel log;
    QSignalSpy appended(&log, &LogModel::LinesAppended);
    // A leading CR LF yields an empty first line, a lone LF or lone CR splits too, and each Log
    // call emits one LinesAppended.
    log.Log(QStringLiteral("\r\n>Opening COM1"));
    log.Log(QStringLiteral("a\nb\rc"));
    EXPECT_EQ(log.Lines(), (QStringList{QString(), QStringLiteral(">Opening COM1"), QStringLiteral("a"),
                                        QStringLiteral("b"), QStringLiteral("c")}));
    ASSERT_EQ(appended.count(), 2);
    EXPECT_EQ(appended.at(0).at(0).toStringList().size(), 2);
}

TEST(LogModel, StatusAndLogStat)
{
    LogModel log;
    QSignalSpy status(&log, &LogModel::StatusChanged);
    log.LogStat(QStringLiteral("Ready..."));
    EXPECT_EQ(log.StatusText(), QStringLiteral("Ready..."));
    EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("Ready...")});
    // Stat changes only the status, while LogStat also adds a log line.
    log.Stat(QString());
    EXPECT_TRUE(log.StatusText().isEmpty());
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(log.Lines().size(), 1);
}

TEST(LogModel, ClearEmptiesTheLog)
{
    LogModel log;
    Fill(log, 3);
    QSignalSpy cleared(&log, &LogModel::Cleared);
    log.Clear();
    EXPECT_TRUE(log.Lines().isEmpty());
    EXPECT_EQ(cleared.count(), 1);
}
