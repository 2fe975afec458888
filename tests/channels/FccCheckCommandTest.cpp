/*
 * Tests two steps of the FCC check command. KeepCurrentChannelInTable pulls a current channel
 * beyond the last channel back to it, logs a form note and shows an information message.
 * ShowFccReport logs the report, then shows it as one message that is cut when long. Each test
 * runs once for every separator parameter that SeparatorTest supplies.
 */
#include "GridTestSupport.h"
#include "ScriptedPrompts.h"
#include "SeparatorParam.h"
#include "channels/CurrentChannelInTable.h"
#include "channels/FccReport.h"

namespace {

// Builds the expected information text: old is the channel as shown to the user, and now is the
// bounded number.
QString Forced(const QString &old, const QString &now)
{
    return QStringLiteral("The current channel selection:\r\n %1\r\nwas higher than the last channel.\r\nChanged to %2")
        .arg(old, now);
}

const QString kNoIssues = QStringLiteral("No obvious issues were found in your device settings.");

} // namespace

class FccCheckCommand : public SeparatorTest {};

TEST_P(FccCheckCommand, ACurrentChannelBeyondTheTableIsPulledBackNeverBelowZero)
{
    // With zero channels the bound is 0 rather than -1; otherwise the last channel is channelCount
    // - 1, so 7 in a five-channel table becomes 4, while 4 and 0 stay as they are.
    struct Case {
        int channelCount;
        int current;
        int after;
    } cases[] = {
        {0, 0, 0}, {0, 3, 0}, {5, 7, 4}, {5, 4, 4}, {5, 0, 0}, {200, 199, 199},
    };
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        LogCapture log;
        const QString shown = QStringLiteral("%1 as typed").arg(c.current);
        const int bounded = KeepCurrentChannelInTable(c.current, shown, c.channelCount, prompts);
        EXPECT_EQ(bounded, c.after) << c.channelCount << ' ' << c.current;
        // Only a value that was moved produces the log line and the message.
        if (c.current != c.after) {
            EXPECT_EQ(log.form, QStringList{QStringLiteral("!Forced CurrentChannel to %1").arg(c.after)});
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Information);
            EXPECT_EQ(prompts.messages.at(0).text, Forced(shown, QString::number(c.after)));
        } else {
            EXPECT_TRUE(log.form.isEmpty());
            EXPECT_TRUE(prompts.messages.isEmpty());
        }
    }
}

TEST_P(FccCheckCommand, NoFindingsAreReportedAsNoIssues)
{
    ScriptedPrompts prompts;
    LogCapture log;
    // An empty report is still logged once, as an empty entry, and the user sees the no-issues
    // information.
    ShowFccReport(QString(), prompts);
    EXPECT_EQ(log.handler, QStringList{QString()});
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Information);
    EXPECT_EQ(prompts.messages.at(0).text, kNoIssues);
}

TEST_P(FccCheckCommand, ALongReportIsCutInTheMessageButLoggedWhole)
{
    QStringList lines;
    // Channels 1 to 39 with two lines each make 78 lines joined by 77 line ends, well beyond the
    // 1200-character cut.
    for (int channel = 1; channel < 40; ++channel) {
        lines << QStringLiteral("Channel %1 transmit frequency 300,000,000 is out of range!").arg(channel)
              << QStringLiteral("Channel %1 receive frequency 300,000,000 is out of range!").arg(channel);
    }
    ScriptedPrompts prompts;
    LogCapture log;
    ShowFccReport(lines.join(QStringLiteral("\r\n")), prompts);

    ASSERT_EQ(log.handler.size(), 1);
    const QString report = log.handler.first();
    EXPECT_EQ(report.count(QStringLiteral("\r\n")), 77); // channels 1..39, two lines each
    ASSERT_GT(report.size(), 1200);
    ASSERT_EQ(prompts.messages.size(), 1);
    // The message keeps the headline plus the first 1200 characters of the logged report, followed
    // by a note pointing to the log.
    EXPECT_EQ(prompts.messages.at(0).text,
              QStringLiteral("The following possible error(s) were found in your device settings:\r\n")
                  + report.left(1200) + QStringLiteral("\r\n... The log holds the whole list."));
    // A short report is shown whole, with nothing to answer.
    ScriptedPrompts shortPrompts;
    ShowFccReport(lines.first(), shortPrompts);
    ASSERT_EQ(shortPrompts.messages.size(), 1);
    EXPECT_EQ(shortPrompts.messages.at(0).kind, MessageKind::Warning);
    EXPECT_EQ(shortPrompts.messages.at(0).text,
              QStringLiteral("The following possible error(s) were found in your device settings:\r\n") + lines.first());
}

INSTANTIATE_SEPARATOR_TESTS(FccCheckCommand);
