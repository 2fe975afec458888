/*
 * Ends Verify Frequencies. It logs the report, then shows either a no-issues message or a warning
 * holding at most the first 1200 characters.
 */
#include "channels/FccReport.h"

#include "util/LogSink.h"
#include "util/Prompts.h"

namespace {
constexpr int kMessageReportLength = 1200;
}

void ShowFccReport(const QString &report, Prompts &prompts)
{
    LogLine(report);
    // Verify Frequencies only reports: nothing follows the box, so it asks
    // nothing either.
    if (report.isEmpty()) {
        prompts.ShowMessage(MessageKind::Information,
                            QStringLiteral("No obvious issues were found in your device settings."));
        return;
    }
    // For example, a 1201-character report loses its last character in the box and gains the line
    // pointing to the log. At 1200 characters or fewer, nothing is added.
    QString shown = report.left(kMessageReportLength);
    if (report.size() > kMessageReportLength)
        shown += QStringLiteral("\r\n... The log holds the whole list.");
    prompts.ShowMessage(MessageKind::Warning,
                        QStringLiteral("The following possible error(s) were found in your device settings:\r\n")
                            + shown);
}
