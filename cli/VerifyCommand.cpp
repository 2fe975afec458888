/*
 * Checks one configuration file against the FCC rules for the verify command and reports the
 * result as text or as one JSON document. Verify reads the file and stops with a usage status when
 * the file cannot be used or holds values an upload could not send. Otherwise it collects the FCC
 * findings and sets the status from them. RunVerify prints either the JSON document or the
 * findings report and returns the outcome's status. The outcome keeps whatever configuration was
 * read, even when the check stopped early, so the JSON document can still show it.
 */
#include "channels/FccRuleCheck.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ConfigurationInput.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "config/ConfigurationJson.h"

#include <vector>

namespace {

struct VerifyOutcome {
    // Stays kExitOk only when the check ran and found nothing; each early return overwrites it.
    int status = kExitOk;
    std::optional<RadioConfiguration> configuration; // as the file gives it
    // None when the file stopped the check before it ran: no findings is
    // then not a clean bill.
    std::optional<std::vector<FccFinding>> findings;
    QJsonArray errors;
};

VerifyOutcome Verify(CliSession &session, const QString &file)
{
    VerifyOutcome outcome;
    ConfigurationFileInput input = ReadConfigurationInput(file);
    PrintWarning(session, input.warning);
    // Set before the usability test, so an unusable file still puts what was read into the JSON
    // document.
    outcome.configuration = input.read;
    if (!input.Usable()) {
        session.Out().Err(QStringLiteral("Error: ") + input.error);
        outcome.errors.append(MessageJson(input.errorCode, input.error));
        outcome.status = kExitUsage;
        return outcome;
    }
    // A file the upload could not send is worse than any finding, and is
    // reported first.
    RadioConfiguration configuration = *input.read;
    // Send problems end the check before any FCC rule is applied, so findings stay unset and print
    // as null.
    const QStringList problems = RadioProblems(session, configuration);
    if (!problems.isEmpty()) {
        for (const QString &problem : problems)
            outcome.errors.append(MessageJson(QStringLiteral("value-cannot-be-sent"), problem));
        outcome.status = kExitUsage;
        return outcome;
    }
    outcome.findings = FccFindings(configuration);
    // Any finding at all, however many, gives kExitFccFindings.
    outcome.status = outcome.findings->empty() ? kExitOk : kExitFccFindings;
    return outcome;
}

QJsonValue FindingsOrNull(const std::optional<std::vector<FccFinding>> &findings)
{
    // Null means the check never ran; an empty array means it ran and found nothing.
    return findings ? QJsonValue(FindingsJson(*findings)) : QJsonValue(QJsonValue::Null);
}

QJsonObject VerifyJson(const QString &file, const VerifyOutcome &outcome)
{
    return QJsonObject{
        {QStringLiteral("command"), QStringLiteral("verify")},
        {QStringLiteral("status"), outcome.status},
        {QStringLiteral("file"), file},
        {QStringLiteral("configuration"),
         outcome.configuration ? QJsonValue(ConfigurationJson(*outcome.configuration)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("findings"), FindingsOrNull(outcome.findings)},
        {QStringLiteral("errors"), outcome.errors},
    };
}

} // namespace

int RunVerify(CliSession &session, const CliRequest &request)
{
    const VerifyOutcome outcome = Verify(session, request.file);
    // With --json only the document is printed, not the findings text; without it nothing is
    // printed when the check did not run.
    if (request.json) {
        PrintJson(session.Out(), VerifyJson(request.file, outcome));
    } else if (outcome.findings) {
        PrintFindings(session, FccReportText(*outcome.findings));
    }
    // Printed in both modes, through Err, so with --json the document is still the only thing
    // written through Out.
    if (outcome.findings && outcome.findings->empty())
        session.Out().Err(QStringLiteral("No obvious issues were found in your device settings."));
    return outcome.status;
}
