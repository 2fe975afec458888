#include "GridTestSupport.h"
#include "ScriptedPrompts.h"
#include "SeparatorParam.h"
#include "channels/FccCheckCommand.h"

namespace {

QString Forced(const QString &old, const QString &now)
{
    return QStringLiteral("The current channel selection:\r\n %1\r\nwas higher than the last channel.\r\nChanged to %2")
        .arg(old, now);
}

const QString kNoIssues =
    QStringLiteral("No obvious issues were found in your device settings.\r\n\r\nContinue?");

} // namespace

class FccCheckCommand : public SeparatorTest {};

TEST_P(FccCheckCommand, OnlyTheTxColumnCountsForTheLastChannel)
{
    ChannelGridModel grid;
    EXPECT_EQ(LastChannel(grid), -1);
    FillRow(grid, 12, QString(), L("461.025"));
    FillRow(grid, 9, QStringLiteral("  "), L("461.025"));
    EXPECT_EQ(LastChannel(grid), -1);
    FillRow(grid, 5, QStringLiteral("x"), QString());
    EXPECT_EQ(LastChannel(grid), 4);
    FillRow(grid, 200, L("461.025"), QString());
    EXPECT_EQ(LastChannel(grid), 199);
}

TEST_P(FccCheckCommand, ACurrentChannelBeyondTheTableIsPulledBack)
{
    struct Case {
        int lastRow; // 0: empty table
        const char *current;
        const char *after;
    } cases[] = {
        {0, "0", "-1"}, {0, "-1", "-1"}, {5, "7", "4"}, {5, "4", "4"},
        {5, "", ""},    {0, "", "-1"}, {5, "$10", "4"}, {5, "abc", "abc"}, {200, "199", "199"},
    };
    for (const Case &c : cases) {
        ChannelGridModel grid;
        if (c.lastRow > 0)
            FillRow(grid, c.lastRow, L("461.025"), L("461.025"));
        ScriptedPrompts prompts;
        LogCapture log;
        QString current = QString::fromUtf8(c.current);
        const bool changed = KeepCurrentChannelInTable(grid, current, prompts);
        EXPECT_EQ(current, QString::fromUtf8(c.after)) << c.lastRow << ' ' << c.current;
        EXPECT_EQ(changed, QByteArray(c.current) != QByteArray(c.after)) << c.lastRow << ' ' << c.current;
        if (changed) {
            EXPECT_EQ(log.form, QStringList{QStringLiteral("!Forced CurrentChannel to ") + current});
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Information);
            EXPECT_EQ(prompts.messages.at(0).text, Forced(QString::fromUtf8(c.current), current));
        } else {
            EXPECT_TRUE(log.form.isEmpty());
            EXPECT_TRUE(prompts.messages.isEmpty());
        }
    }
}

TEST_P(FccCheckCommand, AnEmptyTableFirstMovesTheChannelThenReportsNoIssues)
{
    ChannelGridModel grid;
    FccFormValues form{QStringLiteral("WQAB123"), QStringLiteral("15"), QStringLiteral("0")};
    ScriptedPrompts prompts;
    LogCapture log;
    btFCCCheckClick(grid, form, prompts);

    EXPECT_EQ(form.currentChannel, QStringLiteral("-1"));
    EXPECT_EQ(log.form, QStringList{QStringLiteral("!Forced CurrentChannel to -1")});
    EXPECT_EQ(log.handler, QStringList{QString()});
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages.at(0).text, Forced(QStringLiteral("0"), QStringLiteral("-1")));
    EXPECT_EQ(prompts.messages.at(1).kind, MessageKind::Information);
    EXPECT_EQ(prompts.messages.at(1).text, kNoIssues);
    EXPECT_EQ(log.status.first(), QStringLiteral("Checking channel frequencies..."));
    EXPECT_EQ(log.status.last(), QString());
}

TEST_P(FccCheckCommand, FindingsAreShownAsAWarningWithoutChangingAChannelInRange)
{
    ChannelGridModel grid;
    FillRow(grid, 3, L("434.0"), L("461.025"));
    FccFormValues form{QStringLiteral("WQAB123"), QStringLiteral("15"), QStringLiteral("2")};
    ScriptedPrompts prompts;
    LogCapture log;
    btFCCCheckClick(grid, form, prompts);

    const QString report = QStringLiteral("Channel 2 transmit frequency %1 is illegal for use in the USA!")
                               .arg(L("434,000,000"));
    EXPECT_EQ(form.currentChannel, QStringLiteral("2"));
    EXPECT_EQ(log.handler, QStringList{report});
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Warning);
    EXPECT_EQ(prompts.messages.at(0).text,
              QStringLiteral("The following possible error(s) were found in your device settings:\r\n") + report
                  + QStringLiteral("\r\nContinue?"));
}

TEST_P(FccCheckCommand, ALongReportIsCutInTheMessageButLoggedWhole)
{
    ChannelGridModel grid;
    for (int row = 1; row <= 40; ++row)
        FillRow(grid, row, L("300"), L("300"));
    FccFormValues form{QStringLiteral("WQAB123"), QStringLiteral("15"), QStringLiteral("0")};
    ScriptedPrompts prompts;
    LogCapture log;
    btFCCCheckClick(grid, form, prompts);

    ASSERT_EQ(log.handler.size(), 1);
    const QString report = log.handler.first();
    EXPECT_EQ(report.count(QStringLiteral("\r\n")), 77); // channels 1..39, two lines each
    ASSERT_GT(report.size(), 1200);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.at(0).text,
              QStringLiteral("The following possible error(s) were found in your device settings:\r\n")
                  + report.left(1200) + QStringLiteral("\r\nContinue?"));
}

INSTANTIATE_SEPARATOR_TESTS(FccCheckCommand);
