#include "app/core/ConfigurationExport.h"
#include "app/core/ConfigurationFileWrite.h"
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
#include "filewrite/SafeWrite.h"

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

// What the files of a download leave besides the outcome: the files
// written, the messages of the command line's own checks and the status
// they call for.
struct DownloadFiles {
    QString file;
    QString listing;
    QList<RunMessage> messages;
    int status = kExitOk;
};

// The files a download leaves. The listing is a read-out for people and
// is written whenever the radio answered; the configuration file is what
// later uploads send, so it is written only from a download without errors:
// settings that failed to read would otherwise go out as empty or stale.
// A file that cannot be written is part of how the download ended, so it
// goes into the outcome.
void WriteDownloadFiles(CliSession &session, const CliRequest &request, RunOutcome &download, SerialClaims *claims,
                        DownloadFiles &files)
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
    try {
        const PortAddress holder =
            download.errors == 0 && claims != nullptr ? claims->Claim(proposed, request.port) : PortAddress();
        if (!holder.IsNone()) {
            const QString text = QStringLiteral("The radio on %1 has the serial number %2, as the radio on %3 "
                                                "has; %4 was not written again.")
                                     .arg(request.port.Text(), serialText, holder.Text(), output);
            session.Out().Err(QStringLiteral("Error: ") + text);
            files.messages.append({QStringLiteral("duplicate-serial"), text});
            files.status = kExitCountedErrors;
        } else if (download.errors == 0) {
            WriteConfigurationFile(download.configuration, output, ConfigurationFileOptions{request.withPassword});
            files.file = output;
            session.Out().Err(QStringLiteral("Frequency list saved to %1").arg(output));
        } else {
            const QString text = QStringLiteral("The configuration file was not written: the download counted %1 "
                                                "errors.")
                                     .arg(download.errors);
            session.Out().Err(text);
            files.messages.append({QStringLiteral("file-not-written"), text});
        }
        if (!listing.isEmpty()) {
            WriteListingFile(download.configuration, listing);
            files.listing = listing;
            session.Out().Err(QStringLiteral("Settings exported to %1").arg(listing));
        }
    } catch (const FileWriteError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        download.unwrittenFile = e.Path();
        download.unwrittenReason = e.Reason();
        download.AddError(QStringLiteral("file-not-written"), e.Message());
    }
}

RadioRun DownloadRadio(CliSession &session, const CliRequest &request, const SettingsRecord &settings, StopRelay &stop,
                       SerialClaims *claims)
{
    const std::unique_ptr<TavoRadio> radio = MakeRadio(session, request, settings);
    Workflows workflows(*radio, session.Prompts());
    SetBaudAnswer(workflows, request);
    DownloadFiles files;
    const auto download = [&] {
        RunOutcome outcome = workflows.Download(TargetOf(request));
        // Only a download that read the whole radio leaves files: a stopped
        // or broken one would put half a radio in place of the user's file.
        // They are written before the report, which says whether they were.
        if (outcome.ReadWhole())
            WriteDownloadFiles(session, request, outcome, claims, files);
        return outcome;
    };
    const CliRunEnd end = RunWorkflow(session, workflows, request, download, stop);
    RadioRun run = RadioRunOf(end);
    run.file = files.file;
    run.listing = files.listing;
    run.messages << files.messages;
    if (run.status == kExitOk)
        run.status = files.status;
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
