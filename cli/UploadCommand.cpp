#include "app/core/Workflows.h"
#include "channels/FccRuleCheck.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ConfigurationInput.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/RadioSetup.h"
#include "cli/WorkflowRun.h"
#include "radio/TavoRadio.h"

int RunUpload(CliSession &session, const CliRequest &request)
{
    std::optional<RadioConfiguration> configuration = ConfigurationInput(session, request.file);
    if (!configuration || !ConfigurationFitsRadio(session, *configuration))
        return FinishWithLog(session, request.log, kExitUsage);
    PrintFindings(session, FccRuleCheck(*configuration));

    const std::unique_ptr<TavoRadio> radio = MakeRadio(session, request);
    Workflows workflows(*radio, session.Form(), session.Prompts());
    Workflows::UploadOptions options;
    options.backup = session.Form().BackupBeforeUpload.Value() && !request.noBackup;
    options.verify = session.Form().VerifyAfterUpload.Value() && !request.noVerify;
    workflows.SetUploadOptions(options);
    SetBaudAnswer(workflows, request);
    // Only --accept-fcc answers the liability question with Yes.
    const Workflows::FccAnswer answer = request.acceptFcc ? Workflows::FccAnswer::Accept : Workflows::FccAnswer::Decline;
    const WorkflowOutcome outcome = RunWorkflow(session, workflows, [&workflows, &configuration, answer] {
        return workflows.UploadConfiguration(*configuration, answer);
    });
    if (outcome.status == kExitFccFindings) {
        session.Out().Err(QStringLiteral("Upload stopped after the FCC check: nothing was sent, the port was not "
                                         "opened. Only --accept-fcc answers Yes."));
    }
    return FinishWithLog(session, request.log, outcome.status);
}
