/*
 * Drives the main window through WindowFixture. The fixture's prompts object answers dialogs and
 * records messages, and its settings helpers write and read the Settings.ini the window uses. The
 * tests cover the first start with no settings file, and restoring and writing back stored
 * settings while keeping unknown lines. They also cover ignoring out-of-range stored values,
 * bringing an off-screen window back, and the lists, menus and shortcuts. Further tests cover the
 * bridge group's caption, forcing a serial number, edits that update both ways, and reporting a
 * settings write that fails.
 */
#include "WindowFixture.h"
#include "app/core/VersionText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace {
// Returns the text of every item in the combo, in list order.
QStringList ComboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Finds the first combo whose tool tip starts with the given hint, or nullptr if none does.
const QComboBox *ComboWithHint(const QWidget &window, const char *hintStart)
{
    for (const QComboBox *combo : window.findChildren<QComboBox *>()) {
        if (combo->toolTip().startsWith(QString::fromUtf8(hintStart)))
            return combo;
    }
    return nullptr;
}
} // namespace

class MainWindowTest : public WindowFixture {};

TEST_F(MainWindowTest, FirstStartWithoutSettingsFile)
{
    MainWindow &w = Start();
    const QStringList lines = w.LogBook().Lines();
    // The first four log lines are the program name and version, the executable path, creating the
    // settings folder, and reading Settings.ini from its Corvane/TavoRadio folder.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("VexR_Programmer ") + VersionText());
    EXPECT_EQ(lines[1], QStringLiteral(" running from ") + QApplication::applicationFilePath());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" Creating settings folder '")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(" Reading configuration from '")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("Corvane/TavoRadio/Settings.ini'")));

    // The ports there are, the first of them chosen, and the entry that
    // adds a serial server, which is never chosen for the user.
    const QStringList present = PresentComPorts(QString()).items;
    EXPECT_EQ(w.Form().Port.Items(), present + QStringList{QStringLiteral("Network port\u2026")});
    // With no ports present nothing is selected (-1), not even the network entry.
    EXPECT_EQ(w.cbCOM->currentIndex(), present.isEmpty() ? -1 : 0);
    EXPECT_EQ(w.cbBaud->currentText(), QStringLiteral("115200"));
    EXPECT_FALSE(w.cbExtendedLogging->isChecked());
    EXPECT_EQ(w.Form().LastConfigurationFile, DefaultConfigurationFile());
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Ready..."));
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    EXPECT_FALSE(w.btUpload->isEnabled());
    EXPECT_FALSE(w.mExportConfiguration->isEnabled());
    EXPECT_FALSE(w.Upload1->isEnabled());
    // The [*] marks where Qt shows the modified flag, which starts cleared.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VexRadio Programmer (%1)[*]").arg(VersionText()));
    EXPECT_FALSE(w.isWindowModified());
    // The device info grid starts with its row captions in column 0.
    EXPECT_EQ(w.Form().DeviceInfo.Cell(0, 0), QStringLiteral("Radio Model"));
    EXPECT_EQ(w.Form().DeviceInfo.Cell(4, 0), QStringLiteral("Frequency Range"));
    EXPECT_GE(w.minimumWidth(), 735);
    EXPECT_GE(w.minimumHeight(), 620);
}

TEST_F(MainWindowTest, TheControlStripShowsTheLogoBitmap)
{
    const MainWindow &w = Start();
    bool shown = false;
    for (const QLabel *label : w.findChildren<QLabel *>()) {
        const QPixmap logo = label->pixmap();
        // Any visible label holding an 84×36 pixmap counts as the logo.
        shown = shown || (!logo.isNull() && logo.size() == QSize(84, 36) && label->isVisible());
    }
    EXPECT_TRUE(shown) << "the logo resource did not load";
}

TEST_F(MainWindowTest, StoredSettingsAreRestoredAndWrittenBackOnClose)
{
    // The settings file starts with a comment line and an unknown key, and both must survive the
    // write on close. BAUDRate=1 is an index into the baud list, so it selects 19200.
    WriteSettingsFile("; mine\n[FORM]\nLeft=3\nTop=4\n[OPTIONS]\nCOMPort=COM 12\nBAUDRate=1\n"
                      "SettingsFN=/data/a.VexRadioConfig\nExtendedLogging=1\nOther=kept\n");
    // COM 12 and COM 5 are linked before start, so the stored COM 12 can be selected and COM 5
    // chosen afterwards.
    LinkPort(12);
    LinkPort(5);
    MainWindow &w = Start();
    EXPECT_EQ(w.cbCOM->currentText(), QStringLiteral("COM 12"));
    EXPECT_EQ(w.cbBaud->currentText(), QStringLiteral("19200"));
    EXPECT_TRUE(w.cbExtendedLogging->isChecked());
    EXPECT_EQ(w.Form().LastConfigurationFile, QStringLiteral("/data/a.VexRadioConfig"));

    SelectPort(w, 5);
    // Index 2 of the baud list is 38400, which is stored back as BAUDRate=2.
    w.cbBaud->setCurrentIndex(2);
    w.cbExtendedLogging->setChecked(false);
    Close();

    const SettingsRecord r = ReadSettings(SettingsRecord());
    EXPECT_EQ(r.COMPort, QStringLiteral("COM 5"));
    EXPECT_EQ(r.BAUDRate, 2);
    EXPECT_FALSE(r.ExtendedLogging);
    QFile f(SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("; mine"));
    EXPECT_TRUE(text.contains("Other=kept"));
}

TEST_F(MainWindowTest, OutOfRangeBaudOrAPortThatIsNoneSelectNothing)
{
    LinkPort(1);
    // BAUDRate=9 lies past the five baud items, and none of these port values names a usable port,
    // so both lists start with no selection. COM 1 is linked so the empty choice is not merely the
    // result of an empty list.
    for (const char *port : {"none", "", "COM 0", "COM 257"}) {
        SCOPED_TRACE(port);
        WriteSettingsFile(QByteArray("[OPTIONS]\nCOMPort=") + port + "\nBAUDRate=9\n");
        MainWindow &w = Start();
        EXPECT_EQ(w.cbBaud->currentIndex(), -1);
        EXPECT_EQ(w.cbCOM->currentIndex(), -1);
        EXPECT_EQ(w.cbCOM->currentText(), QString());
        // Without a port nothing can be sent or read; the empty choice is kept.
        EXPECT_FALSE(w.btDownload->isEnabled());
        EXPECT_FALSE(w.Download1->isEnabled());
        Close();
        // Closing stores the empty choice as an empty COMPort.
        EXPECT_EQ(ReadSettings(SettingsRecord()).COMPort, QString());
    }
}

TEST_F(MainWindowTest, AWindowStoredOffScreenComesBack)
{
    // Left 5000 and Top -3000 put the window far to the right of and above the primary screen. It
    // must be moved so it overlaps the available area, with its top and right edges inside that
    // area.
    WriteSettingsFile("[FORM]\nLeft=5000\nTop=-3000\nWidth=800\nHeight=700\n");
    MainWindow &w = Start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(w.frameGeometry()));
    EXPECT_GE(w.frameGeometry().top(), screen.top());
    EXPECT_LE(w.frameGeometry().right(), screen.right());
}

TEST_F(MainWindowTest, ListsCarryTheirItemsAndStartWithoutSelection)
{
    MainWindow &w = Start();
    struct Case {
        const char *hintStart;
        QStringList items;
    } cases[] = {
        {"Select the radio mode",
         {"0 - Transceiver (Tx & Rx)", "1 - Tx Only", "2 - Rx Only", "3 - Repeater", "4 - Network Bridge / Repeater"}},
        {"Select the transmit and receive protocol.",
         {"1 - Transparent MDS", "2 - South", "3 - CHCNav (HUACE)", "4 - Hi-Target", "5 - Trasparent EOT",
          "6 - Trimtalk II", "7 - TT450S", "8 - Trimark3", "9 - Satel", "10 - _BI_ (do not use)"}},
        {"Select the radio transmit power", {"0 - High (35-watts)", "1 - Medium (20-watts)", "2 - Low (5-watts)"}},
        {"The radio broadcast and receive link rate",
         {"4800 baud", "8000 baud", "9600 baud", "16000 baud", "19200 baud"}},
        {"Set the Baud rate for the radio serial connection",
         {"9600 baud", "19200 baud", "38400 baud", "57600 baud", "115200 baud"}},
    };
    // Each list is found by its tool tip, must hold exactly these items, and starts with nothing
    // selected.
    for (const Case &c : cases) {
        const QComboBox *combo = ComboWithHint(w, c.hintStart);
        ASSERT_NE(combo, nullptr) << c.hintStart;
        EXPECT_EQ(ComboItems(combo), c.items) << c.hintStart;
        EXPECT_EQ(combo->currentIndex(), -1) << c.hintStart;
    }
    // The baud list holds bare numbers, without the " baud" suffix the radio's own baud list uses.
    EXPECT_EQ(ComboItems(w.cbBaud), (QStringList{"9600", "19200", "38400", "57600", "115200"}));
    const QComboBox *server = ComboWithHint(w, "Choose the network server mode.");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(ComboItems(server), (QStringList{"0 - TCP (DIP)", "1 - NTRIP"}));
    // Unlike the other lists, the server mode list starts on item 0, TCP.
    EXPECT_EQ(server->currentIndex(), 0);
}

TEST_F(MainWindowTest, MenuEntriesAndShortcuts)
{
    MainWindow &w = Start();
    struct Case {
        QAction *action;
        const char *text;
        const char *shortcut;
    } cases[] = {
        {w.Open1, "&Open...", "Ctrl+O"},
        {w.Save1, "&Save...", "Ctrl+S"},
        {w.mExportConfiguration, "&Export Configuration...", "Ctrl+E"},
        {w.ImportChannels1, "&Import Channels (CSV)...", ""},
        {w.ExportChannels1, "Export &Channels (CSV)...", ""},
        {w.Exit1, "E&xit", "Alt+X"},
        {w.Undo1, "Undo", "Ctrl+Z"},
        {w.Redo1, "Redo", "Ctrl+Y"},
        {w.Cut1, "Cu&t", "Ctrl+X"},
        {w.Copy1, "C&opy", "Ctrl+C"},
        {w.Paste1, "&Paste", "Ctrl+V"},
        {w.Delete1, "Delete", "Del"},
        {w.MoveUp1, "Move &Up", "F2"},
        {w.MoveDown1, "Move &Down", "F3"},
        {w.ClearAll1, "&Clear All", "Alt+C"},
        {w.InsertLine1, "&Insert Line", "Ctrl+Ins"},
        {w.DeleteLine1, "D&elete Line", "Ctrl+Del"},
        {w.CompactLines1, "Compact Lines", "Alt+L"},
        {w.USAStandard1, "&USA Standard", "Alt+U"},
        {w.Upload1, "&Upload", "Ctrl+U"},
        {w.Download1, "&Download", "Ctrl+D"},
        {w.ForceDeviceSN1, "Force Device SN", ""},
        {w.ShowAllPorts1, "Show &All Port Numbers", ""},
    };
    // An empty shortcut string gives an empty key sequence, so actions listed without a shortcut
    // must have none.
    for (const Case &c : cases) {
        ASSERT_NE(c.action, nullptr) << c.text;
        EXPECT_EQ(c.action->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.action->shortcut(), QKeySequence(QString::fromUtf8(c.shortcut))) << c.text;
    }
    // Redo carries a second shortcut. value(1) returns an empty sequence when there is none, so a
    // missing shortcut fails the check instead of crashing.
    EXPECT_EQ(w.Redo1->shortcuts().value(1), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QStringList menus;
    for (QAction *a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Radio"}));
}

TEST_F(MainWindowTest, NetworkBridgeGroupIsHiddenAndDisabledWithCaptionFollowingTheMode)
{
    MainWindow &w = Start();
    EXPECT_FALSE(w.gbNetworkBridge->isVisible());
    EXPECT_FALSE(w.gbNetworkBridge->isEnabled());
    EXPECT_EQ(w.gbNetworkBridge->title(), QStringLiteral("Network Bridge: disabled by curent Radio Mode"));
    // Only radio mode 4, the network bridge item, drops the "disabled" suffix from the caption.
    // Going back to mode 3 restores the suffix, and the group stays hidden.
    w.Form().RadioMode.SetIndex(4);
    EXPECT_EQ(w.gbNetworkBridge->title(), QStringLiteral("Network Bridge"));
    w.Form().RadioMode.SetIndex(3);
    EXPECT_EQ(w.gbNetworkBridge->title(), QStringLiteral("Network Bridge: disabled by curent Radio Mode"));
    EXPECT_FALSE(w.gbNetworkBridge->isVisible());
}

TEST_F(MainWindowTest, ForceDeviceSerialNumber)
{
    MainWindow &w = Start();
    w.Form().DeviceInfo.SetCell(1, 1, QStringLiteral("SN-OLD"));
    // A cancelled prompt (nullopt) leaves the serial number cell as it was and Upload disabled.
    prompts.textAnswers.emplace_back(std::nullopt);
    w.ForceDeviceSN1->trigger();
    EXPECT_EQ(w.Form().DeviceInfo.Cell(1, 1), QStringLiteral("SN-OLD"));
    EXPECT_FALSE(w.btUpload->isEnabled());

    // The answer is stored as typed, spaces included, and once a serial number is given Upload is
    // enabled.
    prompts.textAnswers.emplace_back(QStringLiteral(" 12345 "));
    w.ForceDeviceSN1->trigger();
    EXPECT_EQ(w.Form().DeviceInfo.Cell(1, 1), QStringLiteral(" 12345 "));
    EXPECT_TRUE(w.btUpload->isEnabled());
}

TEST_F(MainWindowTest, EditsAndTheModelFollowEachOther)
{
    MainWindow &w = Start();
    QLineEdit *callSign = nullptr;
    for (QLineEdit *e : w.findChildren<QLineEdit *>()) {
        if (e->toolTip().startsWith(QStringLiteral("Enter your FCC Call Sign")))
            callSign = e;
    }
    ASSERT_NE(callSign, nullptr);
    // Typing in the edit updates the model's CallSign, and setting the model updates the edit.
    callSign->setText(QStringLiteral("WX1ABC"));
    EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("WX1ABC"));
    w.Form().CallSign.SetText(QStringLiteral("KD2XYZ"));
    EXPECT_EQ(callSign->text(), QStringLiteral("KD2XYZ"));
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndWritesSettings)
{
    MainWindow &w = Start();
    // Exit hides the window, and closing writes the settings file.
    w.Exit1->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFile::exists(SettingsFilePath()));
}

TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAreReportedOnce)
{
    MainWindow &w = Start();
    QDir().mkpath(SettingsFilePath()); // a folder where the file should be
    // Closing cannot write over the folder, so it must report this in exactly one error box and
    // leave the folder in place.
    w.close();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("Your settings could not be saved.")));
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isDir());
}
