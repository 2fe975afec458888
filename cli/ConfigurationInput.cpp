/*
 * Reads a configuration file for an upload or a verify, where nothing can be filled in from
 * elsewhere, and prints what the command line reports about it. ReadConfigurationInput turns a
 * read failure into the "file-unreadable" code, keeps the file's configuration with the channel
 * table the file describes, records a cut-short warning, and flags any setting that is not known.
 * ConfigurationInput prints the warning, then any error, and returns a value only when the input
 * is usable. RadioProblems and ConfigurationFitsRadio print each upload-check problem on stderr,
 * and PrintFindings writes the findings on stdout.
 */
#include "cli/ConfigurationInput.h"

#include "app/core/ConfigFileCommands.h"
#include "app/core/UploadCheck.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "files/ConfigurationFileKeys.h"
#include "util/Error.h"

#include <QStringList>

namespace {
// The keys whose settings an upload writes, in the file's order.
QStringList MissingKeys(const RadioConfiguration &c)
{
    QStringList missing;
    for (const FileSetting &setting : RadioFileSettings(c)) {
        // Every state other than Known counts as missing, not only a setting the file leaves out.
        if (setting.state != FileSetting::State::Known)
            missing << setting.key;
    }
    return missing;
}
} // namespace

ConfigurationFileInput ReadConfigurationInput(const QString &file)
{
    ConfigurationFileInput input;
    ConfigurationFileRead read;
    try {
        read = ReadConfigurationPath(file);
    } catch (const VexrError &e) {
        input.errorCode = QStringLiteral("file-unreadable");
        input.error = e.Message();
        return input;
    }
    RadioConfiguration configuration = read.configuration;
    // Only the returned copy gets the table the file describes; MissingKeys below still checks the
    // configuration as it was read.
    configuration.channels = read.Table();
    // `read` is filled even when settings turn out to be missing, but the error code then makes
    // Usable() false, so ConfigurationInput returns no value.
    input.read = configuration;
    input.warning = CutShortWarning(read, file);
    const QStringList missing = MissingKeys(read.configuration);
    if (!missing.isEmpty()) {
        input.errorCode = QStringLiteral("settings-missing");
        // With missing keys A and B, the message reads "{file} does not set A, B; …".
        input.error = QStringLiteral("%1 does not set %2; an upload writes every setting, so the file must name each "
                                     "(a setting a list does not hold counts as missing).")
                          .arg(file, missing.join(QStringLiteral(", ")));
    }
    return input;
}

void PrintWarning(CliSession &session, const QString &warning)
{
    if (!warning.isEmpty())
        session.Out().Err(QStringLiteral("Warning: ") + warning);
}

std::optional<RadioConfiguration> ConfigurationInput(CliSession &session, const QString &file)
{
    ConfigurationFileInput input = ReadConfigurationInput(file);
    // The warning is printed before the usability check, so a file that is cut short and also
    // lacks settings shows both lines.
    PrintWarning(session, input.warning);
    if (!input.Usable()) {
        session.Out().Err(QStringLiteral("Error: ") + input.error);
        return std::nullopt;
    }
    return input.read;
}

QStringList RadioProblems(CliSession &session, RadioConfiguration &configuration)
{
    QStringList problems = CheckConfigurationForUpload(configuration, session.Prompts());
    for (const QString &problem : problems)
        session.Out().Err(QStringLiteral("Error: ") + problem);
    return problems;
}

bool ConfigurationFitsRadio(CliSession &session, RadioConfiguration &configuration)
{
    return RadioProblems(session, configuration).isEmpty();
}

void PrintFindings(CliSession &session, const QString &findings)
{
    // The 25 KHz summary is put in front with its own line break, so a
    // report of that summary alone ends in one.
    QString lines = findings;
    // Every trailing line end is removed, so "A\n\n" becomes "A" and Out adds exactly one;
    // findings made only of line ends print nothing.
    while (lines.endsWith(QLatin1Char('\n')) || lines.endsWith(QLatin1Char('\r')))
        lines.chop(1);
    if (!lines.isEmpty())
        session.Out().Out(lines);
}
