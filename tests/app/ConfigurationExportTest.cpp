/*
 * Drives the configuration listing export through a FileCommandRig whose form SetUp fills with
 * device info, settings and channel rows 1 and 200. Each test queues the save dialog's path and
 * the open-folder answer, calls ExportListingAs, and then checks the dialog request, the written
 * text file, the message box, the log and the form's last file. A call with no queued file answer
 * acts as a cancelled dialog, which several tests rely on. The last test follows with
 * OpenConfigurationFile to show that the export's path steers the next dialog's folder.
 */
#include "app/core/ConfigFileCommands.h"
#include "app/core/ConfigurationExport.h"
#include "app/core/VersionText.h"
#include "files/LocalDateTime.h"
#include "util/Error.h"

#include "ConfigFileTestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString Spaces(int n)
{
    // Labels in the listing are right-aligned with leading blanks, so expected lines are built
    // from a blank count plus the text.
    return QString(n, QLatin1Char(' '));
}

class ConfigurationExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormModel &f = rig.form;
        f.DeviceInfo.SetCell(InfoGridModel::ModelRow, 1, QStringLiteral("VR-35"));
        // The serial is padded on both sides, and both the proposed name VexR_A1234.txt and the SN
        // line show it trimmed.
        f.DeviceInfo.SetCell(InfoGridModel::SerialRow, 1, QStringLiteral(" A1234 "));
        f.DeviceInfo.SetCell(InfoGridModel::FirmwareRow, 1, QStringLiteral("2.1"));
        f.DeviceInfo.SetCell(InfoGridModel::HardwareRow, 1, QStringLiteral("B"));
        f.DeviceInfo.SetCell(InfoGridModel::RangeRow, 1, QStringLiteral("410-470 MHz"));
        f.RadioMode.SetIndex(1);
        f.CurrentChannel.SetText(QStringLiteral("2"));
        f.Protocol.SetIndex(5);
        f.OutputPower.SetIndex(2);
        f.LinkRate.SetIndex(4);
        f.UartRate.SetIndex(0);
        f.CallSign.SetText(QStringLiteral("WX1ABC"));
        f.CallSignInterval.SetText(QStringLiteral("15"));
        f.LowVoltageWarning.SetText(QStringLiteral("11.0"));
        f.TxDisableVoltage.SetText(QStringLiteral("10.5"));
        // Row 1 is listed as channel 000 with its text kept as typed. Row 200 becomes channel 199,
        // and its frequencies are reformatted to three decimals with a comma group.
        f.Grid.SetRowTexts(1, {QStringLiteral("461.025,000"), QStringLiteral("461.025,000"), QStringLiteral("12.5 KHz")});
        f.Grid.SetRowTexts(200, {QStringLiteral("464.75"), QStringLiteral("469.75"), QStringLiteral("25 KHz")});
        // The last file sets the dialog's starting folder, which is why the first test expects the
        // temporary folder.
        f.LastConfigurationFile = rig.Path(QStringLiteral("radio.VexRadioConfig"));
    }

    void Export()
    {
        ExportListingAs(rig.form, rig.log, rig.prompts,
                                  [this](const QString &file) { shownInFolder << file; });
    }

    QString ExportTo(const QString &name, bool openFolder)
    {
        QString path = rig.Path(name);
        // Queue the answers before exporting: first the path for the save dialog, then true or
        // false for the open-folder question.
        rig.prompts.fileAnswers.emplace_back(path);
        rig.prompts.yesNoAnswers.push_back(openFolder);
        Export();
        return path;
    }

    FileCommandRig rig;
    QStringList shownInFolder;
};

TEST_F(ConfigurationExport, AsksForATextFileNamedAfterTheSerialNumber)
{
    Export(); // cancelled
    ASSERT_EQ(rig.prompts.fileRequests.size(), 1);
    const FileDialogRequest &r = rig.prompts.fileRequests[0];
    EXPECT_EQ(r.title, QStringLiteral("Export Configuration Listing"));
    EXPECT_EQ(r.defaultExtension, QStringLiteral(".txt"));
    EXPECT_EQ(r.filter, QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
    EXPECT_EQ(r.initialFolder, rig.dir.path());
    EXPECT_EQ(r.fileName, QStringLiteral("VexR_A1234.txt"));
}

TEST_F(ConfigurationExport, ProposedNameCarriesNoPathOfTheRadios)
{
    // Each serial maps to one exact proposed name. Blanks give just VexR_, and slashes,
    // backslashes, the drive colon, the leading ../ steps and line breaks are all dropped.
    const struct {
        const char *sn;
        const char *name;
    } cases[] = {{"", "VexR_.txt"}, {"   ", "VexR_.txt"}, {"../../.bashrc", "VexR_.bashrc.txt"},
                 {"C:\\Windows\\A1", "VexR_CWindowsA1.txt"}, {"A1\r\n2", "VexR_A12.txt"}};
    for (const auto &c : cases) {
        rig.form.DeviceInfo.SetCell(InfoGridModel::SerialRow, 1, QString::fromUtf8(c.sn));
        rig.prompts.fileRequests.clear();
        Export();
        ASSERT_EQ(rig.prompts.fileRequests.size(), 1);
        EXPECT_EQ(rig.prompts.fileRequests[0].fileName, QString::fromUtf8(c.name)) << c.sn;
    }
}

TEST_F(ConfigurationExport, CancelChangesNothingAndLogsNothing)
{
    rig.log.Stat(QStringLiteral("Ready..."));
    const QString before = rig.form.LastConfigurationFile;
    Export();
    EXPECT_EQ(rig.form.LastConfigurationFile, before);
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Ready..."));
    EXPECT_TRUE(rig.log.Lines().isEmpty());
    EXPECT_TRUE(rig.prompts.messages.isEmpty());
    EXPECT_TRUE(QDir(rig.dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ConfigurationExport, WritesTheListingThenOffersTheFolder)
{
    // The date is taken just before and just after the export, so a clock tick during the write
    // still matches one of the two.
    const QString before = LocalDateTimeText(QDateTime::currentDateTime(), QLocale::system());
    const QString path = ExportTo(QStringLiteral("listing.txt"), true);
    const QString after = LocalDateTimeText(QDateTime::currentDateTime(), QLocale::system());

    const QStringList lines = FileCommandRig::ReadLines(path);
    ASSERT_EQ(lines.size(), 123);
    // Every label ends at column 40: 31 blanks plus 'Program: ' make 40, as do 34 plus 'Date: '
    // and 36 plus 'SN: '.
    EXPECT_EQ(lines[2], Spaces(31) + QStringLiteral("Program: ")
                            + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QLatin1Char(' ')
                            + VersionText());
    EXPECT_TRUE(lines[3] == Spaces(34) + QStringLiteral("Date: ") + before
                || lines[3] == Spaces(34) + QStringLiteral("Date: ") + after)
        << lines[3].toStdString();
    EXPECT_EQ(lines[4], Spaces(36) + QStringLiteral("SN: A1234"));
    EXPECT_EQ(lines[5], Spaces(27) + QStringLiteral("Radio Model: VR-35"));
    EXPECT_EQ(lines[8], Spaces(17) + QStringLiteral("Radio Frequency Range: 410-470 MHz"));
    EXPECT_EQ(lines[10], Spaces(28) + QStringLiteral("Radio Mode: 1 - Tx Only"));
    // Protocol index 5 is listed as 6 while mode index 1 is listed as 1, so the two fields number
    // their choices differently.
    EXPECT_EQ(lines[12], Spaces(17) + QStringLiteral("Over-the-Air Protocol: 6 - Trimtalk II"));
    EXPECT_EQ(lines[13], Spaces(8) + QStringLiteral("Forward Error Correction (FEC): N"));
    EXPECT_EQ(lines[16], Spaces(16) + QStringLiteral("UART (Cable) BAUD Rate: 9600 baud"));
    EXPECT_EQ(lines[20], Spaces(10) + QStringLiteral("Low Voltage Transmit Disable: 10.5 volts"));
    EXPECT_EQ(lines[23].left(50), QStringLiteral("   000 Tx 461.025,000 = Rx 461.025,000  12.5 KHz  "));
    // Channels are listed from the configuration, in the grid's cleaned-up form.
    EXPECT_EQ(lines[122].mid(50), QStringLiteral("  199 Tx 464.750,000 ! Rx 469.750,000  25.0 KHz  "));

    // The effects come in this order: one Information box holding the path and the question, then
    // the folder shown on yes, then the log line and status, with the form's last file set to the
    // new path.
    ASSERT_EQ(rig.prompts.messages.size(), 1);
    EXPECT_EQ(rig.prompts.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(rig.prompts.messages[0].text, QStringLiteral("Exported configuration report to ") + path
                                                + QStringLiteral("\r\nWould you like to open the folder?"));
    EXPECT_EQ(shownInFolder, QStringList{path});
    EXPECT_EQ(rig.log.Lines().last(), QStringLiteral("Settings exported to ") + path);
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Settings exported to ") + path);
    EXPECT_EQ(rig.form.LastConfigurationFile, path);
}

TEST_F(ConfigurationExport, AnsweringNoStillLogsTheExport)
{
    const QString path = ExportTo(QStringLiteral("listing.txt"), false);
    EXPECT_TRUE(shownInFolder.isEmpty());
    EXPECT_EQ(rig.log.Lines(), QStringList{QStringLiteral("Settings exported to ") + path});
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Settings exported to ") + path);
}

TEST_F(ConfigurationExport, ReplacesAnExistingFileWhole)
{
    const QString path = rig.Path(QStringLiteral("listing.txt"));
    // A 20000-byte file with no line ends would make ReadLines fail if any of it survived, so 123
    // clean lines show the file was cut down.
    rig.WriteFile(path, QByteArray(20000, 'x'));
    ExportTo(QStringLiteral("listing.txt"), false);
    EXPECT_EQ(FileCommandRig::ReadLines(path).size(), 123);
}

TEST_F(ConfigurationExport, AFailedWriteRaisesBeforeTheQuestionAndTheLogLine)
{
    const QString path = rig.Path(QStringLiteral("gone/listing.txt"));
    rig.prompts.fileAnswers.emplace_back(path);
    rig.prompts.yesNoAnswers.push_back(true);
    EXPECT_THROW(Export(), VexrError);
    EXPECT_TRUE(rig.prompts.messages.isEmpty());
    EXPECT_TRUE(shownInFolder.isEmpty());
    EXPECT_TRUE(rig.log.Lines().isEmpty());
    // The gone subfolder is never made, so the write throws. By then the status and the last file
    // are already set, but the question, the folder and the log line are never reached.
    EXPECT_EQ(rig.log.StatusText(), QStringLiteral("Save configuration to ") + path);
    EXPECT_EQ(rig.form.LastConfigurationFile, path);
}

TEST_F(ConfigurationExport, OpenStartsInTheFolderOfTheExportedListing)
{
    QDir(rig.dir.path()).mkdir(QStringLiteral("reports"));
    ExportTo(QStringLiteral("reports/listing.txt"), false);
    OpenConfigurationFile(rig.form, rig.log, rig.prompts); // cancelled
    ASSERT_EQ(rig.prompts.fileRequests.size(), 2);
    EXPECT_EQ(rig.prompts.fileRequests[1].initialFolder, rig.Path(QStringLiteral("reports")));
}
} // namespace
