#include "app/core/ConfigFileCommands.h"
#include "app/core/ConfigurationExport.h"
#include "app/core/Workflows.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/FleetRun.h"
#include "cli/RadioSetup.h"
#include "cli/RunReport.h"
#include "cli/WorkflowRun.h"
#include "radio/TavoRadio.h"
#include "files/FileNames.h"
#include "util/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The serial numbers whose files a run has written: a second radio with the
// same number must not overwrite the first one's file.
class SerialClaims {
public:
    // None when `port` may write the file of `serial`; else the port that holds it.
    PortAddress Claim(const QString &serial, const PortAddress &port)
    {
        const QMutexLocker lock(&m_mutex);
        const auto held = m_ports.constFind(serial);
        if (held != m_ports.constEnd())
            return held.value();
        m_ports.insert(serial, port);
        return {};
    }

private:
    QMutex m_mutex;
    QMap<QString, PortAddress> m_ports;
};

// The files a download leaves. The listing is a read-out for people and
// is written whenever the radio answered; the configuration file is what
// later uploads send, so it is written only from a download without errors:
// settings that failed to read would otherwise go out as empty or stale.
int WriteDownloadFiles(CliSession &session, const CliRequest &request, const RunOutcome &download,
                       SerialClaims *claims, RadioRun &run)
{
    // Files name their full path, as the window's dialogs give it. Without
    // --output the file is named as the Save dialog would propose it; with
    // several radios --output is the folder.
    const Setting<QString> &serial = download.configuration.identity.serialNumber;
    const QString serialText = serial.IsKnown() ? serial.Value() : QString();
    const QString proposed = ProposedConfigurationFileName(serialText);
    const QString output = request.SeveralRadios()
                               ? QDir(request.output.isEmpty() ? QStringLiteral(".") : request.output).absoluteFilePath(proposed)
                               : QFileInfo(request.output.isEmpty() ? proposed : request.output).absoluteFilePath();
    const QString listing = request.listing.isEmpty() ? QString() : QFileInfo(request.listing).absoluteFilePath();
    int status = kExitOk;
    try {
        const PortAddress holder =
            download.errors == 0 && claims != nullptr ? claims->Claim(proposed, request.port) : PortAddress();
        if (!holder.IsNone()) {
            const QString text = QStringLiteral("The radio on %1 has the serial number %2, as the radio on %3 "
                                                "has; %4 was not written again.")
                                     .arg(request.port.Text(), serialText, holder.Text(), output);
            session.Out().Err(QStringLiteral("Error: ") + text);
            run.messages.append({QStringLiteral("duplicate-serial"), text});
            status = kExitCountedErrors;
        } else if (download.errors == 0) {
            WriteConfigurationFile(download.configuration, output, ConfigurationFileOptions{request.withPassword});
            run.file = output;
            session.Out().Err(QStringLiteral("Frequency list saved to %1").arg(output));
        } else {
            const QString text = QStringLiteral("The configuration file was not written: the download counted %1 "
                                                "errors.")
                                     .arg(download.errors);
            session.Out().Err(text);
            run.messages.append({QStringLiteral("file-not-written"), text});
        }
        if (!listing.isEmpty()) {
            WriteListingFile(download.configuration, listing);
            run.listing = listing;
            session.Out().Err(QStringLiteral("Settings exported to %1").arg(listing));
        }
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        run.messages.append({QStringLiteral("file-not-written"), e.Message()});
        return kExitUsage;
    }
    return status;
}

RadioRun DownloadRadio(CliSession &session, const CliRequest &request, const SettingsRecord &settings, StopRelay &stop,
                       SerialClaims *claims)
{
    const std::unique_ptr<TavoRadio> radio = MakeRadio(session, request, settings);
    Workflows workflows(*radio, session.Prompts());
    SetBaudAnswer(workflows, request);
    const CliRunEnd end = RunWorkflow(
        session, workflows, request, [&workflows, &request] { return workflows.Download(TargetOf(request)); }, stop);
    RadioRun run = RadioRunOf(end);
    // Only a download that read the whole radio leaves files: a stopped or
    // broken one would put half a radio in place of the user's file.
    if (end.outcome.ReadWhole()) {
        const int files = WriteDownloadFiles(session, request, end.outcome, claims, run);
        if (run.status == kExitOk)
            run.status = files;
    }
    return FinishRadioRun(session, request, run);
}

} // namespace

int RunDownload(CliSession &session, const CliRequest &request)
{
    const SettingsRecord settings = ReadToolSettings(session.Out());
    SerialClaims claims;
    const QList<RadioRun> runs =
        RunEachRadio(session, request, [&settings, &claims](CliSession &own, const CliRequest &r, StopRelay &stop) {
            return DownloadRadio(own, r, settings, stop, &claims);
        });
    return ReportRuns(session, request, runs, QStringLiteral("FILE"), {});
}
