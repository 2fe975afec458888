#include "app/core/UploadCheck.h"

#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "channels/FccCheckCommand.h"
#include "channels/FccRuleCheck.h"
#include "util/LogSink.h"
#include "util/Prompts.h"
#include "config/ConfigurationCheck.h"

namespace {
int ChannelsSent(const RadioConfiguration &c)
{
    return c.channels.IsKnown() ? c.channels.Value().count : 0;
}
} // namespace

UploadCheck CheckFormForUpload(FormModel &form, Prompts &prompts, const NumberFormat &format)
{
    FillDocumentedDefaults(form, format);
    FormReading reading = ConfigurationOfForm(form, format);
    UploadCheck check{reading.configuration, reading.errors};
    if (!check.problems.isEmpty())
        return check;
    Setting<int> &current = check.configuration.settings.currentChannel;
    const int bounded =
        KeepCurrentChannelInTable(current.Value(), form.CurrentChannel.Text(), ChannelsSent(check.configuration), prompts);
    if (bounded != current.Value()) {
        current = bounded;
        form.CurrentChannel.SetText(QString::number(bounded));
    }
    check.problems = ProblemsForRadio(check.configuration);
    return check;
}

QStringList CheckConfigurationForUpload(RadioConfiguration &configuration, Prompts &prompts)
{
    Setting<int> &current = configuration.settings.currentChannel;
    if (current.IsKnown() && current.Value() >= 0)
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
