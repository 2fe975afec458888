#include "channels/FccRuleCheck.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ConfigurationInput.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"

int RunVerify(CliSession &session, const CliRequest &request)
{
    std::optional<RadioConfiguration> configuration = ConfigurationInput(session, request.file);
    // A file the upload could not send is worse than any finding, and is
    // reported first.
    if (!configuration || !ConfigurationFitsRadio(session, *configuration))
        return kExitUsage;
    const QString findings = FccRuleCheck(*configuration);
    PrintFindings(session, findings);
    if (findings.isEmpty()) {
        session.Out().Err(QStringLiteral("No obvious issues were found in your device settings."));
        return kExitOk;
    }
    return kExitFccFindings;
}
