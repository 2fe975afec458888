#include "app/core/FormRuns.h"

#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "app/core/UploadCheck.h"
#include "channels/GridCleanup.h"
#include "radio/ComPorts.h"
#include "radio/TavoRadio.h"
#include "util/LogSink.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"
#include "util/Prompts.h"

RunTarget TargetOfForm(const FormModel &form)
{
    RunTarget target;
    const QString port = form.Port.Text();
    target.port = PortAddress::Parse(port, kHighestListedPort);
    target.baud = TolerantInt(form.Baud.Text(), TavoRadio::kDefaultBaud);
    return target;
}

namespace {
// A radio found at another cable rate, and used, becomes the form's rate.
void TakeAnsweringBaud(FormModel &form, const RunTarget &target, const RunOutcome &o)
{
    if (o.radioAnswered && o.baud != target.baud)
        form.Baud.SetIndex(static_cast<int>(form.Baud.Items().indexOf(QString::number(o.baud))));
}

// No port chosen is no port to open: never a guess at COM 1.
bool NoPortChosen(const RunTarget &target, RunKind kind, RunOutcome &o)
{
    if (!target.port.IsNone())
        return false;
    o.kind = kind;
    o.ending = RunEnding::PortNotOpened;
    o.cause = QStringLiteral("No port is chosen: choose the radio's port in the COM Port list.");
    o.errors = 1;
    return true;
}

// The radio the form names, read as a download reads it; nothing of it
// reaches the form but the cable rate it answered at.
RunOutcome ReadNamedRadio(Workflows &workflows, FormModel &form, const Workflows::DownloadOptions &options)
{
    const RunTarget target = TargetOfForm(form);
    RunOutcome o;
    if (NoPortChosen(target, RunKind::Download, o))
        return o;
    o = workflows.Download(target, options);
    TakeAnsweringBaud(form, target, o);
    return o;
}
} // namespace

RunOutcome DownloadIntoForm(Workflows &workflows, FormModel &form, Prompts &prompts, bool report)
{
    // The radio's own work mode decides whether its bridge is read.
    RunOutcome o = ReadNamedRadio(workflows, form, Workflows::DownloadOptions{});
    // Half a radio shown as a whole could be uploaded by mistake: only a
    // download that read every step reaches the form.
    if (o.ReadWhole()) {
        ShowConfiguration(form, o.configuration);
        form.UploadEnabled.SetValue(true);
        form.ExportEnabled.SetValue(true);
        CleanupGrid(form.Grid);
    }
    if (report)
        ShowRunOutcome(prompts, o);
    return o;
}

RunOutcome ReadRadioForComparison(Workflows &workflows, FormModel &form)
{
    // A bridge the form shows is compared even where the radio's mode would
    // not have it read.
    Workflows::DownloadOptions options;
    options.networkBridge = form.NetworkBridgeEnabled.Value();
    return ReadNamedRadio(workflows, form, options);
}

RunOutcome UploadFromForm(Workflows &workflows, FormModel &form, Prompts &prompts, Workflows::FccAnswer answer,
                          bool report)
{
    const RunTarget target = TargetOfForm(form);
    RunOutcome none;
    if (NoPortChosen(target, RunKind::Upload, none)) {
        if (report)
            ShowRunOutcome(prompts, none);
        return none;
    }
    if (workflows.Running()) {
        RunOutcome busy;
        busy.kind = RunKind::Upload;
        busy.ending = RunEnding::Busy;
        busy.port = target.port;
        if (report)
            ShowRunOutcome(prompts, busy);
        return busy;
    }
    const UploadCheck check = CheckFormForUpload(form, prompts, CurrentNumberFormat());
    if (!check.problems.isEmpty()) {
        RunOutcome refused;
        refused.kind = RunKind::Upload;
        refused.ending = RunEnding::Refused;
        refused.port = target.port;
        refused.baud = target.baud;
        refused.problems = check.problems;
        refused.cause = RefusalText(check.problems);
        if (report)
            ShowRunOutcome(prompts, refused);
        return refused;
    }
    RunOutcome o = workflows.Upload(target, check.configuration, answer);
    TakeAnsweringBaud(form, target, o);
    if (report)
        ShowRunOutcome(prompts, o);
    return o;
}

void ShowRunOutcome(Prompts &prompts, const RunOutcome &outcome)
{
    StatusLine(ClosingSentence(outcome));
    const ClosingMessage message = ClosingMessageOf(outcome);
    switch (message.form) {
    case ClosingMessage::Form::None:
        break;
    case ClosingMessage::Form::Notice:
        prompts.ShowDelayMessage(message.text);
        break;
    case ClosingMessage::Form::Information:
        prompts.ShowMessage(MessageKind::Information, message.text);
        break;
    case ClosingMessage::Form::Warning:
        prompts.ShowMessage(MessageKind::Warning, message.text);
        break;
    case ClosingMessage::Form::Error:
        prompts.ShowMessage(MessageKind::Error, message.text);
        break;
    }
}
