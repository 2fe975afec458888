/*
 * Bounds the current channel by the table length and shows the Verify Frequencies report.
 * KeepCurrentChannelInTable moves a channel beyond the last one back to the last, or to 0, and
 * logs and announces the change. ShowFccReport logs the full report, then shows either a no-issues
 * box or a warning carrying at most 1200 characters.
 */
#include "channels/FccCheckCommand.h"

#include "util/LogSink.h"
#include "util/Prompts.h"

#include <algorithm>

namespace {
constexpr int kMessageReportLength = 1200;
}

int KeepCurrentChannelInTable(int current, const QString &shownText, int channelCount, Prompts &prompts)
{
    // With channelCount 5, the bound is 4, so 7 becomes 4 while 4 and below are kept.
    const int last = channelCount - 1;
    if (current <= std::max(last, 0))
        return current;
    // An empty table still has a channel 0 to point at; -1 would reach the
    // radio as 255.
    const int bounded = std::max(last, 0);
    const QString text = QString::number(bounded);
    LogToMainForm(QStringLiteral("!Forced CurrentChannel to ") + text);
    prompts.ShowMessage(MessageKind::Information,
                        QStringLiteral("The current channel selection:\r\n %1\r\nwas higher than the last "
                                       "channel.\r\nChanged to %2")
                            .arg(shownText, text));
    return bounded;
}

void ShowFccReport(const QString &report, Prompts &prompts)
{
    // The full report goes to the log before any cut, so the log has all of it even when the box
    // is shortened.
    LogLine(report);
    // Verify Frequencies only reports: nothing follows the box, so it asks
    // nothing either.
    if (report.isEmpty()) {
        prompts.ShowMessage(MessageKind::Information,
                            QStringLiteral("No obvious issues were found in your device settings."));
        return;
    }
    // A 1500-character report shows its first 1200 characters plus the note. A report of exactly
    // 1200 characters shows in full, with no note.
    QString shown = report.left(kMessageReportLength);
    if (report.size() > kMessageReportLength)
        shown += QStringLiteral("\r\n... The log holds the whole list.");
    prompts.ShowMessage(MessageKind::Warning,
                        QStringLiteral("The following possible error(s) were found in your device settings:\r\n")
                            + shown);
}
