/*
 * Maps COM numbers to devices, checks whether a port is present, rebuilds the port list, reads the
 * port a user names and turns open failures into text for the user. On Linux, ComPortDevice tries
 * the per-user link in the settings folder before the fixed ranges, and ComPortExists also asks
 * sysfs whether a UART is behind the device. The list scan takes injectable presence and link
 * tests, so it can run without hardware. PresentComPorts and LoadComPorts differ only in whether
 * each step reaches the status line.
 */
#include "radio/ComPorts.h"

#include "radio/SerialAccess.h"

#include "util/KnownFolders.h"
#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#include <vector>
#endif

namespace {

#ifndef Q_OS_WIN
// A range is the first COM number it covers and the device prefix its numbers map to.
struct FixedRange {
    int firstPort;
    const char *devicePrefix;
};
// 32 numbers per kind of device, in this order.
constexpr FixedRange kFixedRanges[] = {
    {1, "/dev/ttyS"},
    {33, "/dev/ttyUSB"},
    {65, "/dev/ttyACM"},
};
constexpr int kPortsPerRange = 32;

// COM40 falls in the range starting at 33 and gives /dev/ttyUSB7. Port 0, or anything above 96,
// gives an empty string.
QString FixedDevice(int n)
{
    for (const FixedRange &range : kFixedRanges) {
        if (n >= range.firstPort && n < range.firstPort + kPortsPerRange)
            return QString::fromLatin1(range.devicePrefix) + QString::number(n - range.firstPort);
    }
    return {};
}

QString MappingHelp(int n)
{
    return QStringLiteral("COM1-COM32 are /dev/ttyS0-31, COM33-COM64 /dev/ttyUSB0-31 and COM65-COM96 "
                          "/dev/ttyACM0-31; a link %1 that points at a device takes precedence.")
        .arg(ComPortLinkPath(n));
}
#endif

// On Linux the text also says which device n maps to, or that it maps to none, and then states the
// mapping rules. On Windows it names only the COM port.
QString NoSuchDeviceText(int n, const QString &device)
{
#ifdef Q_OS_WIN
    Q_UNUSED(device);
    return QStringLiteral("Cannot open COM%1: there is no such device. Plug in the serial adapter, or choose "
                          "a port that \"Load COMs\" lists.")
        .arg(n);
#else
    const QString where = device.isEmpty() ? QStringLiteral("COM%1 maps to no device.").arg(n)
                                           : QStringLiteral("COM%1 maps to %2, which does not exist.").arg(n).arg(device);
    return QStringLiteral("Cannot open COM%1: there is no such device. %2 Plug in the serial adapter, choose a "
                          "port that \"Load COMs\" lists, or link the device. %3")
        .arg(n)
        .arg(where, MappingHelp(n));
#endif
}

} // namespace

QString ComPortLinkPath(int n)
{
    return QDir(SettingsFolder()).filePath(QStringLiteral("ports/COM%1").arg(n));
}

// isSymLink is checked as well as exists because QFileInfo::exists follows the link and is false
// for a link whose target is missing.
bool HasComPortLink(int n)
{
#ifdef Q_OS_WIN
    Q_UNUSED(n);
    return false;
#else
    const QFileInfo link(ComPortLinkPath(n));
    return link.isSymLink() || link.exists();
#endif
}

// canonicalFilePath is empty when the link's target does not exist, so the raw target is returned
// then. A plain file in the link's place is itself the device. On Windows a number of 0 or below
// maps to nothing.
QString ComPortDevice(int n)
{
#ifdef Q_OS_WIN
    return n > 0 ? QStringLiteral("COM%1").arg(n) : QString();
#else
    const QFileInfo link(ComPortLinkPath(n));
    if (link.isSymLink()) {
        const QString target = link.canonicalFilePath();
        return target.isEmpty() ? link.symLinkTarget() : target;
    }
    if (link.exists())
        return link.absoluteFilePath();
    return FixedDevice(n);
#endif
}

// A type file that cannot be read counts as a UART. Content of "0\n" trims to "0" and means no
// UART.
bool UartPresent(const QString &sysTtyFolder)
{
    QFile type(QDir(sysTtyFolder).filePath(QStringLiteral("type")));
    if (!type.open(QIODevice::ReadOnly))
        return true;
    return type.readAll().trimmed() != "0";
}

// On Linux the sysfs folder is named after the last part of the device path, so /dev/ttyS3 is
// checked under /sys/class/tty/ttyS3. A device whose folder has no readable type file counts as
// present.
bool ComPortExists(int n)
{
    if (n <= 0)
        return false;
#ifdef Q_OS_WIN
    const std::wstring name = QStringLiteral("COM%1").arg(n).toStdWString();
    COMMCONFIG config{};
    DWORD size = sizeof(config);
    if (GetDefaultCommConfigW(name.c_str(), &config, &size))
        return true;
    // Some drivers append data of their own and ask for a larger record.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= sizeof(config))
        return false;
    std::vector<unsigned char> larger(size);
    return GetDefaultCommConfigW(name.c_str(), reinterpret_cast<COMMCONFIG *>(larger.data()), &size) != FALSE;
#else
    const QString device = ComPortDevice(n);
    if (device.isEmpty() || !QFileInfo::exists(device))
        return false;
    return UartPresent(QStringLiteral("/sys/class/tty/") + QFileInfo(device).fileName());
#endif
}

QString ComPortItemText(int n)
{
    return QStringLiteral("COM %1").arg(n);
}

// "COM 12" keeps the digits "12" and gives 12.
int ComPortNumber(const QString &itemText)
{
    return TolerantInt(KeepOnlyChars(itemText, QStringLiteral("0123456789")), 1);
}

// Items are compared by the number they hold, not by their text, and the first match wins.
int FindComPortItem(const QStringList &items, int comNumber)
{
    for (int i = 0; i < items.size(); ++i) {
        if (ComPortNumber(items.at(i)) == comNumber)
            return i;
    }
    return -1;
}

namespace {
// The presence test runs first, and the link test only for ports that are present. Linked ports go
// straight into the items, while the others wait in `devices` and follow them. With ports 1, 3 and
// 5 present and only 3 linked, the list reads "COM 3", "COM 1", "COM 5". A current text that names
// no port selects nothing (-1).
ComPortScan ScanComPorts(const QString &currentText, const std::function<bool(int)> &exists,
                         const std::function<bool(int)> &linked, bool report)
{
    ComPortScan scan;
    QStringList devices;
    for (int n = 1; n <= kHighestListedPort; ++n) {
        if (report)
            StatusLine(QStringLiteral("Check COM port %1").arg(n));
        if (exists(n))
            (linked(n) ? scan.items : devices).append(ComPortItemText(n));
    }
    scan.items << devices;
    if (report)
        StatusLine(QStringLiteral("%1 COM Port(s) found on this machine.").arg(scan.items.size()));
    const int wanted = ParsePortNumber(currentText);
    scan.selected = wanted > 0 ? FindComPortItem(scan.items, wanted) : -1;
    return scan;
}
} // namespace

ComPortScan PresentComPorts(const QString &currentText, const std::function<bool(int)> &exists,
                            const std::function<bool(int)> &linked)
{
    return ScanComPorts(currentText, exists, linked, false);
}

ComPortScan LoadComPorts(const QString &currentText, const std::function<bool(int)> &exists,
                         const std::function<bool(int)> &linked)
{
    return ScanComPorts(currentText, exists, linked, true);
}

// The regular expression allows up to five digits, so "com 07" gives 7, while "99999" is out of
// range and "COM7x" does not match; both give 0.
int ParsePortNumber(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(?:COM\\s*)?([0-9]{1,5})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return 0;
    const int n = match.captured(1).toInt();
    return n >= 1 && n <= kHighestPortNumber ? n : 0;
}

QString OpenFailureText(int n, const PortOpenError &error)
{
    const QString &device = error.Device();
    switch (error.Failure()) {
    case OpenFailure::NoSuchDevice:
        return NoSuchDeviceText(n, device);
    case OpenFailure::PermissionDenied: {
        // The group that owns the device, when joining it would help; most
        // systems give serial devices to "dialout", some to "uucp".
        const SerialDeviceAccess access = ProbeSerialDevice(device);
        // A device whose group id is 0, whose group may not open it or whose group has no name
        // gets the "dialout" advice instead.
        const QString group = access.group != 0 && access.groupMayOpen && !access.groupName.isEmpty()
                                  ? access.groupName
                                  : QStringLiteral("dialout");
        return QStringLiteral("Cannot open COM%1 (%2): permission denied. Add your user to the '%3' group "
                              "(sudo usermod -a -G %3 $USER), then log out and in again.")
            .arg(n)
            .arg(device, group);
    }
    case OpenFailure::InUse:
        return QStringLiteral("Cannot open COM%1 (%2): the port is in use by another program. Close that program "
                              "(a terminal, another copy of this one) and try again.")
            .arg(n)
            .arg(device);
    case OpenFailure::LineSettings:
        return QStringLiteral("Cannot open COM%1 (%2): the device refused the line settings (%3). Choose another "
                              "baud rate.")
            .arg(n)
            .arg(device, error.Detail());
    case OpenFailure::NotSerialPort:
        return QStringLiteral("Cannot open COM%1: %2 is not a serial port. Point the link at the adapter's device, "
                              "or choose another port.")
            .arg(n)
            .arg(QDir::toNativeSeparators(device));
    case OpenFailure::LinkLoop: {
        // The port's own link names the loop best; the device is one hop in.
        const QFileInfo link(ComPortLinkPath(n));
        return QStringLiteral("Cannot open COM%1: %2 is a loop of links. Point the link at the adapter's device.")
            .arg(n)
            .arg(QDir::toNativeSeparators(link.isSymLink() ? link.filePath() : device));
    }
    // The network kinds and Other fall through to the generic text with the error's detail, which
    // is all a numbered port can say about them.
    case OpenFailure::Unreachable:
    case OpenFailure::RateRefused:
    case OpenFailure::NoNegotiation:
    case OpenFailure::Other:
        break;
    }
    return QStringLiteral("Cannot open COM%1 (%2): %3").arg(n).arg(device, error.Detail());
}

// Unreachable names host and port only, rate and negotiation failures name the whole address, and
// any other kind falls back to a general text carrying `detail`.
QString NetworkOpenFailureText(const PortAddress &address, qint32 baud, OpenFailure failure, const QString &detail)
{
    switch (failure) {
    case OpenFailure::Unreachable:
        return QStringLiteral("Cannot reach %1: %2.").arg(address.HostAndPort(), detail);
    case OpenFailure::RateRefused:
        return QStringLiteral("%1 did not accept %2 baud.").arg(address.Text()).arg(baud);
    case OpenFailure::NoNegotiation:
        return QStringLiteral("%1 did not answer the RFC 2217 negotiation; for a raw TCP server use tcp://%2.")
            .arg(address.Text(), address.HostAndPort());
    case OpenFailure::LineSettings:
        return QStringLiteral("%1 did not accept the line the radio needs (8 data bits, no parity, 1 stop bit, no "
                              "flow control): %2.")
            .arg(address.Text(), detail);
    default:
        return QStringLiteral("Cannot open %1: %2.").arg(address.Text(), detail);
    }
}

// Network addresses get the server wording; any other address is reported by its COM number.
QString OpenFailureText(const PortAddress &address, qint32 baud, const PortOpenError &error)
{
    if (address.IsNetwork())
        return NetworkOpenFailureText(address, baud, error.Failure(), error.Detail());
    return OpenFailureText(address.ComNumber(), error);
}
