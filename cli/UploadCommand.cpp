/*
 * Uploads one configuration file to one or more radios. RunUpload reads the file and checks its
 * values and FCC findings. With --per-radio it also builds one checked configuration per table
 * row. If anything fails it refuses before any port is opened; otherwise it runs UploadRadio for
 * each radio through RunEachRadio and reports table rows that matched no radio. UploadRadio
 * chooses the file's configuration or a row's, by port before the radio is built or by the serial
 * number the radio reports.
 */
#include "app/core/UploadCheck.h"
#include "app/core/WriteConfirmation.h"
#include "app/core/Workflows.h"
#include "channels/FccRuleCheck.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ConfigurationInput.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "cli/RadioSetup.h"
#include "cli/RunReport.h"
#include "cli/WorkflowRun.h"
#include "files/ConfigurationDiff.h"
#include "files/PerRadioTable.h"
#include "files/SmallFile.h"
#include "radio/TavoRadio.h"
#include "util/Error.h"

#include <QJsonArray>

#include <algorithm>
#include <optional>

namespace {

// A per-radio table names a few hundred radios at most.
constexpr qint64 kLargestTableBytes = qint64{1024} * 1024;

// What every radio of the run gets: the file, and the rows of --per-radio.
struct UploadPlan {
    // The configuration file as read; radios without a row, and every row, start from it.
    RadioConfiguration base;
    // Set by ReadRows after all rows were built; its rows line up one to one with
    // rowConfigurations.
    std::optional<PerRadioTable> table;
    QList<RadioConfiguration> rowConfigurations; // each row's, as checked, in the table's order
    std::vector<FccFinding> findings;            // the FCC check's, for the file
    QJsonArray allFindings;                       // those and each row's own, with the row named
    QStringList rowFindingLines;                  // each row's own, as "{row}: {finding}"
    QJsonArray errors;                            // what stopped the run before any port was opened
};

// Reports a problem twice: as an Error line on stderr at once, and as a coded message kept for the
// document's "errors".
void Refusal(CliSession &session, UploadPlan &plan, const QString &code, const QString &text)
{
    session.Out().Err(QStringLiteral("Error: ") + text);
    plan.errors.append(MessageJson(code, text));
}

// Reads --per-radio and puts every row's values through the checks the
// file's went through. False, with each problem on stderr, when any fails.
bool ReadRows(CliSession &session, const CliRequest &request, UploadPlan &plan)
{
    PerRadioTableReading read;
    try {
        // The table is read with a 1 MiB cap; a larger or unreadable file throws VexrError, which
        // becomes a file-unreadable refusal.
        read = ReadPerRadioTable(ReadSmallFile(request.perRadio, kLargestTableBytes, QStringLiteral("per-radio table")));
    } catch (const VexrError &e) {
        Refusal(session, plan, QStringLiteral("file-unreadable"), e.Message());
        return false;
    }
    // Every parse error is reported before giving up, so one run shows them all.
    for (const QString &error : read.errors)
        Refusal(session, plan, QStringLiteral("per-radio-table"), QStringLiteral("%1: %2").arg(request.perRadio, error));
    if (!read.errors.isEmpty())
        return false;
    // fits turns false on any row's unsendable value, but every row is still checked so each
    // problem is reported.
    bool fits = true;
    // A row's FCC finding counts as its own only when no file finding has the same message text. A
    // row that changes one channel shows that channel's finding, while findings it shares with the
    // file are listed once, under the file.
    QStringList fileFindings;
    for (const FccFinding &finding : plan.findings)
        fileFindings << finding.message;
    for (const PerRadioRow &row : read.table.rows) {
        // emplace_back keeps rowConfigurations in the table's row order, which ConfigurationOf
        // relies on to map a row pointer to its index.
        RadioConfiguration &own = plan.rowConfigurations.emplace_back(WithRowValues(plan.base, row));
        const QString name = RowName(read.table, row);
        for (const QString &problem : CheckConfigurationForUpload(own, session.Prompts())) {
            Refusal(session, plan, QStringLiteral("value-cannot-be-sent"),
                    QStringLiteral("%1 (line %2 of %3): %4").arg(name).arg(row.line).arg(request.perRadio, problem));
            fits = false;
        }
        std::vector<FccFinding> rowOwn;
        for (const FccFinding &finding : FccFindings(own)) {
            if (!fileFindings.contains(finding.message))
                rowOwn.push_back(finding);
        }
        for (const FccFinding &finding : rowOwn)
            plan.rowFindingLines << QStringLiteral("%1: %2").arg(name, finding.message);
        for (const QJsonValue finding : FindingsJson(rowOwn, name))
            plan.allFindings.append(finding);
    }
    plan.table = read.table;
    return fits;
}

// The configuration a radio gets: its row's, as checked, or the file's.
const RadioConfiguration &ConfigurationOf(const UploadPlan &plan, const PerRadioRow *row)
{
    if (row == nullptr)
        return plan.base;
    // row must point into plan.table->rows; its offset from the first row is the index of its
    // configuration, so the third row maps to rowConfigurations.at(2).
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
    // A table keyed by port is matched here, before the radio is built. One keyed by serial number
    // can only be matched once the radio has told its serial, in SetRadioChoice below.
    if (plan.table && !plan.table->bySerialNumber) {
        if (const PerRadioRow *row = plan.table->RowFor(request.port, QString())) {
            configuration = ConfigurationOf(plan, row);
            rowName = RowName(*plan.table, *row);
        } else if (request.requireRow) {
            // Skipped before its port is opened.
            RadioRun run;
            const QString text = noRow(request.port.Text());
            session.Out().Err(QStringLiteral("Error: ") + text);
            run.messages.append({QStringLiteral("no-row"), text});
            // A skipped radio counts as one counted error, so the run's worst status shows it.
            run.status = kExitCountedErrors;
            run.errors = 1;
            return FinishRadioRun(session, request, run);
        }
    }

    const std::unique_ptr<TavoRadio> radio = MakeRadio(session, request, settings);
    Workflows workflows(*radio, session.Prompts());
    Workflows::UploadOptions options;
    // Each option starts from the Settings.ini value; --no-backup and --no-verify can only turn
    // theirs off, and --full can only turn on writing every setting.
    options.backup = session.Form().BackupBeforeUpload.Value() && !request.noBackup;
    options.verify = session.Form().VerifyAfterUpload.Value() && !request.noVerify;
    options.writeEverySetting = session.Form().WriteEverySetting.Value() || request.full;
    options.dryRun = request.dryRun;
    workflows.SetUploadOptions(options);
    // Nothing is written that was not printed first.
    workflows.SetWriteConfirmation([&session](const Workflows::PlannedWrites &planned) {
        const WriteConfirmationTexts texts = WriteConfirmationTextsOf(planned);
        session.Out().Err(texts.text);
        for (const QString &line : texts.lines)
            session.Out().Err(line);
        // Returning true lets the planned writes go ahead once printed.
        return true;
    });
    SetBaudAnswer(workflows, request);
    bool withoutRow = false;
    if (plan.table && plan.table->bySerialNumber) {
        // Called with the serial the radio reports. Its row's configuration is used, else the
        // file's; under --require-row it returns nullopt with the problem set, and withoutRow
        // marks the refusal.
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
    // Only --accept-fcc answers the liability question with Yes; a dry run
    // writes nothing, so it needs no answer.
    const Workflows::FccAnswer answer = request.acceptFcc || request.dryRun ? Workflows::FccAnswer::Accept
                                                                            : Workflows::FccAnswer::Decline;
    // A dry run keeps stdout for the changes.
    const CliRunEnd end = RunWorkflow(
        session, workflows, request,
        [&workflows, &request, &configuration, answer] {
            // configuration here is the matched port row's, or else the file's.
            return workflows.Upload(TargetOf(request), configuration, answer);
        },
        stop, request.dryRun ? ReportStream::Err : ReportStream::Out);
    // This status comes from the upload's own FCC question, which is answered Decline only without
    // --accept-fcc and outside a dry run.
    if (end.status == kExitFccFindings) {
        session.Out().Err(QStringLiteral("Upload stopped after the FCC check: nothing was sent, the port was not "
                                         "opened. Only --accept-fcc answers Yes."));
    }
    RadioRun run = RadioRunOf(end);
    run.row = rowName;
    // A radio refused for lacking a row is relabelled from radio-refused to no-row, so
    // RunResultText shows "no row" and scripts see the same code as a port-keyed skip.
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
    // One radio without --json is the case that writes its own log through FinishWithLog; refusals
    // follow the same split.
    const bool oneRadio = !request.SeveralRadios() && !request.json;
    UploadPlan plan;
    // "findings" starts as null, so a refusal before the FCC check leaves it null rather than
    // absent.
    QJsonObject document{{QStringLiteral("file"), request.file}, {QStringLiteral("findings"), QJsonValue()}};
    // Nothing was sent: the document says why, one radio's --log tells it too.
    const auto refuse = [&](int status) {
        if (request.json) {
            document.insert(QStringLiteral("errors"), plan.errors);
            return ReportRefusal(session, request, status, document);
        }
        // Without --json the Error lines have gone to stderr already; one radio's status still
        // passes through FinishWithLog, so --log records the refusal.
        return oneRadio ? FinishWithLog(session, request.log, status) : status;
    };

    const ConfigurationFileInput input = ReadConfigurationInput(request.file);
    PrintWarning(session, input.warning);
    if (!input.Usable()) {
        Refusal(session, plan, input.errorCode, input.error);
        return refuse(kExitUsage);
    }
    plan.base = *input.read;
    // Each value that cannot be sent becomes a coded error, and any one of them stops the run as a
    // usage error.
    for (const QString &problem : RadioProblems(session, plan.base))
        plan.errors.append(MessageJson(QStringLiteral("value-cannot-be-sent"), problem));
    if (!plan.errors.isEmpty())
        return refuse(kExitUsage);
    plan.findings = FccFindings(plan.base);
    plan.allFindings = FindingsJson(plan.findings);
    // Rows are read only after the file's findings are known, since ReadRows compares each row's
    // findings with them.
    if (!request.perRadio.isEmpty() && !ReadRows(session, request, plan))
        return refuse(kExitUsage);
    document.insert(QStringLiteral("findings"), plan.allFindings);
    if (!request.json) {
        PrintFindings(session, FccReportText(plan.findings));
        for (const QString &line : plan.rowFindingLines)
            session.Out().Out(line);
    }
    // With one radio and one configuration the upload asks the question
    // itself, as the window does; otherwise it is answered here, once for
    // all radios, before any port is opened.
    if (!(oneRadio && !plan.table) && !plan.allFindings.isEmpty() && !request.acceptFcc && !request.dryRun) {
        Refusal(session, plan, QStringLiteral("fcc-declined"),
                QStringLiteral("Upload stopped after the FCC check: nothing was sent, no port was opened. Only "
                               "--accept-fcc answers Yes."));
        return refuse(kExitFccFindings);
    }

    // Read once and shared by every radio's job instead of once per radio.
    const SettingsRecord settings = ReadToolSettings(session.Out());
    const QList<RadioRun> runs =
        RunEachRadio(session, request, [&settings, &plan](CliSession &own, const CliRequest &r, StopRelay &stop) {
            return UploadRadio(own, r, settings, plan, stop);
        });
    // A mistyped serial number must not pass for a radio that got the file.
    if (plan.table) {
        QJsonArray unmatched;
        for (qsizetype i = 0; i < plan.table->rows.size(); ++i) {
            const PerRadioRow &row = plan.table->rows.at(i);
            const QString name = RowName(*plan.table, row);
            const bool used = std::any_of(runs.cbegin(), runs.cend(), [&name](const RadioRun &run) { return run.row == name; });
            if (used)
                continue;
            const QString text = QStringLiteral("Row %1 (%2, line %3 of %4) matched no radio.")
                                     .arg(i + 1)
                                     .arg(name)
                                     .arg(row.line)
                                     .arg(request.perRadio);
            session.Out().Err(text);
            unmatched.append(MessageJson(QStringLiteral("row-unmatched"), text));
        }
        // "unmatchedRows" is present only when a table was given, and empty when every row was
        // used.
        document.insert(QStringLiteral("unmatchedRows"), unmatched);
    }
    // With --json the changes are in each radio's object; without it they go to stdout, prefixed
    // with the port when there are several radios.
    if (request.dryRun && !request.json) {
        for (const RadioRun &run : runs) {
            const QString prefix = request.SeveralRadios() ? run.port.Text() + QStringLiteral(": ") : QString();
            // A radio that was never compared has no changes and no verdict line here.
            if (!run.changes)
                continue;
            for (const ConfigurationDifference &change : *run.changes)
                session.Out().Out(prefix + DifferenceLine(change));
            // A script reading stdout alone gets the verdict after the changes.
            session.Out().Out(prefix + run.report);
        }
    }
    // BACKUP heads the table's file column, which for an upload is the backup written.
    return ReportRuns(session, request, runs, QStringLiteral("BACKUP"), document);
}
