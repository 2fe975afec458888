/*
 * Writes a text listing of the form's configuration and runs the menu command that asks where to
 * put it. The form is read back with documented defaults filled in, and any text that cannot be
 * read refuses the export before a file is written. The listing carries the program's file name,
 * its version and the local time of writing.
 */
#include "app/core/ConfigurationExport.h"

#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "app/core/LogModel.h"
#include "app/core/VersionText.h"
#include "files/ConfigurationListing.h"
#include "files/FileNames.h"
#include "files/LocalDateTime.h"
#include "filewrite/SafeWrite.h"
#include "files/TextFileLines.h"
#include "util/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

void WriteListingFile(const RadioConfiguration &configuration, const QString &path)
{
    ListingContent content = ListingContentOf(configuration);
    // The executable's file name only, without its folder.
    content.programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    content.versionText = VersionText();
    content.dateTimeText = LocalDateTimeText(QDateTime::currentDateTime(), QLocale::system());
    WriteFileAtomically(path, TextFileBytes(ConfigurationListingLines(content)));
}

CommandResult ExportListing(FormModel &form, LogModel &log, const QString &path)
{
    // Recorded and shown before the form is read, so a refused export still moves the folder where
    // later dialogs open.
    form.LastConfigurationFile = path;
    log.Stat(QStringLiteral("Save configuration to %1").arg(path));
    FillDocumentedDefaults(form, CurrentNumberFormat());
    CommandResult result;
    FormReading reading = ConfigurationOfForm(form, CurrentNumberFormat());
    if (!reading.errors.isEmpty()) {
        result.outcome = CommandResult::Outcome::Refused;
        result.problems = reading.errors;
        return result;
    }
    WriteListingFile(reading.configuration, path);
    result.configuration = reading.configuration;
    return result;
}

void ExportListingAs(FormModel &form, LogModel &log, Prompts &prompts,
                               const ShowFileInFolder &showInFolder)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Export Configuration Listing");
    request.defaultExtension = QStringLiteral(".txt");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    request.initialFolder = FolderOfFile(form.LastConfigurationFile);
    // The serial number cell is made safe for a file name first. With a serial like 1234 the
    // proposal is "VexR_1234.txt".
    request.fileName =
        QStringLiteral("VexR_") + FileNameSafeText(form.DeviceInfo.Cell(InfoGridModel::SerialRow, 1)) + QStringLiteral(".txt");
    const std::optional<QString> chosen = prompts.SaveFileName(request);
    if (!chosen)
        return;
    const QString &file = *chosen;
    const CommandResult result = ExportListing(form, log, file);
    if (result.outcome == CommandResult::Outcome::Refused) {
        prompts.ShowMessage(MessageKind::Error, QStringLiteral("Nothing was exported. Correct these values first:\r\n")
                                                    + result.problems.join(QStringLiteral("\r\n")));
        return;
    }
    // The question is always asked after a successful export. The folder is shown only on a yes
    // and when a callback was given.
    if (prompts.AskYesNo(MessageKind::Information,
                         QStringLiteral("Exported configuration report to %1\r\nWould you like to open the folder?")
                             .arg(file))
        && showInFolder) {
        showInFolder(file);
    }
    // Logged whatever the answer to the folder question.
    log.LogStat(QStringLiteral("Settings exported to %1").arg(file));
}
