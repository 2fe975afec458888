#include "app/core/ConfigFileCommands.h"
#include "app/core/ConfigurationExport.h"
#include "app/core/Workflows.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/RadioSetup.h"
#include "cli/WorkflowRun.h"
#include "radio/TavoRadio.h"
#include "util/Error.h"

namespace {

// The files a download leaves. The listing is a read-out for people and
// is written whenever the radio answered; the configuration file is what
// later uploads send, so it is written only from a download without errors:
// settings that failed to read would otherwise go out as empty or stale.
int WriteDownloadFiles(CliSession &session, const CliRequest &request, int errors)
{
    try {
        if (errors == 0) {
            session.Prompts().AnswerNextFileDialog(request.output);
            Save1Click(session.Form(), session.Log(), session.Prompts());
            session.Out().Err(session.Log().StatusText());
        } else {
            session.Out().Err(QStringLiteral("The configuration file was not written: the download counted %1 "
                                             "errors.")
                                  .arg(errors));
        }
        if (!request.listing.isEmpty()) {
            session.Prompts().AnswerNextFileDialog(request.listing);
            session.Prompts().AnswerNextQuestion({false, QString(), true}); // no folder to open
            mExportConfigurationClick(session.Form(), session.Log(), session.Prompts(), {});
            session.Out().Err(session.Log().StatusText());
        }
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return kExitUsage;
    }
    return kExitOk;
}

} // namespace

int RunDownload(CliSession &session, const CliRequest &request)
{
    const std::unique_ptr<TavoRadio> radio = MakeRadio(session, request);
    Workflows workflows(*radio, session.Form(), session.Prompts());
    const WorkflowOutcome outcome = RunWorkflow(session, workflows, &Workflows::Download1Click);
    int status = outcome.status;
    if (!outcome.raised && workflows.RadioAnswered()) {
        const int files = WriteDownloadFiles(session, request, outcome.errors);
        if (status == kExitOk)
            status = files;
    }
    return FinishWithLog(session, request.log, status);
}
