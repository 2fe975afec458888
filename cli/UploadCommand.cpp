#include "app/core/Workflows.h"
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
    if (!OpenConfiguration(session, request.file))
        return FinishWithLog(session, request.log, kExitUsage);

    const QString findings = FccFindings(session.Form());
    PrintFindings(session, findings);
    if (!ChannelTableCanBeSent(session))
        return FinishWithLog(session, request.log, kExitUsage);

    const std::unique_ptr<TavoRadio> radio = MakeRadio(session, request);
    Workflows workflows(*radio, session.Form(), session.Prompts());
    // The upload asks its liability question itself, before it opens the
    // port; only --accept-fcc answers Yes.
    session.Prompts().AnswerNextQuestion(
        {request.acceptFcc,
         request.acceptFcc ? QStringLiteral("--accept-fcc") : QStringLiteral("only --accept-fcc answers Yes"),
         false});
    const WorkflowOutcome outcome = RunWorkflow(session, workflows, &Workflows::Upload1Click);
    if (outcome.status == kExitFccFindings) {
        session.Out().Err(QStringLiteral("Upload stopped after the FCC check: nothing was sent, the port was not "
                                         "opened."));
    }
    return FinishWithLog(session, request.log, outcome.status);
}
