// export-csv and import-csv: the window's CSV code on configuration files.
#include "app/core/ChannelCsvCommands.h"
#include "app/core/ConfigFileCommands.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "util/Error.h"

#include <QDir>

namespace {
// A cut-short warning is shown on stderr and the read still counts. A VexrError prints its message
// and gives nullopt, which both commands turn into kExitUsage.
std::optional<ConfigurationFileRead> ReadInput(CliSession &session, const QString &file)
{
    try {
        ConfigurationFileRead read = ReadConfigurationPath(file);
        if (const QString warning = CutShortWarning(read, file); !warning.isEmpty())
            session.Out().Err(QStringLiteral("Warning: ") + warning);
        return read;
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return std::nullopt;
    }
}
} // namespace

// Without --output the CSV bytes go to stdout and nothing else does; with --output the file is
// written and the confirmation goes to stderr, so stdout stays empty.
int RunExportCsv(CliSession &session, const CliRequest &request)
{
    const std::optional<ConfigurationFileRead> read = ReadInput(session, request.file);
    if (!read)
        return kExitUsage;
    const ChannelTable table = read->Table();
    try {
        if (request.output.isEmpty()) {
            const ChannelCsvWriting csv = ChannelCsvBytes(table);
            // The conversion's errors are thrown as one newline-joined message, so they reach the
            // same catch as a failed file write.
            if (!csv.errors.isEmpty())
                throw VexrError(csv.errors.join(QStringLiteral("\n")));
            session.Out().OutBytes(csv.bytes);
        } else {
            WriteChannelCsvFile(table, request.output);
            session.Out().Err(QStringLiteral("Channels written to %1").arg(QDir::toNativeSeparators(request.output)));
        }
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return kExitUsage;
    }
    return kExitOk;
}

// Any CSV error stops the command before the output file is written. Each error is printed with
// the CSV path in front, and every failure ends with kExitUsage.
int RunImportCsv(CliSession &session, const CliRequest &request)
{
    const std::optional<ConfigurationFileRead> read = ReadInput(session, request.file);
    if (!read)
        return kExitUsage;
    ChannelCsvReading csv;
    try {
        csv = ReadChannelCsvFile(request.csv);
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return kExitUsage;
    }
    if (!csv.errors.isEmpty()) {
        for (const QString &error : csv.errors)
            session.Out().Err(QStringLiteral("Error: %1: %2").arg(QDir::toNativeSeparators(request.csv), error));
        return kExitUsage;
    }
    // A copy: the read configuration is left as it was. Only its channel table is replaced, and
    // every setting from FILE is kept.
    RadioConfiguration configuration = read->configuration;
    configuration.channels = csv.table;
    try {
        WriteConfigurationFile(configuration, request.output);
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return kExitUsage;
    }
    session.Out().Err(QStringLiteral("Channels from %1 written to %2")
                          .arg(QDir::toNativeSeparators(request.csv), QDir::toNativeSeparators(request.output)));
    return kExitOk;
}
