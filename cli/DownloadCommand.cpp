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
int WriteDownloadFiles(CliSession &session, const CliRequest &request, const CommandResult &download)
{
    try {
        if (download.errors == 0) {
            WriteConfigurationFile(download.configuration, request.output);
            session.Out().Err(QStringLiteral("Frequency list saved to %1").arg(request.output));
        } else {
            session.Out().Err(QStringLiteral("The configuration file was not written: the download counted %1 "
                                             "errors.")
                                  .arg(download.errors));
        }
        if (!request.listing.isEmpty()) {
            WriteListingFile(download.configuration, request.listing);
            session.Out().Err(QStringLiteral("Settings exported to %1").arg(request.listing));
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
    const WorkflowOutcome outcome = RunWorkflow(session, workflows, [&workflows] { return workflows.Download(); });
    int status = outcome.status;
    if (!outcome.raised && outcome.result.radioAnswered) {
        const int files = WriteDownloadFiles(session, request, outcome.result);
        if (status == kExitOk)
            status = files;
    }
    return FinishWithLog(session, request.log, status);
}
