// The window never drops edited settings or channels without asking: every
// command that replaces the form asks to save them first, and the title bar
// tells while there is something to save.
#include "WindowFixture.h"
#include "app/core/UploadBackup.h"
#include "app/core/VersionText.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
// Returns an empty array when the file cannot be opened, so a missing file fails the contains()
// checks instead of stopping the test.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the folder first, because the backup and temporary paths may not exist yet. The ASSERT
// inside this void helper ends only the helper.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One call sign and one channel whose bandwidth has no unit; tests recognise a loaded file by the
// call sign FILE1.
const QByteArray kConfiguration = "SN=TR35FILE\r\nCALLSIGN=FILE1\r\n1, 461.025000, 461.025000, 12.5\r\n";
} // namespace

// ChooseFirstBackup is public because the parameter table's lambdas call it from outside the
// class, where protected members are out of reach.
class UnsavedWorkTest : public WindowFixture {
public:
    // File > Open Backup's table takes its first row.
    void ChooseFirstBackup() { prompts.rowAnswers.push_back(0); }

protected:
    // Files live in this fixture's temporary folder, which is removed when the test ends.
    QString FilePath(const QString &name) const { return dir.filePath(name); }

    // A window whose call sign the user has changed.
    MainWindow &StartEdited()
    {
        MainWindow &w = Start();
        w.Form().CallSign.SetText(QStringLiteral("N0EDIT"));
        // The call-sign change alone must already mark the window, before any command is run.
        EXPECT_TRUE(w.isWindowModified());
        return w;
    }

    // Each test gets its own folder, so saved files never leak between tests.
    QTemporaryDir dir;
};

TEST_F(UnsavedWorkTest, TheTitleMarksChangesUntilTheyAreTakenBackOrSaved)
{
    MainWindow &w = Start();
    EXPECT_FALSE(w.isWindowModified());
    // The "[*]" placeholder is where Qt shows the modified mark; it appears only while
    // isWindowModified() holds.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VexRadio Programmer (%1)[*]").arg(VersionText()));

    // A setting changed and changed back.
    const QString callSign = w.Form().CallSign.Text();
    w.Form().CallSign.SetText(QStringLiteral("N0EDIT"));
    EXPECT_TRUE(w.isWindowModified());
    // Setting the old value back clears the mark, so the mark follows the difference from the
    // saved state and not a count of edits.
    w.Form().CallSign.SetText(callSign);
    EXPECT_FALSE(w.isWindowModified());

    // A step of the table and its undo.
    w.USAStandard1->trigger();
    EXPECT_TRUE(w.isWindowModified());
    w.Undo1->trigger();
    EXPECT_FALSE(w.isWindowModified());

    // Force Device SN changes what a file or an upload would carry.
    prompts.textAnswers.push_back(QStringLiteral("TR35OTHER"));
    w.ForceDeviceSN1->trigger();
    EXPECT_TRUE(w.isWindowModified());

    // Saved: the title names the file and the mark goes.
    prompts.fileAnswers.push_back(FilePath(QStringLiteral("crew.VexRadioConfig")));
    w.Save1->trigger();
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("crew.VexRadioConfig[*] - VexRadio Programmer (%1)").arg(VersionText()));
    EXPECT_EQ(w.DocumentFile(), FilePath(QStringLiteral("crew.VexRadioConfig")));
}

TEST_F(UnsavedWorkTest, TypingInACellMarksTheWindowBeforeTheCellIsLeft)
{
    MainWindow &w = StartFocused();
    w.Form().Grid.SetCurrentCell(2, ChannelGridModel::kTxColumn);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The window is marked while the editor is still open, before any commit.
    QTest::keyClicks(editor, QStringLiteral("462.5"));
    EXPECT_TRUE(w.Grid->IsEditing());
    EXPECT_TRUE(w.isWindowModified());
    // Escape throws the typing away, and with it the mark.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(w.isWindowModified());
}

TEST_F(UnsavedWorkTest, OpeningALoadedFileAndLeavingTheGridLeavesNothingToSave)
{
    WriteAll(FilePath(QStringLiteral("a.VexRadioConfig")), kConfiguration);
    MainWindow &w = StartFocused();
    prompts.fileAnswers.push_back(FilePath(QStringLiteral("a.VexRadioConfig")));
    w.Open1->trigger();
    ASSERT_EQ(w.Form().CallSign.Text(), QStringLiteral("FILE1"));
    // A form with nothing changed is replaced without a question.
    EXPECT_TRUE(prompts.saveQuestions.isEmpty());
    EXPECT_FALSE(w.isWindowModified());

    // Leaving the grid cleans up the file's "12.5" into "12.5 KHz": the same
    // channel, so still nothing to save.
    w.Grid->setFocus();
    w.btFCCCheck->setFocus();
    EXPECT_EQ(w.Form().Grid.Cell(1, ChannelGridModel::kBandwidthColumn), QStringLiteral("12.5 KHz"));
    EXPECT_FALSE(w.isWindowModified());

    w.Form().CallSign.SetText(QStringLiteral("N0EDIT"));
    prompts.fileAnswers.push_back(FilePath(QStringLiteral("a.VexRadioConfig")));
    w.Open1->trigger();
    // Once a file is open, the question names that file rather than "the configuration".
    EXPECT_EQ(prompts.saveQuestions, QStringList{QStringLiteral("Save the changes to a.VexRadioConfig first?")});
}

// Each command that replaces the form, with each answer to the question.
struct ReplacingCommand {
    // Used as the test-name suffix by the instantiation's name generator.
    const char *name;
    // Makes what the command opens; the file dialog's answers for it.
    std::function<QStringList(UnsavedWorkTest &, const QString &folder)> prepare;
    std::function<void(MainWindow &)> run;
    // Whether the command went on.
    std::function<bool(MainWindow &)> wentOn;
};

// Runs every replacing command through the same four answers to the save question.
class ReplacingCommandTest : public UnsavedWorkTest, public ::testing::WithParamInterface<ReplacingCommand> {
protected:
    // Starts an edited window and runs the command with `answer` and these
    // file dialog answers before the command's own.
    MainWindow &RunWith(SaveChoice answer, const std::deque<std::optional<QString>> &saveDialog)
    {
        MainWindow &w = StartEdited();
        // Prompts are reset after StartEdited and before prepare, so the row answer that
        // OpenBackup's prepare queues survives. The save dialog's answers go first because Save
        // asks for a file before the command asks for its own.
        prompts = ScriptedPrompts();
        prompts.saveAnswers = {answer};
        prompts.fileAnswers = saveDialog;
        for (const QString &file : GetParam().prepare(*this, dir.path()))
            prompts.fileAnswers.push_back(file);
        GetParam().run(w);
        // With no file open yet, the question names "the configuration".
        EXPECT_EQ(prompts.saveQuestions, QStringList{QStringLiteral("Save the changes to the configuration first?")});
        return w;
    }
};

TEST_P(ReplacingCommandTest, CancelKeepsEverything)
{
    MainWindow &w = RunWith(SaveChoice::Cancel, {});
    EXPECT_FALSE(GetParam().wentOn(w));
    // After Cancel, neither a file dialog nor the backup table may be shown.
    EXPECT_TRUE(prompts.fileRequests.isEmpty() && prompts.rowRequests.isEmpty()) << "no dialog after Cancel";
    EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("N0EDIT"));
    EXPECT_TRUE(w.isWindowModified());
}

TEST_P(ReplacingCommandTest, DiscardGoesOnWithoutSaving)
{
    MainWindow &w = RunWith(SaveChoice::Discard, {});
    EXPECT_TRUE(GetParam().wentOn(w));
    // Discard shows only the command's own dialogs, never a save dialog. prepare is called again
    // only for its count and writes the same files again.
    EXPECT_EQ(prompts.fileRequests.size(), GetParam().prepare(*this, dir.path()).size());
}

TEST_P(ReplacingCommandTest, SaveSavesFirstThenGoesOn)
{
    const QString saved = FilePath(QStringLiteral("saved.VexRadioConfig"));
    MainWindow &w = RunWith(SaveChoice::Save, {saved});
    // The saved file carries the edited call sign, so the save ran before the command replaced the
    // form.
    EXPECT_TRUE(ReadAll(saved).contains("CALLSIGN=N0EDIT\r\n"));
    EXPECT_TRUE(GetParam().wentOn(w));
}

TEST_P(ReplacingCommandTest, ASaveThatDoesNotHappenStopsTheCommand)
{
    // The save dialog cancelled, then a value the file cannot hold.
    MainWindow &w = RunWith(SaveChoice::Save, {std::nullopt});
    EXPECT_FALSE(GetParam().wentOn(w));
    EXPECT_TRUE(w.isWindowModified());

    MainWindow &again = StartEdited();
    // 999 is outside the 0 to 255 minutes the interval allows, so this save is refused even with a
    // file chosen.
    again.Form().CallSignInterval.SetText(QStringLiteral("999"));
    prompts = ScriptedPrompts();
    prompts.saveAnswers = {SaveChoice::Save};
    prompts.fileAnswers = {FilePath(QStringLiteral("refused.VexRadioConfig"))};
    GetParam().run(again);
    // A refused save creates no file, shows exactly one message and stops the command.
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("refused.VexRadioConfig"))));
    EXPECT_FALSE(GetParam().wentOn(again));
    EXPECT_EQ(prompts.messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReplacingCommandTest,
    ::testing::Values(
        ReplacingCommand{"Open",
                         [](UnsavedWorkTest &, const QString &folder) {
                             const QString file = folder + QStringLiteral("/a.VexRadioConfig");
                             WriteAll(file, kConfiguration);
                             return QStringList{file};
                         },
                         [](MainWindow &w) { w.Open1->trigger(); },
                         [](MainWindow &w) { return w.Form().CallSign.Text() == QStringLiteral("FILE1"); }},
        ReplacingCommand{"OpenBackup",
                         [](UnsavedWorkTest &test, const QString &) {
                             // The backup is written into the backup folder so Open Backup has one
                             // row to offer, and row 0 is answered.
                             WriteAll(BackupFolder() + QStringLiteral("/SN_TR35FILE_20261213-071502.VexRadioConfig"),
                                      kConfiguration);
                             test.ChooseFirstBackup();
                             return QStringList{};
                         },
                         [](MainWindow &w) { w.OpenBackup1->trigger(); },
                         [](MainWindow &w) { return w.Form().CallSign.Text() == QStringLiteral("FILE1"); }},
        ReplacingCommand{"ImportCsv",
                         [](UnsavedWorkTest &, const QString &folder) {
                             const QString file = folder + QStringLiteral("/plan.csv");
                             // A header line and one channel; wentOn checks only that TX starts
                             // with "462", whatever form the cell shows.
                             WriteAll(file, "Channel,TX MHz,RX MHz,Bandwidth kHz\r\n1,462.5,462.5,12.5\r\n");
                             return QStringList{file};
                         },
                         [](MainWindow &w) { w.ImportChannels1->trigger(); },
                         [](MainWindow &w) {
                             return w.Form().Grid.Cell(1, ChannelGridModel::kTxColumn).startsWith(QStringLiteral("462"));
                         }},
        ReplacingCommand{"Close", [](UnsavedWorkTest &, const QString &) { return QStringList{}; },
                         [](MainWindow &w) { w.close(); }, [](MainWindow &w) { return !w.isVisible(); }}),
    [](const ::testing::TestParamInfo<ReplacingCommand> &info) { return std::string(info.param.name); });

TEST_F(UnsavedWorkTest, OpenBackupWithNoBackupsAsksNothing)
{
    MainWindow &w = StartEdited();
    w.OpenBackup1->trigger();
    // With no backups there is nothing to replace the form with, so only the message is shown and
    // the edits stay.
    EXPECT_TRUE(prompts.saveQuestions.isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("There are no backups yet.")));
    EXPECT_TRUE(w.isWindowModified());
}
