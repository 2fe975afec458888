#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"

int RunDiff(CliSession &session, const CliRequest &request)
{
    Q_UNUSED(request);
    session.Out().Err(QStringLiteral("Error: diff is not available yet."));
    return kExitUsage;
}
