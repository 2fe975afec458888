/*
 * Reads and writes channel tables as CSV and runs the export and import menu commands around them.
 * Export turns the grid into a table and writes the file atomically, but only when every row
 * converts. Import reads through a size cap and returns the table for the caller to show, leaving
 * the form untouched. Both dialogs start in the folder of the form's last configuration file.
 * Problems reach the user in a box trimmed to its first twenty lines.
 */
#include "app/core/ChannelCsvCommands.h"

#include "app/core/FormModel.h"
#include "app/core/LogModel.h"
#include "channels/ChannelConversion.h"
#include "files/FileNames.h"
#include "filewrite/SafeWrite.h"
#include "files/SmallFile.h"
#include "util/Error.h"
#include "util/Prompts.h"

#include <QDir>

namespace {
// 200 channels take about 10 KB; a file far beyond is no channel table.
constexpr qint64 kLargestCsvBytes = qint64{1024} * 1024;

// Label and pattern pairs separated by "|", the form FileDialogRequest.filter takes here.
const QString kCsvFilter = QStringLiteral("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*");

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A box cannot show thousands of lines; the first ones tell what is wrong.
QString ProblemList(const QStringList &problems)
{
    // With 25 problems the box shows the first 20, then "... and 5 more."
    constexpr int kShown = 20;
    QStringList shown = problems.mid(0, kShown);
    if (problems.size() > kShown)
        shown << QStringLiteral("... and %1 more.").arg(problems.size() - kShown);
    return shown.join(QStringLiteral("\r\n"));
}
} // namespace

ChannelCsvReading ReadChannelCsvFile(const QString &path)
{
    return ReadChannelCsv(ReadSmallFile(path, kLargestCsvBytes, QStringLiteral("channel table")));
}

void WriteChannelCsvFile(const ChannelTable &table, const QString &path)
{
    const ChannelCsvWriting csv = ChannelCsvBytes(table);
    // A table that cannot be said in CSV stops here, before the file is touched, so an existing
    // file stays as it was.
    if (!csv.errors.isEmpty())
        throw VexrError(csv.errors.join(QStringLiteral("\r\n")));
    WriteFileAtomically(path, csv.bytes);
}

CommandResult ExportChannelsCsv(FormModel &form, LogModel &log, const QString &path)
{
    CommandResult result;
    const GridChannels channels = ChannelTableOfGrid(form.Grid, CurrentNumberFormat());
    // A refusal writes and logs nothing; the grid's problems go back to the caller to show.
    if (!channels.errors.isEmpty()) {
        result.outcome = CommandResult::Outcome::Refused;
        result.problems = channels.errors;
        return result;
    }
    WriteChannelCsvFile(channels.table, path);
    log.LogStat(QStringLiteral("Channels exported to %1").arg(path));
    return result;
}

void ExportChannelsCsvAs(FormModel &form, LogModel &log, Prompts &prompts)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Export Channels (CSV)");
    request.defaultExtension = QStringLiteral(".csv");
    request.filter = kCsvFilter;
    // The form's last configuration file only picks the starting folder; exporting does not change
    // it.
    request.initialFolder = FolderOfFile(form.LastConfigurationFile);
    request.fileName = QStringLiteral("Channels.csv");
    const std::optional<QString> chosen = prompts.SaveFileName(request);
    if (!chosen)
        return;
    const CommandResult result = ExportChannelsCsv(form, log, *chosen);
    if (result.outcome == CommandResult::Outcome::Refused) {
        prompts.ShowMessage(MessageKind::Error, QStringLiteral("Nothing was exported. Correct these values first:\r\n")
                                                    + ProblemList(result.problems));
    }
}

std::optional<ChannelTable> ImportChannelsCsvFile(FormModel &form, LogModel &log, Prompts &prompts)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Import Channels (CSV)");
    request.defaultExtension = QStringLiteral(".csv");
    request.filter = kCsvFilter;
    request.initialFolder = FolderOfFile(form.LastConfigurationFile);
    const std::optional<QString> chosen = prompts.OpenFileName(request);
    if (!chosen)
        return std::nullopt;
    // The status line never goes on telling of an earlier import.
    const QString nothing = QStringLiteral("Nothing was imported from %1.").arg(*chosen);
    ChannelCsvReading reading;
    try {
        // A file that cannot be opened or is too large still resets the status line. The error
        // then goes on to the caller to report.
        reading = ReadChannelCsvFile(*chosen);
    } catch (const VexrError &) {
        log.Stat(nothing);
        throw;
    }
    // One bad line rejects the whole file: the form is never given a partial table.
    if (!reading.errors.isEmpty()) {
        log.LogStat(nothing);
        prompts.ShowMessage(MessageKind::Error,
                            QStringLiteral("Nothing was imported from %1:\r\n").arg(Shown(*chosen))
                                + ProblemList(reading.errors));
        return std::nullopt;
    }
    log.LogStat(QStringLiteral("Channels imported from %1").arg(*chosen));
    return reading.table;
}
