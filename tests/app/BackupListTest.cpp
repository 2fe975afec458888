// File > Open Backup: the backups listed by serial number, date and model,
// newest first, and the one chosen opened without moving the user's own
// configuration folder.
#include "ConfigFileTestSupport.h"
#include "TempConfigHome.h"
#include "app/core/BackupList.h"
#include "app/core/ConfigFileCommands.h"
#include "app/core/UploadBackup.h"
#include "files/LocalDateTime.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Creates any missing parent folders, then writes the bytes. A failed ASSERT_TRUE here returns
// only from this helper, so the calling test goes on to its own checks. With the default, invalid
// `modified`, the file keeps the time its write gave it.
void WriteAt(const QString &path, const QByteArray &bytes, const QDateTime &modified = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Flushed before the time is set, so the buffered bytes reach the file first and writing them
    // later cannot move its modification time again.
    file.flush();
    if (modified.isValid()) {
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}
} // namespace

// `home` is declared before `rig`, so the environment is redirected before `rig` is built and is
// restored only after `rig` is destroyed.
class BackupListTest : public ::testing::Test {
protected:
    TempConfigHome home;
    FileCommandRig rig;
};

TEST_F(BackupListTest, NewestFirstWithSerialNumberDateAndModel)
{
    const QString folder = BackupFolder();
    // The stamp in the name, YYYYMMDD-HHMMSS, gives the time taken. The "; Model:" comment line
    // gives the model. A "-2" suffix marks a second backup taken in the same second.
    WriteAt(folder + QStringLiteral("/SN_A1_20261213-071502.VexRadioConfig"),
            "SN=A1\r\n; Ver: 1; stamp\r\n; Model: Tavo TR-35U UHF Data Radio\r\nCALLSIGN=X\r\n");
    WriteAt(folder + QStringLiteral("/SN_A1_20261213-071502-2.VexRadioConfig"), "SN=A1\r\nCALLSIGN=Y\r\n");
    WriteAt(folder + QStringLiteral("/SN_B2_20250101-000000.VexRadioConfig"), "SN=B2\r\n; Model: Other\r\n");
    // A file without the stamp in its name goes by its own time.
    WriteAt(folder + QStringLiteral("/copied.VexRadioConfig"), "SN=C3\r\n", QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    // Not a .VexRadioConfig file, so it is left out and four entries are expected, not five.
    WriteAt(folder + QStringLiteral("/notes.txt"), "not a backup");

    const QList<BackupEntry> list = ListBackups(folder);
    // Expected order: the two 2026-12-13 07:15:02 files ("-2" first), then copied.VexRadioConfig
    // at 2026-06-01 12:00 by its file time, then B2 at 2025-01-01 00:00:00.
    ASSERT_EQ(list.size(), 4);
    // Of two taken in the same second, "-2" came second.
    EXPECT_EQ(QFileInfo(list[0].path).fileName(), QStringLiteral("SN_A1_20261213-071502-2.VexRadioConfig"));
    // The "-2" file has no "; Model:" line, so its model is an empty string.
    EXPECT_EQ(list[0].model, QString()) << "older backups carry no model";
    EXPECT_EQ(QFileInfo(list[1].path).fileName(), QStringLiteral("SN_A1_20261213-071502.VexRadioConfig"));
    EXPECT_EQ(list[1].serialNumber, QStringLiteral("A1"));
    EXPECT_EQ(list[1].taken, QDateTime(QDate(2026, 12, 13), QTime(7, 15, 2)));
    EXPECT_EQ(list[1].model, QStringLiteral("Tavo TR-35U UHF Data Radio"));
    EXPECT_EQ(list[2].serialNumber, QStringLiteral("C3"));
    EXPECT_EQ(list[2].taken, QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    EXPECT_EQ(list[3].serialNumber, QStringLiteral("B2"));
    EXPECT_EQ(list[3].model, QStringLiteral("Other"));
}

TEST_F(BackupListTest, ABackupNamesItsModelAndStillReadsAsTheConfiguration)
{
    RadioConfiguration radio;
    radio.identity.serialNumber = QStringLiteral("TR35U2307A0042");
    radio.identity.model = QStringLiteral("Tavo TR-35U\r\nUHF Data Radio");
    radio.settings.callSign = QStringLiteral("WQZX123");
    const QString path = WriteBackup(radio, BackupFolder());
    const QList<BackupEntry> list = ListBackups(BackupFolder());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].model, QStringLiteral("Tavo TR-35U UHF Data Radio"));
    EXPECT_EQ(list[0].serialNumber, QStringLiteral("TR35U2307A0042"));
    const ConfigurationFileRead read = ReadConfigurationPath(path);
    EXPECT_EQ(read.configuration.settings.callSign, radio.settings.callSign);
}

TEST_F(BackupListTest, OpenBackupOpensTheRowChosenAndLeavesTheUsersFolder)
{
    // The user's own last file is set first, so the test can show that opening a backup leaves it
    // as it was.
    const QString userFile = rig.Path(QStringLiteral("mine/crew.VexRadioConfig"));
    rig.form.LastConfigurationFile = userFile;

    // No backups yet: said, nothing opened.
    EXPECT_FALSE(OpenBackupFile(rig.form, rig.log, rig.prompts));
    ASSERT_EQ(rig.prompts.messages.size(), 1);
    EXPECT_TRUE(rig.prompts.messages[0].text.startsWith(QStringLiteral("There are no backups yet.")));
    EXPECT_TRUE(rig.prompts.rowRequests.isEmpty());

    const QString older = BackupFolder() + QStringLiteral("/SN_A1_20250101-000000.VexRadioConfig");
    const QString newer = BackupFolder() + QStringLiteral("/SN_A1_20261213-071502.VexRadioConfig");
    WriteAt(older, "SN=A1\r\n; Model: TR-35U\r\nCALLSIGN=OLDER\r\n");
    WriteAt(newer, "SN=A1\r\n; Model: TR-35U\r\nCALLSIGN=NEWER\r\n");
    // Rows are listed newest first, so row answer 1 picks the older file. The result is that
    // file's absolute path.
    rig.prompts.rowAnswers = {1};
    EXPECT_EQ(OpenBackupFile(rig.form, rig.log, rig.prompts), std::optional<QString>(QFileInfo(older).absoluteFilePath()));
    ASSERT_EQ(rig.prompts.rowRequests.size(), 1);
    const RowChoiceRequest &request = rig.prompts.rowRequests[0];
    EXPECT_EQ(request.headings, (QStringList{QStringLiteral("Serial Number"), QStringLiteral("Taken"),
                                             QStringLiteral("Model"), QStringLiteral("File")}));
    ASSERT_EQ(request.rows.size(), 2);
    // Row 0 is the newer backup: serial number, time in the system locale, model, then the bare
    // file name.
    EXPECT_EQ(request.rows[0], (QStringList{QStringLiteral("A1"),
                                            LocalDateTimeText(QDateTime(QDate(2026, 12, 13), QTime(7, 15, 2)),
                                                              QLocale::system()),
                                            QStringLiteral("TR-35U"), QStringLiteral("SN_A1_20261213-071502.VexRadioConfig")}));
    // "OLDER" proves that the chosen row's file was the one loaded into the form.
    EXPECT_EQ(rig.form.CallSign.Text(), QStringLiteral("OLDER"));

    // Save proposes the user's own folder, not the hidden backups folder.
    EXPECT_EQ(rig.form.LastConfigurationFile, userFile);
    // A null answer cancels the save dialog. Only the folder it was opened in is checked.
    rig.prompts.fileAnswers = {std::nullopt};
    SaveConfigurationFile(rig.form, rig.log, rig.prompts);
    ASSERT_EQ(rig.prompts.fileRequests.size(), 1);
    EXPECT_EQ(QDir(rig.prompts.fileRequests[0].initialFolder).absolutePath(), QFileInfo(userFile).absolutePath());

    // Cancelled: nothing changes.
    rig.prompts.rowAnswers = {std::nullopt};
    EXPECT_FALSE(OpenBackupFile(rig.form, rig.log, rig.prompts));
    EXPECT_EQ(rig.form.CallSign.Text(), QStringLiteral("OLDER"));
}
