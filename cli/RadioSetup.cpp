/*
 * Sets up what a radio run needs from Settings.ini and the command line. ReadToolSettings reads
 * the settings, warning on stderr about a problem. MakeRadio builds the radio on an AnyPort,
 * applies the password and extended logging, and fills the session's form with the upload options,
 * port and baud rate, which later code reads, as UploadRadio does for its options.
 */
#include "cli/RadioSetup.h"

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "files/SettingsFile.h"
#include "radio/ComPorts.h"
#include "radio/AnyPort.h"
#include "radio/TavoRadio.h"
#include "util/Error.h"
#include "util/LogSink.h"

#include <QDir>

SettingsRecord ReadToolSettings(Console &console)
{
    SettingsRecord defaults;
    defaults.LastConfigurationFile = DefaultConfigurationFile();
    QString problem;
    SettingsRecord settings = ReadSettings(defaults, &problem);
    if (!problem.isEmpty())
        console.Err(QStringLiteral("Warning: ") + problem);
    return settings;
}

std::unique_ptr<TavoRadio> MakeRadio(CliSession &session, const CliRequest &request)
{
    // This overload reads the settings itself; a run of several radios reads them once and passes
    // them to the other overload.
    return MakeRadio(session, request, ReadToolSettings(session.Out()));
}

std::unique_ptr<TavoRadio> MakeRadio(CliSession &session, const CliRequest &request, const SettingsRecord &settings)
{
    session.Form().LastConfigurationFile = settings.LastConfigurationFile;

    auto radio = std::make_unique<TavoRadio>(std::make_unique<AnyPort>());
    try {
        // A password that SetProgrammingPassword rejects throws VexrError. It is caught, so the
        // run goes on with a logged line and a warning instead of ending.
        radio->SetProgrammingPassword(settings.ProgrammingPassword);
    } catch (const VexrError &e) {
        // As the window does: say so, and try the factory password.
        LogLine(QStringLiteral(" !ProgrammingPassword in the settings file ignored: %1").arg(e.Message()));
        session.Out().Err(QStringLiteral("Warning: the ProgrammingPassword in %1 is not used: %2 The factory "
                                         "password is used instead.")
                              .arg(QDir::toNativeSeparators(SettingsFilePath()), e.Message()));
    }
    radio->SetExtendedLogging(settings.ExtendedLogging);

    FormModel &form = session.Form();
    form.ExtendedLogging.SetValue(settings.ExtendedLogging);
    form.BackupBeforeUpload.SetValue(settings.BackupBeforeUpload);
    form.VerifyAfterUpload.SetValue(settings.VerifyAfterUpload);
    form.WriteEverySetting.SetValue(settings.WriteEverySetting);
    // The form's port list holds only the command line's port, selected at index 0.
    form.Port.SetItems({request.port.Text()}, 0);
    // The baud index is looked up among the form's own rates by the text given on the command
    // line.
    form.Baud.SetIndex(static_cast<int>(form.Baud.Items().indexOf(request.baud)));
    // Said before the run, whose rate the server ignores, so the run's
    // outcome is read with it in mind.
    if (request.baudGiven && request.port.GetKind() == PortAddress::Kind::Tcp)
        session.Out().Err(QStringLiteral("%1 is raw TCP: the server's own line rate applies.").arg(request.port.Text()));
    return radio;
}
