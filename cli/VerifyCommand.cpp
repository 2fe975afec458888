#include "channels/FccCheckCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ConfigurationInput.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"

int RunVerify(CliSession &session, const CliRequest &request)
{
    if (!OpenConfiguration(session, request.file))
        return kExitUsage;
    FormModel &form = session.Form();
    // As Verify Frequencies does: a current channel beyond the table is
    // pointed out (the upload would pull it back).
    QString currentChannel = form.eCurrentChannel.Text();
    if (KeepCurrentChannelInTable(form.Grid, currentChannel, session.Prompts()))
        form.eCurrentChannel.SetText(currentChannel);
    const QString findings = FccFindings(form);
    PrintFindings(session, findings);
    // A file the upload could not send is worse than any finding.
    if (!ChannelTableCanBeSent(session))
        return kExitUsage;
    if (findings.isEmpty()) {
        session.Out().Err(QStringLiteral("No obvious issues were found in your device settings."));
        return kExitOk;
    }
    return kExitFccFindings;
}
