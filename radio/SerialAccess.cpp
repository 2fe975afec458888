/*
 * Judges from a serial device's owner group and mode bits whether this process could open it,
 * without opening it, and turns the results for all ports into one hint naming the groups to join.
 * ProbeSerialDevice fills one SerialDeviceAccess per device with the helpers below, and
 * SerialGroupHint works from those records alone; records probed on Windows all say canOpen, so
 * their hint is empty.
 */
#include "radio/SerialAccess.h"

#include <QStringList>

#include <algorithm>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
bool ProcessHasGroup(gid_t group)
{
    // The effective group can be missing from the supplementary list getgroups returns, so it is
    // checked first.
    if (getegid() == group)
        return true;
    // A first call with size 0 asks only for the count; none, or an error, means no supplementary
    // group matches.
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

QString GroupName(gid_t group)
{
    // getgrgid's record is overwritten by the next call; copy the name out.
    if (const struct group *entry = getgrgid(group))
        return QString::fromLocal8Bit(entry->gr_name);
    // A group with no entry is named by its number, e.g. "1001".
    return QString::number(group);
}
#endif

QString Quoted(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
    // One name comes back as 'a', three as 'a', 'b' and 'c'; callers pass at least one name.
    if (quoted.size() == 1)
        return quoted.first();
    const QString last = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

SerialDeviceAccess ProbeSerialDevice(const QString &device)
{
    SerialDeviceAccess access;
    access.device = device;
#ifdef Q_OS_WIN
    access.canOpen = true;
#else
    const QByteArray path = device.toLocal8Bit();
    struct stat st = {};
    if (stat(path.constData(), &st) != 0)
        return access;
    // The effective ids decide an open, and access control lists (a desktop
    // session's own seat devices) count too.
    access.canOpen = faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) == 0;
    access.group = st.st_gid;
    access.groupName = GroupName(st.st_gid);
    access.groupMayOpen = (st.st_mode & S_IRGRP) && (st.st_mode & S_IWGRP);
    access.inGroup = ProcessHasGroup(st.st_gid);
#endif
    return access;
}

QString SerialGroupHint(const std::vector<SerialDeviceAccess> &devices)
{
    if (devices.empty())
        return {};
    QStringList groups;
    QStringList blocked;
    for (const SerialDeviceAccess &d : devices) {
        if (d.canOpen)
            return {};
        // Telling a user to join root's group is advice nobody should follow.
        if (d.groupName.isEmpty() || d.group == 0 || !d.groupMayOpen || d.inGroup)
            continue;
        blocked << d.device;
        if (!groups.contains(d.groupName))
            groups << d.groupName;
    }
    if (groups.isEmpty())
        return {};

    constexpr int kNamedDevices = 3;
    // At most three devices are named: five blocked ones give "a, b, c and 2 more".
    QString which = blocked.mid(0, kNamedDevices).join(QStringLiteral(", "));
    if (blocked.size() > kNamedDevices)
        which += QStringLiteral(" and %1 more").arg(blocked.size() - kNamedDevices);
    // What to do comes first: the status line cuts off what does not fit.
    return QStringLiteral("No serial port can be opened: join the group%1 %2 (sudo usermod -a -G %3 $USER), then "
                          "log out and in again. %4 %5 to %6.")
        .arg(groups.size() == 1 ? QString() : QStringLiteral("s"), Quoted(groups), groups.join(QLatin1Char(',')),
             which, blocked.size() == 1 ? QStringLiteral("belongs") : QStringLiteral("belong"),
             groups.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}
