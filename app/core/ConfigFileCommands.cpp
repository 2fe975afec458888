/*
 * Moves whole configurations between files and the form. ReadConfigurationPath parses a file, and
 * LoadConfiguration shows it, blanking the edits the file leaves empty and filling the channel
 * grid row by row. SaveConfiguration fills documented defaults, reads the form back and writes it.
 * The dialog commands wrap these and turn refusals into error boxes and warnings into warning
 * boxes. Each load or save records its path in the form's LastConfigurationFile, which places the
 * next dialog; opening a backup restores the earlier value afterwards.
 */
#include "app/core/ConfigFileCommands.h"

#include "app/core/BackupList.h"
#include "app/core/UploadBackup.h"

#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "app/core/FormSettingFields.h"
#include "app/core/LogModel.h"
#include "channels/ChannelConversion.h"
#include "channels/ChannelEditing.h"
#include "util/NumberText.h"
#include "files/ConfigurationWriter.h"
#include "files/FileNames.h"
#include "files/LocalDateTime.h"
#include "files/TextEncoding.h"
#include "util/Error.h"
#include "util/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kExtension = QStringLiteral(".VexRadioConfig");
const QString kFilter = QStringLiteral("Radio Configuration Files|*.VexRadioConfig|All Files (*.*)|*.*");

QString SerialNumberCell(const FormModel &form)
{
    return form.DeviceInfo.Cell(InfoGridModel::SerialRow, 1);
}

CommandResult Refused(const QStringList &problems)
{
    CommandResult result;
    result.outcome = CommandResult::Outcome::Refused;
    result.problems = problems;
    return result;
}

// An "SN" line empties the grid first; rows the file names replace their
// own texts. The bandwidth shows as the file writes it (12.5 or 25.0) until
// the grid is next cleaned up.
void ShowFileChannels(ChannelGridModel &grid, const ConfigurationFileRead &read)
{
    // The batch spans the clearing and every row change, so the grid takes them as one update.
    ChannelGridModel::Batch batch(grid);
    if (read.replacesTable) {
        // "User deletes all frequencies." is logged, as Clear All does.
        ClearAllChannels(grid);
    }
    // File row i goes to grid row i + 1. Rows the file does not name are skipped and keep what the
    // grid showed, unless the table was cleared above.
    for (int i = 0; i < kChannelCount; ++i) {
        if (!read.rows[i])
            continue;
        // A channel without frequencies is an empty slot: a blank row.
        if (IsEmptySlot(*read.rows[i])) {
            grid.EmptyRow(i + 1);
            continue;
        }
        ChannelRowTexts texts = RowTextsOf(*read.rows[i]);
        if (IsKnownBandwidthCode(read.rows[i]->bandwidth))
            texts.bandwidth = FloatToGrouped(read.rows[i]->bandwidth == kBandwidthCode25 ? 25.0 : 12.5, 1);
        grid.SetRowTexts(i + 1, texts);
    }
}

// The edits a file names with an empty value show empty, as the file has
// them; the documented default fills them when a command uses them.
void EmptyNamedEdits(FormModel &form, const QStringList &keys)
{
    for (const SettingRow &row : SettingRows()) {
        // Only number and voltage edits are blanked; other kinds named with an empty value keep
        // what ShowConfiguration gave them.
        const bool edit = row.kind == SettingKind::Number || row.kind == SettingKind::Voltage;
        if (edit && keys.contains(QLatin1String(row.fileKey)))
            FormFieldOf(form, row.id).text->SetText(QString());
    }
}
} // namespace

QString CutShortWarning(const ConfigurationFileRead &read, const QString &path)
{
    // Zero means the last line ended properly, so there is nothing to warn of.
    if (read.unendedLastLine == 0)
        return QString();
    return QStringLiteral("%1 may be cut short: its last line, line %2, has no line end. Check that the file is whole.")
        .arg(QDir::toNativeSeparators(path))
        .arg(read.unendedLastLine);
}

ConfigurationFileRead ReadConfigurationPath(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        throw VexrError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), in.errorString()));
    }
    // Enough characters to tell UTF-16 text from bytes.
    constexpr qint64 kUtf16Probe = 512;
    // peek() does not consume the probed bytes, so the reader below still starts at the beginning
    // of the file.
    if (LooksLikeUtf16(in.peek(kUtf16Probe)))
        throw VexrError(Utf16FileText(path));
    ConfigurationFileRead read;
    const std::optional<ConfigurationReadError> error = ReadConfigurationFile(in, read);
    // The device error is checked before the parse error, so a failed read is reported as such and
    // not as the bad line it may have caused.
    if (in.error() != QFileDevice::NoError) {
        throw VexrError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(QDir::toNativeSeparators(path), in.errorString()));
    }
    if (error) {
        throw VexrError(QStringLiteral("Error reading line %1 of '%2'\r\n  %3\n\rNothing was loaded from the file.")
                            .arg(QString::number(error->line), path, error->reason));
    }
    return read;
}

CommandResult LoadConfiguration(FormModel &form, LogModel &log, const QString &path)
{
    // Recorded before the read, so even a file that is refused becomes the folder the next dialog
    // opens in.
    form.LastConfigurationFile = path;
    log.Stat(QStringLiteral("Read frequencies from %1").arg(path));
    ConfigurationFileRead read;
    try {
        read = ReadConfigurationPath(path);
    } catch (const VexrError &e) {
        return Refused({e.Message()});
    }
    RadioConfiguration shown = read.configuration;
    // The file's serial number names the radio it came from, not the one
    // connected; the channels go in by rows.
    shown.identity = RadioIdentity{};
    // An empty channel setting keeps ShowConfiguration from touching the grid; ShowFileChannels
    // fills it below.
    shown.channels = Setting<ChannelTable>();
    ShowConfiguration(form, shown);
    // Runs after ShowConfiguration, so the blanks the file asks for are what remain in those
    // edits.
    EmptyNamedEdits(form, read.emptyValues);
    ShowFileChannels(form.Grid, read);
    // Called once the rows are in, after every change the load makes to the grid.
    form.Grid.NoteReloaded();
    log.Stat(QStringLiteral("Frequencies read from file %1").arg(path));
    CommandResult result;
    // A possibly cut-short file is still fully loaded; the warning goes to the log and back to the
    // caller.
    if (const QString warning = CutShortWarning(read, path); !warning.isEmpty()) {
        log.Log(warning);
        result.warnings << warning;
    }
    return result;
}

CommandResult SaveConfiguration(FormModel &form, LogModel &log, const QString &path)
{
    // Empty edits get their documented defaults first, so a blank field is saved as that default
    // and not refused.
    FillDocumentedDefaults(form, CurrentNumberFormat());
    const FormReading reading = ConfigurationOfForm(form, CurrentNumberFormat());
    if (!reading.errors.isEmpty())
        return Refused(reading.errors);
    // Updated only once the form reads cleanly, so a refused save leaves the last file as it was.
    form.LastConfigurationFile = path;
    log.Stat(QStringLiteral("Save frequencies to %1").arg(path));
    ConfigurationFileOptions options;
    // The caster password reaches the file only when the form's save-password option is on.
    options.includeCasterPassword = form.SaveCasterPassword.Value();
    WriteConfigurationFile(reading.configuration, path, options);
    log.Stat(QStringLiteral("Frequency list saved to %1").arg(path));
    CommandResult result;
    result.configuration = reading.configuration;
    return result;
}

// Its filters show only their extension, so a name typed without one gets
// it, or Open would not list the file.
FileDialogRequest ConfigurationFileDialog(const QString &title)
{
    FileDialogRequest request;
    request.title = title;
    request.defaultExtension = kExtension;
    request.filter = kFilter;
    return request;
}

namespace {
void ShowWarnings(Prompts &prompts, const CommandResult &result)
{
    if (!result.warnings.isEmpty())
        prompts.ShowMessage(MessageKind::Warning, result.warnings.join(QStringLiteral("\r\n")));
}

std::optional<QString> OpenFromDialog(FormModel &form, LogModel &log, Prompts &prompts,
                                      const FileDialogRequest &request)
{
    std::optional<QString> chosen = prompts.OpenFileName(request);
    if (!chosen)
        return std::nullopt;
    const CommandResult result = LoadConfiguration(form, log, *chosen);
    if (result.outcome == CommandResult::Outcome::Refused) {
        prompts.ShowMessage(MessageKind::Error, result.problems.join(QStringLiteral("\r\n")));
        return std::nullopt;
    }
    ShowWarnings(prompts, result);
    return chosen;
}
} // namespace

std::optional<QString> OpenConfigurationFile(FormModel &form, LogModel &log, Prompts &prompts)
{
    // An empty title, so the dialog shows its own default.
    FileDialogRequest request = ConfigurationFileDialog(QString());
    request.initialFolder = FolderOfFile(form.LastConfigurationFile);
    request.fileName = NameOfFile(form.LastConfigurationFile);
    return OpenFromDialog(form, log, prompts, request);
}

std::optional<QString> OpenBackupFile(FormModel &form, LogModel &log, Prompts &prompts)
{
    const QString folder = BackupFolder();
    const QList<BackupEntry> backups = ListBackups(folder);
    if (backups.isEmpty()) {
        prompts.ShowMessage(MessageKind::Information,
                            QStringLiteral("There are no backups yet. Before an upload writes anything, it reads "
                                           "the radio into a backup in %1.")
                                .arg(QDir::toNativeSeparators(folder)));
        return std::nullopt;
    }
    RowChoiceRequest request;
    request.title = QStringLiteral("Open Backup");
    request.text = QStringLiteral("Backups that uploads took of the radios before writing them, newest first, "
                                  "in %1:")
                       .arg(QDir::toNativeSeparators(folder));
    request.headings = {QStringLiteral("Serial Number"), QStringLiteral("Taken"), QStringLiteral("Model"),
                        QStringLiteral("File")};
    request.acceptText = QStringLiteral("Open");
    for (const BackupEntry &backup : backups) {
        // Cells follow the order of the headings: serial number, local time taken, model, file
        // name.
        request.rows << QStringList{backup.serialNumber, LocalDateTimeText(backup.taken, QLocale::system()),
                                    backup.model, QFileInfo(backup.path).fileName()};
    }
    const std::optional<int> chosen = prompts.ChooseRow(request);
    // Cancelling, or an index outside the list, opens nothing.
    if (!chosen || *chosen < 0 || *chosen >= backups.size())
        return std::nullopt;
    const QString path = backups.at(*chosen).path;
    // LoadConfiguration records the path it loads, so the user's own last file is saved here and
    // put back straight after, refused load or not.
    const QString userFile = form.LastConfigurationFile;
    const CommandResult result = LoadConfiguration(form, log, path);
    form.LastConfigurationFile = userFile;
    if (result.outcome == CommandResult::Outcome::Refused) {
        prompts.ShowMessage(MessageKind::Error, result.problems.join(QStringLiteral("\r\n")));
        return std::nullopt;
    }
    ShowWarnings(prompts, result);
    return path;
}

std::optional<QString> SaveConfigurationFile(FormModel &form, LogModel &log, Prompts &prompts)
{
    FileDialogRequest request = ConfigurationFileDialog(QStringLiteral("Save to Frequency List File"));
    request.initialFolder = FolderOfFile(form.LastConfigurationFile);
    // The proposed name is built from the serial number shown in the device info grid.
    request.fileName = ProposedConfigurationFileName(SerialNumberCell(form));
    std::optional<QString> chosen = prompts.SaveFileName(request);
    if (!chosen)
        return std::nullopt;
    const CommandResult result = SaveConfiguration(form, log, *chosen);
    if (result.outcome == CommandResult::Outcome::Refused) {
        prompts.ShowMessage(MessageKind::Error, QStringLiteral("Nothing was saved. Correct these values first:\r\n")
                                                    + result.problems.join(QStringLiteral("\r\n")));
        return std::nullopt;
    }
    return chosen;
}
