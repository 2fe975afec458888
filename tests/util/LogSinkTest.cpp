/*
 * Tests the per-thread log, main-window and status sinks. Each test registers lambdas that collect
 * lines into local lists, writes through LogLine, LogToMainForm or StatusLine, and then checks
 * which list got which line. TearDown unregisters all three sinks, so no lambda outlives the lists
 * it captures by reference.
 */
#include "util/LogSink.h"

#include <QStringList>
#include <gtest/gtest.h>

class LogSinkTest : public ::testing::Test {
protected:
    // Runs after every test. The handlers are thread_local and the tests share one thread, so a
    // handler left registered would still point at a destroyed QStringList in the next test.
    void TearDown() override
    {
        SetLogHandler({});
        SetMainFormLog({});
        SetStatusHandler({});
    }
};

TEST_F(LogSinkTest, LinesBeforeAHandlerIsRegisteredAreDropped)
{
    // Nothing is registered yet, so both calls must do nothing; the lines are not kept for a later
    // handler.
    LogLine(QStringLiteral("lost"));
    LogToMainForm(QStringLiteral("lost too"));
    QStringList seen;
    SetLogHandler([&](const QString &s) { seen << s; });
    LogLine(QStringLiteral("kept"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("kept")});
}

TEST_F(LogSinkTest, ALaterHandlerReplacesTheEarlierOne)
{
    QStringList first, second;
    SetLogHandler([&](const QString &s) { first << s; });
    SetLogHandler([&](const QString &s) { second << s; });
    LogLine(QStringLiteral("x"));
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, QStringList{QStringLiteral("x")});
}

TEST_F(LogSinkTest, MainFormLogIsSeparateFromTheHandler)
{
    QStringList handler, form;
    SetLogHandler([&](const QString &s) { handler << s; });
    SetMainFormLog([&](const QString &s) { form << s; });
    LogToMainForm(QStringLiteral("to form"));
    LogLine(QStringLiteral("to handler"));
    EXPECT_EQ(form, QStringList{QStringLiteral("to form")});
    EXPECT_EQ(handler, QStringList{QStringLiteral("to handler")});
}

TEST_F(LogSinkTest, StatusLinesGoToTheStatusHandlerOnly)
{
    QStringList log, status;
    // Sent with no status handler, so it is dropped and must not show up in `status` later.
    StatusLine(QStringLiteral("before any handler"));
    SetLogHandler([&](const QString &s) { log << s; });
    SetStatusHandler([&](const QString &s) { status << s; });
    StatusLine(QStringLiteral("Get Radio's Attention"));
    // An empty text is still delivered; it is how the status line is cleared.
    StatusLine(QString());
    EXPECT_EQ(status, (QStringList{QStringLiteral("Get Radio's Attention"), QString()}));
    EXPECT_TRUE(log.isEmpty());
    // Unregistering with an empty handler makes the next line vanish, so the count stays at two.
    SetStatusHandler({});
    StatusLine(QStringLiteral("dropped"));
    EXPECT_EQ(status.size(), 2);
}
