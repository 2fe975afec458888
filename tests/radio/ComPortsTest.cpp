/*
 * Checks how "COM n" numbers become device paths and how the port list is built. A link at
 * ports/COM{n} in the settings folder wins over the fixed table of ttyS, ttyUSB and ttyACM
 * devices. A scan checks numbers 1 to 256 and lists linked ports first, and failed opens turn into
 * texts that name the cause and the remedy. The fixture creates the ports folder and a temporary
 * folder of empty files that links can point at, and StatusLines captures the status messages a
 * scan sends.
 */
#include "TempConfigHome.h"
#include "radio/ComPorts.h"
#include "util/KnownFolders.h"
#include "util/LogSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A throw-away config folder with helpers to place ports/COM{n} links.
class ComPortsTest : public ::testing::Test {
protected:
    // Link writes into this folder, so it must exist before any test body runs.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QDir(SettingsFolder()).filePath(QStringLiteral("ports")))); }

    // Creates an empty file in devices and returns its path; the file closes when f goes out of
    // scope.
    QString MakeFile(const QString &name)
    {
        QString path = devices.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Points the link for COM n at target; the target need not exist.
    void Link(int n, const QString &target) { ASSERT_TRUE(QFile::link(target, ComPortLinkPath(n))); }

    TempConfigHome config;
    QTemporaryDir devices;
};

// Collects the status lines.
class StatusLines {
public:
    // The handler captures this, so the destructor clears it before lines goes away.
    StatusLines() { SetStatusHandler([this](const QString &s) { lines << s; }); }
    ~StatusLines() { SetStatusHandler({}); }
    QStringList lines;
};

} // namespace

// The results show the top bit is ignored: 0x80 and 0x82 name the same parity as 0 and 2, and
// codes 5 and up are undefined.
TEST(ParityName, KnownAnswers)
{
    struct Case {
        int code;
        const char *name;
    } cases[] = {
        {0, "None"}, {1, "Odd"}, {2, "Even"}, {3, "Mark"}, {4, "Space"}, {5, "Parity Undefined"},
        {0x7F, "Parity Undefined"}, {0x80, "None"}, {0x82, "Even"}, {0x85, "Parity Undefined"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParityName(c.code), QString::fromLatin1(c.name)) << c.code;
}

// Numbers 1–32 map to ttyS0–ttyS31, 33–64 to ttyUSB0–31 and 65–96 to ttyACM0–31, so COM n is the
// base name plus n − 1, n − 33 or n − 65; any other number maps to the empty string.
TEST_F(ComPortsTest, NumbersMapToTheFixedTableWithoutALink)
{
    struct Case {
        int n;
        const char *device;
    } cases[] = {
        {1, "/dev/ttyS0"},    {32, "/dev/ttyS31"},  {33, "/dev/ttyUSB0"}, {64, "/dev/ttyUSB31"},
        {65, "/dev/ttyACM0"}, {96, "/dev/ttyACM31"}, {97, ""},            {0, ""},
        {-1, ""},             {256, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComPortDevice(c.n), QString::fromLatin1(c.device)) << c.n;
}

TEST_F(ComPortsTest, ALinkComesBeforeTheTable)
{
    const QString device = MakeFile(QStringLiteral("radio0"));
    Link(3, device);
    Link(150, device);
    // A live link resolves to the canonical path of its target, and links also work for numbers
    // beyond the table, such as 150.
    EXPECT_EQ(ComPortDevice(3), QFileInfo(device).canonicalFilePath());
    EXPECT_EQ(ComPortDevice(150), QFileInfo(device).canonicalFilePath());
    EXPECT_TRUE(ComPortExists(3));
    EXPECT_TRUE(ComPortExists(150));
    EXPECT_FALSE(ComPortExists(151));
    // Without a link, the next number still falls back to the table.
    EXPECT_EQ(ComPortDevice(4), QStringLiteral("/dev/ttyS3"));
}

TEST_F(ComPortsTest, ALinkToAMissingDeviceNamesItButIsNotPresent)
{
    const QString gone = devices.filePath(QStringLiteral("gone"));
    Link(5, gone);
    // A dangling link gives its target path unchanged, but ComPortExists still reports false.
    EXPECT_EQ(ComPortDevice(5), gone);
    EXPECT_FALSE(ComPortExists(5));
}

TEST_F(ComPortsTest, PortZeroIsNeverPresent)
{
    Link(0, MakeFile(QStringLiteral("zero")));
    // Zero is refused even when its link points at a real file.
    EXPECT_FALSE(ComPortExists(0));
}

// UartPresent reads the "type" file under the given folder: with no file the port counts as
// present, "0" means absent and "4" means present.
TEST(UartPresent, ASerialNodeWithoutAUartIsNoPort)
{
    QTemporaryDir sys;
    const auto writeType = [&](const char *type) {
        QFile f(sys.filePath(QStringLiteral("type")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(type);
    };
    EXPECT_TRUE(UartPresent(sys.path())) << "nothing known: present";
    writeType("0\n");
    EXPECT_FALSE(UartPresent(sys.path()));
    writeType("4\n");
    EXPECT_TRUE(UartPresent(sys.path()));
}

// All digits in the text are joined and read as one number, so "C1O2M" is 12 and the minus sign is
// dropped; a text without digits gives 1.
TEST(ComPortNumber, OnlyTheDigitsCount)
{
    struct Case {
        const char *text;
        int n;
    } cases[] = {
        {"COM 3", 3}, {"COM 12", 12}, {"COM 256", 256}, {"", 1}, {"COM", 1}, {"C1O2M", 12}, {"COM 0", 0},
        {"COM -5", 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComPortNumber(QString::fromLatin1(c.text)), c.n) << c.text;
    EXPECT_EQ(ComPortItemText(7), QStringLiteral("COM 7"));
}

// Duplicates are allowed; the first match wins, and -1 means none.
TEST(FindComPortItem, FindsTheFirstItemWithTheNumber)
{
    const QStringList items{QStringLiteral("COM 1"), QStringLiteral("COM 5"), QStringLiteral("COM 12"),
                            QStringLiteral("COM 5")};
    EXPECT_EQ(FindComPortItem(items, 1), 0);
    EXPECT_EQ(FindComPortItem(items, 5), 1);
    EXPECT_EQ(FindComPortItem(items, 12), 2);
    EXPECT_EQ(FindComPortItem(items, 2), -1);
    EXPECT_EQ(FindComPortItem({}, 1), -1);
}

// Every number from 1 to 256 gets one "Check COM port" line, then one count line follows, 257
// lines in all; selected is the index of the previous selection in items.
TEST(LoadComPorts, ChecksEveryNumberAndReportsTheCount)
{
    StatusLines status;
    const ComPortScan scan = LoadComPorts(
        QStringLiteral("COM 40"), [](int n) { return n == 2 || n == 40 || n == 256; }, [](int) { return false; });
    EXPECT_EQ(scan.items, (QStringList{QStringLiteral("COM 2"), QStringLiteral("COM 40"), QStringLiteral("COM 256")}));
    EXPECT_EQ(scan.selected, 1);
    ASSERT_EQ(status.lines.size(), 257);
    for (int n = 1; n <= 256; ++n)
        EXPECT_EQ(status.lines[n - 1], QStringLiteral("Check COM port %1").arg(n));
    EXPECT_EQ(status.lines.last(), QStringLiteral("3 COM Port(s) found on this machine."));
}

// A selection that is not found, or no previous selection at all, leaves selected at -1.
TEST(LoadComPorts, ASelectionThatIsGoneLeavesNone)
{
    StatusLines status;
    EXPECT_EQ(LoadComPorts(QStringLiteral("COM 7"), [](int n) { return n == 3; }).selected, -1);
    // No selection before is none after: an empty box never stands for port 1.
    EXPECT_EQ(LoadComPorts(QString(), [](int n) { return n == 3 || n == 1; }).selected, -1);

    const ComPortScan none = LoadComPorts(QStringLiteral("COM 1"), [](int) { return false; });
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_EQ(none.selected, -1);
    EXPECT_EQ(status.lines.last(), QStringLiteral("0 COM Port(s) found on this machine."));
}

// Linked ports that exist come first, 130 and 201, then the other present ports in ascending
// order; 7 is linked but absent, so it is left out. COM 34 therefore lands at index 3.
TEST(PresentComPorts, LinkedPortsComeFirstThenTheDevicesPresent)
{
    const auto exists = [](int n) { return n == 1 || n == 34 || n == 130 || n == 201 || n == 256; };
    const auto linked = [](int n) { return n == 130 || n == 201 || n == 7; };
    const ComPortScan scan = PresentComPorts(QStringLiteral("COM 34"), exists, linked);
    EXPECT_EQ(scan.items, (QStringList{QStringLiteral("COM 130"), QStringLiteral("COM 201"), QStringLiteral("COM 1"),
                                       QStringLiteral("COM 34"), QStringLiteral("COM 256")}));
    EXPECT_EQ(scan.selected, 3);
    // The same order from "Load COMs".
    StatusLines status;
    EXPECT_EQ(LoadComPorts(QStringLiteral("COM 130"), exists, linked).items, scan.items);
    EXPECT_EQ(LoadComPorts(QStringLiteral("COM 130"), exists, linked).selected, 0);
}

// Without predicates the scan uses the real links, so the link made here puts COM 200 in the list
// and selects it.
TEST_F(ComPortsTest, LoadComPortsFindsALinkedPort)
{
    StatusLines status;
    Link(200, MakeFile(QStringLiteral("sim")));
    const ComPortScan scan = LoadComPorts(QStringLiteral("COM 200"));
    EXPECT_TRUE(scan.items.contains(QStringLiteral("COM 200")));
    EXPECT_FALSE(scan.items.contains(QStringLiteral("COM 201")));
    EXPECT_EQ(scan.items.value(scan.selected), QStringLiteral("COM 200"));
}

// Each text must name the port as COMn without a space and contain every listed piece; for a
// missing device it points to "Load COMs" and the ports/COMn link.
TEST_F(ComPortsTest, OpenFailureTextsNameCauseAndFix)
{
    struct Case {
        OpenFailure failure;
        int n;
        const char *device;
        QStringList mustContain;
    } cases[] = {
        {OpenFailure::NoSuchDevice, 37, "/dev/ttyUSB4",
         {"COM37", "no such device", "/dev/ttyUSB4", "Load COMs", "ports/COM37"}},
        {OpenFailure::PermissionDenied, 1, "/dev/ttyS0", {"COM1", "/dev/ttyS0", "permission denied", "dialout"}},
        {OpenFailure::InUse, 2, "/dev/ttyS1", {"COM2", "/dev/ttyS1", "in use by another program"}},
        {OpenFailure::LineSettings, 3, "/dev/ttyS2", {"COM3", "line settings", "the detail"}},
        {OpenFailure::Other, 4, "/dev/ttyS3", {"COM4", "/dev/ttyS3", "the detail"}},
    };
    for (const Case &c : cases) {
        const QString text =
            OpenFailureText(c.n, PortOpenError(c.failure, QString::fromLatin1(c.device), QStringLiteral("the detail")));
        for (const QString &part : c.mustContain)
            EXPECT_TRUE(text.contains(part)) << text.toStdString() << " lacks " << part.toStdString();
    }
    // With no device path, the text says the number maps to no device.
    EXPECT_TRUE(OpenFailureText(0, PortOpenError(OpenFailure::NoSuchDevice, QString(), QString()))
                    .contains(QStringLiteral("COM0 maps to no device")));
}

#ifndef Q_OS_WIN
// Giving a file to the uucp group needs root, so the test skips when not running as root or when
// that group is missing.
TEST_F(ComPortsTest, APermissionFailureNamesTheGroupThatOwnsTheDevice)
{
    // A stand-in device owned by uucp, as some systems give serial ports.
    const group *uucp = getgrnam("uucp");
    if (geteuid() != 0 || uucp == nullptr)
        GTEST_SKIP() << "needs root and a uucp group";
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyFAKE0"));
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Owner root, group uucp and mode 0660 give access through the group, which the failure text
    // then names in its usermod hint.
    ASSERT_EQ(chown(QFile::encodeName(device).constData(), 0, uucp->gr_gid), 0);
    ASSERT_EQ(chmod(QFile::encodeName(device).constData(), 0660), 0);
    const QString text = OpenFailureText(5, PortOpenError(OpenFailure::PermissionDenied, device, QString()));
    EXPECT_TRUE(text.contains(QStringLiteral("Add your user to the 'uucp' group (sudo usermod -a -G uucp $USER)")))
        << text.toStdString();
}
#endif
