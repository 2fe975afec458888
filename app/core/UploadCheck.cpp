#include "app/core/UploadCheck.h"

#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "channels/CurrentChannelInTable.h"
#include "channels/FccReport.h"
#include "channels/FccRuleCheck.h"
#include "util/LogSink.h"
#include "util/Prompts.h"
#include "config/ConfigurationCheck.h"
#include "config/FrequencyRange.h"

#include <algorithm>

namespace {
int ChannelsSent(const RadioConfiguration &c)
{
    return c.channels.IsKnown() ? c.channels.Value().count : 0;
}

// A field whose text could not be read is named once, by the reading; the
// check would only add that it is not set.
QStringList NotNamedYet(const QStringList &problems, const QStringList &named)
{
    QStringList rest;
    for (const QString &problem : problems) {
        const bool already = std::any_of(named.cbegin(), named.cend(), [&problem](const QString &field) {
            return problem.startsWith(field + QStringLiteral(" \""))
                   || problem.startsWith(field + QStringLiteral(" is not set"))
                   || problem.startsWith(field + QStringLiteral(" cannot be sent"));
        });
        if (!already)
            rest << problem;
    }
    return rest;
}
} // namespace

UploadCheck CheckFormForUpload(FormModel &form, Prompts &prompts, const NumberFormat &format)
{
    FillDocumentedDefaults(form, format);
    // A download in this window told the radio's own range: frequencies
    // outside it are refused here, before any question or port.
    const std::optional<FrequencyRange> range =
        FrequencyRange::Parse(form.DeviceInfo.Cell(InfoGridModel::RangeRow, 1));
    FormReading reading = ConfigurationOfForm(form, format, range ? &*range : nullptr);
    UploadCheck check{reading.configuration, reading.errors};
    QStringList named = reading.unreadFields;
    if (check.problems.isEmpty()) {
        Setting<int> &current = check.configuration.settings.currentChannel;
        const int bounded = KeepCurrentChannelInTable(current.Value(), form.CurrentChannel.Text(),
                                                      ChannelsSent(check.configuration), prompts);
        if (bounded != current.Value()) {
            current = bounded;
            form.CurrentChannel.SetText(QString::number(bounded));
        }
    } else {
        // Not bounded against a table read in part: once the texts are
        // corrected, the bound takes care of it.
        named << FieldName::kCurrentChannel;
    }
    // Every value that cannot be sent, texts and lists together, in one list.
    check.problems << NotNamedYet(ProblemsForRadio(check.configuration), named);
    return check;
}

QStringList CheckConfigurationForUpload(RadioConfiguration &configuration, Prompts &prompts)
{
    Setting<int> &current = configuration.settings.currentChannel;
    // Without channels to send, the radio keeps its own table: the current
    // channel stays as written, for the upload to check against that table.
    if (current.IsKnown() && current.Value() >= 0 && ChannelsSent(configuration) > 0)
        current = KeepCurrentChannelInTable(current.Value(), QString::number(current.Value()),
                                            ChannelsSent(configuration), prompts);
    return ProblemsForRadio(configuration);
}

QString RefusalText(const QStringList &problems)
{
    return QStringLiteral("Nothing was sent to the radio. Correct these values first:\r\n") +
           problems.join(QStringLiteral("\r\n"));
}

CommandResult VerifyFrequencies(FormModel &form, Prompts &prompts)
{
    CommandResult result;
    StatusLine(QStringLiteral("Checking channel frequencies..."));
    const UploadCheck check = CheckFormForUpload(form, prompts, CurrentNumberFormat());
    result.configuration = check.configuration;
    if (!check.problems.isEmpty()) {
        StatusLine(QString());
        LogLine(check.problems.join(QStringLiteral("\r\n")));
        prompts.ShowMessage(MessageKind::Error, QStringLiteral("These values cannot be sent to the radio:\r\n")
                                                    + check.problems.join(QStringLiteral("\r\n")));
        result.outcome = CommandResult::Outcome::Refused;
        result.problems = check.problems;
        return result;
    }
    result.fccFindings = FccRuleCheck(check.configuration);
    StatusLine(QString());
    ShowFccReport(result.fccFindings, prompts);
    return result;
}
