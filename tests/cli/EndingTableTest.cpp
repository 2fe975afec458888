// Every row of the table of endings, walked: each surface (the window's
// box, the closing sentence, the result word of the fleet table and JSON,
// JSON's code, the exit status, the comparison's line) says what the row
// says. A new ending is a new row and is tested here without a new test.
#include "app/core/RadioComparison.h"
#include "app/core/RunEndings.h"
#include "app/core/RunOutcome.h"
#include "cli/ExitStatus.h"
#include "cli/FleetRun.h"
#include "cli/RadioRunJson.h"
#include "cli/WorkflowRun.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <utility>

namespace {

const QString kBackup = QStringLiteral("/b/SN_1.VexRadioConfig");

RunOutcome OutcomeOf(const EndingRow &row, RunKind kind)
{
    RunOutcome o;
    o.kind = kind;
    o.ending = row.ending;
    o.port = PortAddress::Com(7);
    o.step = 23;
    o.steps = 42;
    o.writesPlanned = 12;
    o.errors = row.ending == RunEnding::Done ? 0 : 2;
    o.saveSent = kind == RunKind::Upload && (row.ending == RunEnding::Done || row.ending == RunEnding::DoneWithErrors);
    if (row.fileNotWritten) {
        o.unwrittenFile = QStringLiteral("/x/a.VexRadioConfig");
        o.unwrittenReason = QStringLiteral("the disk is full");
    }
    return o;
}

// The kinds of run a row can end: a file is left by a download only.
std::vector<RunKind> KindsOf(const EndingRow &row)
{
    if (row.fileNotWritten)
        return {RunKind::Download};
    return {RunKind::Download, RunKind::Upload};
}

// The fleet table's RESULT cell of the one run's line.
QString TableResult(const RadioRun &run)
{
    const QStringList lines = RunTable({run}, QStringLiteral("FILE"));
    EXPECT_EQ(lines.size(), 2);
    const QStringList cells = lines.value(1).split(QRegularExpression(QStringLiteral(" {2,}")));
    return cells.value(2);
}

std::string Name(const EndingRow &row, RunKind kind)
{
    return QStringLiteral("ending %1%2 of a %3")
        .arg(static_cast<int>(row.ending))
        .arg(row.fileNotWritten ? QStringLiteral(" (file not written)") : QString())
        .arg(kind == RunKind::Upload ? QStringLiteral("upload") : QStringLiteral("download"))
        .toStdString();
}

} // namespace

TEST(EndingTable, EveryEndingHasOneRow)
{
    std::set<std::pair<int, bool>> keys;
    for (const EndingRow &row : EndingRows())
        EXPECT_TRUE(keys.insert({static_cast<int>(row.ending), row.fileNotWritten}).second);
    for (int e = static_cast<int>(RunEnding::Done); e <= static_cast<int>(RunEnding::Failed); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(keys.count({e, false}), 1U);
    }
    EXPECT_EQ(keys.size(), static_cast<size_t>(RunEnding::Failed) + 2);
}

TEST(EndingTable, EverySurfaceSaysWhatTheRowSays)
{
    for (const EndingRow &row : EndingRows()) {
        for (const RunKind kind : KindsOf(row)) {
            SCOPED_TRACE(Name(row, kind));
            const RunOutcome o = OutcomeOf(row, kind);
            ASSERT_EQ(&EndingRowOf(o), &row);
            const bool good = row.ending == RunEnding::Done && !row.fileNotWritten;

            const QString sentence = row.sentence(o);
            const QString word = row.Word(o);
            EXPECT_FALSE(sentence.isEmpty());
            EXPECT_FALSE(word.isEmpty());
            EXPECT_EQ(QString::fromUtf8(row.code).isEmpty(), good);
            EXPECT_EQ(row.Status(o, 0) == kExitOk, good);

            // The window.
            EXPECT_EQ(ClosingSentence(o), sentence);
            const ClosingMessage box = ClosingMessageOf(o);
            const ClosingMessage rowBox = row.box(o, QString());
            EXPECT_EQ(box.form, rowBox.form);
            EXPECT_EQ(box.text, rowBox.text);
            EXPECT_EQ(box.text.isEmpty(), box.form == ClosingMessage::Form::None);
            EXPECT_EQ(ReportLines(o).value(0), sentence);
            // The comparison.
            const QString notCompared =
                row.notCompared != nullptr && kind == RunKind::Download ? row.notCompared(o) : QString();
            EXPECT_EQ(RadioComparison::NotComparedSentence(o), notCompared);

            // JSON's code and the command line's exit status.
            EXPECT_EQ(EndingCode(o), QString::fromUtf8(row.code));
            const int status = ExitStatusOf(o, 0);
            EXPECT_EQ(status, row.Status(o, 0));

            // The fleet table and the JSON document.
            const RadioRun run = RadioRunOf(CliRunEnd{o, status});
            EXPECT_EQ(run.report, sentence);
            EXPECT_EQ(run.status, status);
            EXPECT_EQ(RunResultText(run), word);
            EXPECT_EQ(TableResult(run), word);
            EXPECT_EQ(RadioRunJson(run, kind == RunKind::Upload).value(QStringLiteral("result")).toString(), word);
        }
    }
}

// The variants within a row: a dry run that would change something, a radio
// that held everything, a stop by a signal.
TEST(EndingTable, TheRunDecidesWhereTheRowSaysItDepends)
{
    RunOutcome o;
    o.kind = RunKind::Upload;
    o.ending = RunEnding::Done;
    o.saveSent = true;
    o.changesKnown = true;
    EXPECT_EQ(ResultWord(o), QStringLiteral("unchanged"));
    EXPECT_EQ(ExitStatusOf(o, 0), kExitOk);

    o.dryRun = true;
    o.saveSent = false;
    o.changes = {ConfigurationDifference{}};
    EXPECT_EQ(ResultWord(o), QStringLiteral("changes"));
    EXPECT_EQ(ExitStatusOf(o, 0), kExitCountedErrors);
    EXPECT_EQ(ClosingMessageOf(o).form, ClosingMessage::Form::None);

    o = RunOutcome{};
    o.ending = RunEnding::Stopped;
    EXPECT_EQ(ExitStatusOf(o, 0), kExitCountedErrors);
    EXPECT_EQ(ExitStatusOf(o, SIGTERM), 128 + SIGTERM);
}

// The backup of an upload is named exactly once: in the sentence when the
// radio was changed and not saved, on its own line otherwise.
TEST(EndingTable, AnUploadNamesItsBackupOnce)
{
    for (const EndingRow &row : EndingRows()) {
        if (row.fileNotWritten)
            continue;
        for (const bool wrote : {false, true}) {
            RunOutcome o = OutcomeOf(row, RunKind::Upload);
            // Only a run that reached the writes can have written, and only
            // a run that went through saved.
            const bool reachedWrites = row.ending != RunEnding::Busy && row.ending != RunEnding::Refused
                                       && row.ending != RunEnding::Declined && row.ending != RunEnding::PortNotOpened
                                       && row.ending != RunEnding::NoAnswer && row.ending != RunEnding::NotWritten;
            if (wrote && !reachedWrites)
                continue;
            SCOPED_TRACE(Name(row, RunKind::Upload) + (wrote ? ", written" : ", nothing written"));
            o.backupPath = kBackup;
            if (wrote)
                o.written = {QStringLiteral("Radio mode")};
            const QString said = ClosingSentence(o) + QLatin1Char('\n') + BackupLine(o);
            EXPECT_EQ(said.count(kBackup), 1);
            const bool inSentence = wrote && !o.saveSent;
            EXPECT_EQ(ClosingSentence(o).contains(kBackup), inSentence);
            // Nor does the box say it twice.
            EXPECT_LE(ClosingMessageOf(o).text.count(kBackup), 1);
        }
    }
}
