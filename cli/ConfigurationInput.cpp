#include "cli/ConfigurationInput.h"

#include "app/core/ConfigFileCommands.h"
#include "app/core/UploadCheck.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "util/Error.h"

#include <QStringList>

namespace {
// The keys whose settings an upload writes, in the file's order.
QStringList MissingKeys(const RadioSettings &s)
{
    QStringList missing;
    const auto need = [&missing](bool known, const char *key) {
        if (!known)
            missing << QLatin1String(key);
    };
    need(s.workMode.IsKnown(), "MODE");
    need(s.currentChannel.IsKnown(), "CHANNEL");
    need(s.protocol.IsKnown(), "PROTOCOL");
    need(s.fec.IsKnown(), "FEC");
    need(s.powerLevel.IsKnown(), "OUTPOWER");
    need(s.linkRate.IsKnown(), "LINKRATE");
    need(s.uartRate.IsKnown(), "UART");
    need(s.callSign.IsKnown(), "CALLSIGN");
    need(s.callSignInterval.IsKnown(), "CALLSIGNINT");
    need(s.warningDecivolts.IsKnown(), "LOWVWARN");
    need(s.txDisableDecivolts.IsKnown(), "TXVDISABLE");
    return missing;
}
} // namespace

std::optional<RadioConfiguration> ConfigurationInput(CliSession &session, const QString &file)
{
    ConfigurationFileRead read;
    try {
        read = ReadConfigurationPath(file);
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return std::nullopt;
    }
    const QStringList missing = MissingKeys(read.configuration.settings);
    if (!missing.isEmpty()) {
        session.Out().Err(QStringLiteral("Error: %1 does not set %2; an upload writes every setting, so the file "
                                         "must name each (a setting a list does not hold counts as missing).")
                              .arg(file, missing.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    RadioConfiguration configuration = read.configuration;
    configuration.channels = read.Table();
    return configuration;
}

bool ConfigurationFitsRadio(CliSession &session, RadioConfiguration &configuration)
{
    const QStringList problems = CheckConfigurationForUpload(configuration, session.Prompts());
    for (const QString &problem : problems)
        session.Out().Err(QStringLiteral("Error: ") + problem);
    return problems.isEmpty();
}

void PrintFindings(CliSession &session, const QString &findings)
{
    // The 25 KHz summary is put in front with its own line break, so a
    // report of that summary alone ends in one.
    QString lines = findings;
    while (lines.endsWith(QLatin1Char('\n')) || lines.endsWith(QLatin1Char('\r')))
        lines.chop(1);
    if (!lines.isEmpty())
        session.Out().Out(lines);
}
