#include "app/core/UploadCheck.h"
#include "app/core/Workflows.h"
#include "channels/FccRuleCheck.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ConfigurationInput.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/RadioSetup.h"
#include "cli/RunReport.h"
#include "cli/WorkflowRun.h"
#include "files/PerRadioTable.h"
#include "files/SmallFile.h"
#include "radio/TavoRadio.h"
#include "util/Error.h"

#include <QJsonArray>

#include <optional>

namespace {

// A per-radio table names a few hundred radios at most.
constexpr qint64 kLargestTableBytes = qint64{1024} * 1024;

// What every radio of the run gets: the file, and the rows of --per-radio.
struct UploadPlan {
    RadioConfiguration base;
    std::optional<PerRadioTable> table;
    QList<RadioConfiguration> rowConfigurations; // each row's, as checked, in the table's order
    QString baseFindings;   // the FCC check's findings for the file, as it reports them
    QStringList findings;   // one each; the rows' own ones with the row named
};

QStringList Lines(const QString &text)
{
    QStringList lines = PlainLines(text).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

// Reads --per-radio and puts every row's values through the checks the
// file's went through. False, with each problem on stderr, when any fails.
bool ReadRows(CliSession &session, const CliRequest &request, UploadPlan &plan)
{
    PerRadioTableReading read;
    try {
        read = ReadPerRadioTable(ReadSmallFile(request.perRadio, kLargestTableBytes, QStringLiteral("per-radio table")));
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return false;
    }
    for (const QString &error : read.errors)
        session.Out().Err(QStringLiteral("Error: %1: %2").arg(request.perRadio, error));
    if (!read.errors.isEmpty())
        return false;
    bool fits = true;
    for (const PerRadioRow &row : read.table.rows) {
        RadioConfiguration &own = plan.rowConfigurations.emplace_back(WithRowValues(plan.base, row));
        const QString name = RowName(read.table, row);
        for (const QString &problem : CheckConfigurationForUpload(own, session.Prompts())) {
            session.Out().Err(QStringLiteral("Error: %1 (line %2 of %3): %4").arg(name).arg(row.line).arg(request.perRadio, problem));
            fits = false;
        }
        for (const QString &finding : Lines(FccRuleCheck(own))) {
            if (!plan.findings.contains(finding))
                plan.findings << QStringLiteral("%1: %2").arg(name, finding);
        }
    }
    plan.table = read.table;
    return fits;
}

// The configuration a radio gets: its row's, as checked, or the file's.
const RadioConfiguration &ConfigurationOf(const UploadPlan &plan, const PerRadioRow *row)
{
    if (row == nullptr)
        return plan.base;
    return plan.rowConfigurations.at(row - plan.table->rows.constData());
}

RadioRun UploadRadio(CliSession &session, const CliRequest &request, const SettingsRecord &settings,
                     const UploadPlan &plan, StopRelay &stop)
{
    RadioConfiguration configuration = plan.base;
    QString rowName;
    const auto noRow = [&request](const QString &radio) {
        return QStringLiteral("%1 has no row in %2; --require-row skips it.").arg(radio, request.perRadio);
    };
    if (plan.table && !plan.table->bySerialNumber) {
        if (const PerRadioRow *row = plan.table->RowFor(request.port, QString())) {
            configuration = ConfigurationOf(plan, row);
            rowName = RowName(*plan.table, *row);
        } else if (request.requireRow) {
            // Skipped before its port is opened.
            RadioRun run;
            const QString text = noRow(QStringLiteral("COM %1").arg(request.port));
            session.Out().Err(QStringLiteral("Error: ") + text);
            run.messages.append({QStringLiteral("no-row"), text});
            run.status = kExitCountedErrors;
            run.errors = 1;
            return FinishRadioRun(session, request, run);
        }
    }

    const std::unique_ptr<TavoRadio> radio = MakeRadio(session, request, settings);
    Workflows workflows(*radio, session.Form(), session.Prompts());
    Workflows::UploadOptions options;
    options.backup = session.Form().BackupBeforeUpload.Value() && !request.noBackup;
    options.verify = session.Form().VerifyAfterUpload.Value() && !request.noVerify;
    workflows.SetUploadOptions(options);
    SetBaudAnswer(workflows, request);
    bool withoutRow = false;
    if (plan.table && plan.table->bySerialNumber) {
        workflows.SetRadioChoice([&](const QString &serial, QString *problem) -> std::optional<RadioConfiguration> {
            if (const PerRadioRow *row = plan.table->RowFor(request.port, serial)) {
                rowName = RowName(*plan.table, *row);
                return ConfigurationOf(plan, row);
            }
            if (!request.requireRow)
                return plan.base;
            withoutRow = true;
            *problem = noRow(QStringLiteral("The radio with serial number %1").arg(serial));
            return std::nullopt;
        });
    }
    // Only --accept-fcc answers the liability question with Yes.
    const Workflows::FccAnswer answer = request.acceptFcc ? Workflows::FccAnswer::Accept : Workflows::FccAnswer::Decline;
    const WorkflowOutcome outcome = RunWorkflow(
        session, workflows,
        [&workflows, &configuration, answer] { return workflows.UploadConfiguration(configuration, answer); }, stop);
    if (outcome.status == kExitFccFindings) {
        session.Out().Err(QStringLiteral("Upload stopped after the FCC check: nothing was sent, the port was not "
                                         "opened. Only --accept-fcc answers Yes."));
    }
    RadioRun run = RadioRunOf(session, workflows, outcome);
    run.row = rowName;
    if (withoutRow) {
        for (RunMessage &m : run.messages) {
            if (m.code == QLatin1String("radio-refused"))
                m.code = QStringLiteral("no-row");
        }
    }
    return FinishRadioRun(session, request, run);
}

} // namespace

int RunUpload(CliSession &session, const CliRequest &request)
{
    std::optional<RadioConfiguration> configuration = ConfigurationInput(session, request.file);
    const bool oneRadio = !request.SeveralRadios() && !request.json;
    if (!configuration || !ConfigurationFitsRadio(session, *configuration))
        return oneRadio ? FinishWithLog(session, request.log, kExitUsage) : kExitUsage;
    UploadPlan plan;
    plan.base = *configuration;
    plan.baseFindings = FccRuleCheck(plan.base);
    plan.findings = Lines(plan.baseFindings);
    if (!request.perRadio.isEmpty() && !ReadRows(session, request, plan))
        return kExitUsage;
    if (!request.json) {
        PrintFindings(session, plan.baseFindings);
        for (const QString &finding : plan.findings.mid(Lines(plan.baseFindings).size()))
            session.Out().Out(finding);
    }
    // With one radio and one configuration the upload asks the question
    // itself, as the window does; otherwise it is answered here, once for
    // all radios, before any port is opened.
    if (!(oneRadio && !plan.table) && !plan.findings.isEmpty() && !request.acceptFcc) {
        session.Out().Err(QStringLiteral("Upload stopped after the FCC check: nothing was sent, no port was "
                                         "opened. Only --accept-fcc answers Yes."));
        return kExitFccFindings;
    }

    const SettingsRecord settings = ReadToolSettings(session.Out());
    const QList<RadioRun> runs =
        RunEachRadio(session, request, [&settings, &plan](CliSession &own, const CliRequest &r, StopRelay &stop) {
            return UploadRadio(own, r, settings, plan, stop);
        });
    QJsonArray findings;
    for (const QString &finding : plan.findings)
        findings.append(finding);
    return ReportRuns(session, request, runs, QStringLiteral("BACKUP"),
                      QJsonObject{{QStringLiteral("file"), request.file}, {QStringLiteral("findings"), findings}});
}
