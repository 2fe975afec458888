/*
 * Tests the advice shown when serial ports cannot be opened. SerialGroupHint turns a list of
 * SerialDeviceAccess records into one sentence naming the groups to join, or into an empty string.
 * ProbeSerialDevice fills such a record from a real file's group, mode and the process's
 * membership. The cases show a hint only when no device opens and joining a device's group would
 * help, with each group named once and at most three devices listed.
 */
#include "radio/SerialAccess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Arguments follow the record's fields: path, whether it opens, group id, group name, whether the
// group's mode would let it open, and whether the process is already in that group.
SerialDeviceAccess Device(const char *path, bool canOpen, unsigned group, const char *name, bool mayOpen,
                          bool inGroup)
{
    SerialDeviceAccess d;
    d.device = QString::fromLatin1(path);
    d.canOpen = canOpen;
    d.group = group;
    d.groupName = QString::fromLatin1(name);
    d.groupMayOpen = mayOpen;
    d.inGroup = inGroup;
    return d;
}

// Denied devices that joining would fix; the first two share group 20, so the hint must name it
// once.
const SerialDeviceAccess kUsbDenied = Device("/dev/ttyUSB0", false, 20, "dialout", true, false);
const SerialDeviceAccess kUsb1Denied = Device("/dev/ttyUSB1", false, 20, "dialout", true, false);
const SerialDeviceAccess kUucpDenied = Device("/dev/ttyACM0", false, 14, "uucp", true, false);

struct HintCase {
    const char *what;
    std::vector<SerialDeviceAccess> devices;
    const char *expected; // nullptr: no hint
};

// CTest lists each case by what it shows, not by its bytes.
void PrintTo(const HintCase &c, std::ostream *os)
{
    *os << c.what;
}

class SerialGroupHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(SerialGroupHintTest, SaysWhichGroupToJoinOnlyWhenThatHelps)
{
    const HintCase &c = GetParam();
    // A null expected text means the hint must be empty; on failure the hint is printed to show
    // what was said.
    const QString hint = SerialGroupHint(c.devices);
    if (c.expected == nullptr)
        EXPECT_TRUE(hint.isEmpty()) << c.what << ": " << hint.toStdString();
    else
        EXPECT_EQ(hint.toStdString(), c.expected) << c.what;
}

// Cases are named Case0, Case1 and so on, because gtest parameter names may hold only letters,
// digits and underscores; the description reaches the output through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialGroupHintTest,
    ::testing::Values(
        HintCase{"no port at all", {}, nullptr},
        HintCase{"one denied device",
                 {kUsbDenied},
                 "No serial port can be opened: join the group 'dialout' (sudo usermod -a -G dialout $USER), then "
                 "log out and in again. /dev/ttyUSB0 belongs to it."},
        HintCase{"the group is read from the device, not assumed",
                 {kUucpDenied},
                 "No serial port can be opened: join the group 'uucp' (sudo usermod -a -G uucp $USER), then log "
                 "out and in again. /dev/ttyACM0 belongs to it."},
        HintCase{"two devices, two groups, each named once",
                 {kUsbDenied, kUsb1Denied, kUucpDenied},
                 "No serial port can be opened: join the groups 'dialout' and 'uucp' (sudo usermod -a -G "
                 "dialout,uucp $USER), then log out and in again. /dev/ttyUSB0, /dev/ttyUSB1, /dev/ttyACM0 belong "
                 "to them."},
        HintCase{"one port opens: nothing to say",
                 {kUsbDenied, Device("/dev/pts/4", true, 5, "tty", true, false)},
                 nullptr},
        HintCase{"already in the group (the mode or an ACL is the cause)",
                 {Device("/dev/ttyUSB0", false, 20, "dialout", true, true)},
                 nullptr},
        HintCase{"the group may not open it either", {Device("/dev/ttyUSB0", false, 20, "dialout", false, false)},
                 nullptr},
        HintCase{"root's group is never advised", {Device("/dev/ttyS0", false, 0, "root", true, false)}, nullptr},
        HintCase{"a device that could not be looked at", {Device("/dev/ttyUSB0", false, 0, "", false, false)},
                 nullptr},
        HintCase{"only the devices where joining helps are named",
                 {Device("/dev/ttyS0", false, 0, "root", true, false), kUsbDenied},
                 "No serial port can be opened: join the group 'dialout' (sudo usermod -a -G dialout $USER), then "
                 "log out and in again. /dev/ttyUSB0 belongs to it."},
        HintCase{"a group without a name goes by its number",
                 {Device("/dev/ttyUSB0", false, 4321, "4321", true, false)},
                 "No serial port can be opened: join the group '4321' (sudo usermod -a -G 4321 $USER), then log "
                 "out and in again. /dev/ttyUSB0 belongs to it."}),
    [](const ::testing::TestParamInfo<HintCase> &info) { return "Case" + std::to_string(info.index); });

TEST(SerialGroupHintTest, NamesAtMostThreeDevices)
{
    std::vector<SerialDeviceAccess> devices;
    for (const char *path : {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3", "/dev/ttyUSB4"})
        devices.push_back(Device(path, false, 20, "dialout", true, false));
    // Five devices in one group: three are named, the other two only counted, and one group gives
    // the singular "belongs to it".
    EXPECT_TRUE(SerialGroupHint(devices).endsWith(
        QStringLiteral(" /dev/ttyUSB0, /dev/ttyUSB1, /dev/ttyUSB2 and 2 more belong to it.")));
}

// The probe reads what the system says about a real file.
TEST(ProbeSerialDeviceTest, ReadsGroupModeAndMembershipOfARealFile)
{
    // QTemporaryDir removes the directory and the file in it when it goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyFake"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Mode 0660 lets owner and group read and write, so the group may open the file, and so may
    // this process as its owner.
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0660), 0);
    SerialDeviceAccess access = ProbeSerialDevice(path);
    EXPECT_TRUE(access.canOpen);
    // The new file takes the process's effective group, which is also why inGroup is expected to
    // be true.
    EXPECT_EQ(access.group, getegid());
    const struct group *own = getgrgid(getegid());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(access.groupName, QString::fromLocal8Bit(own->gr_name));
    EXPECT_TRUE(access.groupMayOpen);
    EXPECT_TRUE(access.inGroup);

    // Mode 0444 takes write access from everyone.
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0444), 0);
    access = ProbeSerialDevice(path);
    EXPECT_FALSE(access.groupMayOpen);
    // Nobody may write it now but root.
    EXPECT_EQ(access.canOpen, geteuid() == 0);
}

TEST(ProbeSerialDeviceTest, AMissingDeviceHasNoGroup)
{
    // A path that does not exist gives a record with no group name, and a list of only that record
    // gives no hint.
    const SerialDeviceAccess access = ProbeSerialDevice(QStringLiteral("/nonexistent/ttyUSB9"));
    EXPECT_FALSE(access.canOpen);
    EXPECT_TRUE(access.groupName.isEmpty());
    EXPECT_TRUE(SerialGroupHint({access}).isEmpty());
}

} // namespace
