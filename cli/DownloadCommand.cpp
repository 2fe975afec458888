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
#include "files/FileNames.h"
#include "util/Error.h"

#include <QFileInfo>

namespace {

// The files a download leaves. The listing is a read-out for people and
// is written whenever the radio answered; the configuration file is what
// later uploads send, so it is written only from a download without errors:
// settings that failed to read would otherwise go out as empty or stale.
int WriteDownloadFiles(CliSession &session, const CliRequest &request, const CommandResult &download)
{
    // Files name their full path, as the window's dialogs give it. Without
    // --output the file is named as the Save dialog would propose it.
    const Setting<QString> &serial = download.configuration.identity.serialNumber;
    const QString proposed = QStringLiteral("SN_") + FileNameSafeText(serial.IsKnown() ? serial.Value() : QString())
                             + QStringLiteral(".VexRadioConfig");
    const QString output = QFileInfo(request.output.isEmpty() ? proposed : request.output).absoluteFilePath();
    const QString listing = request.listing.isEmpty() ? QString() : QFileInfo(request.listing).absoluteFilePath();
    try {
        if (download.errors == 0) {
            WriteConfigurationFile(download.configuration, output);
            session.Out().Err(QStringLiteral("Frequency list saved to %1").arg(output));
        } else {
            session.Out().Err(QStringLiteral("The configuration file was not written: the download counted %1 "
                                             "errors.")
                                  .arg(download.errors));
        }
        if (!listing.isEmpty()) {
            WriteListingFile(download.configuration, listing);
            session.Out().Err(QStringLiteral("Settings exported to %1").arg(listing));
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
    SetBaudAnswer(workflows, request);
    const WorkflowOutcome outcome = RunWorkflow(session, workflows, [&workflows] { return workflows.Download(); });
    int status = outcome.status;
    if (!outcome.raised && outcome.result.radioAnswered) {
        const int files = WriteDownloadFiles(session, request, outcome.result);
        if (status == kExitOk)
            status = files;
    }
    return FinishWithLog(session, request.log, status);
}
