#pragma once

#include "radio/PortAddress.h"
#include "radio/SerialPort.h"

#include <QString>
#include <QStringList>

#include <functional>

// Serial port numbers: the "COM {n}" items of the port list, the device each
// number stands for, and the rebuild of the list from the ports present.
//
// On Linux a number maps to a device in this order: the per-user link
// ports/COM{n} in the settings folder (any device, a pseudo-terminal
// included), then COM1-32 -> /dev/ttyS0-31, COM33-64 -> /dev/ttyUSB0-31,
// COM65-96 -> /dev/ttyACM0-31. On Windows "COM{n}" is the device itself.

// Port numbers run from 1 to 256: the port list, the command line and the
// simulator take no other.
inline constexpr int kHighestPortNumber = 256;
constexpr int kHighestListedPort = kHighestPortNumber;

// Where the per-user link for port n lives (whether or not it exists).
QString ComPortLinkPath(int n);
// Whether that link (or a file in its place) is there, whatever it points at.
bool HasComPortLink(int n);
// The device port n stands for; empty when n maps to nothing. A link is
// followed to the device it names, even one that does not exist (yet).
QString ComPortDevice(int n);
// Whether the device of port n is present; it is not opened, so a port that
// another program holds is present too. Port 0 is never present.
bool ComPortExists(int n);

// A serial node whose driver knows no UART behind it (the Linux 8250 driver
// creates ttyS0-31 whatever the machine has) is no port. `sysTtyFolder` is
// the node's folder under /sys/class/tty; true when it says nothing either way.
bool UartPresent(const QString &sysTtyFolder);

// "COM {n}".
QString ComPortItemText(int n);

// The port number a user names: "7", "COM7" or "COM 7" (any case, blanks
// around it); 0 when the text is none, or 0 or above kHighestPortNumber.
int ParsePortNumber(const QString &text);
// Only the digits of a port-list text count; none at all means port 1.
int ComPortNumber(const QString &itemText);
// The index of the first item whose number is `comNumber`, or -1 (the selection is
// then left as it was).
int FindComPortItem(const QStringList &items, int comNumber);

struct ComPortScan {
    // "COM {n}" for every port present: the ports the user linked first,
    // then the devices of the fixed table, each part rising.
    QStringList items;
    int selected = -1;  // index of the port that was selected before, or -1
};
// The ports present, 1 to kHighestListedPort, without a word on the status
// line: the list kept up to date as adapters come and go.
ComPortScan PresentComPorts(const QString &currentText,
                            const std::function<bool(int)> &exists = ComPortExists,
                            const std::function<bool(int)> &linked = HasComPortLink);
// "Load COMs": checks ports 1 to kHighestListedPort, reporting each check
// and the count through the status line, and finds the port that
// `currentText` named in the new list.
ComPortScan LoadComPorts(const QString &currentText,
                         const std::function<bool(int)> &exists = ComPortExists,
                         const std::function<bool(int)> &linked = HasComPortLink);

// The text the user sees when port n cannot be opened: the cause and what
// to do about it.
QString OpenFailureText(int n, const PortOpenError &error);
// The same for any address opened at `baud`: a numbered port as above, a
// serial server in its own words ("Cannot reach mast-3:4001: connection
// refused.", "rfc2217://mast-3:4001 did not accept 9600 baud.").
QString OpenFailureText(const PortAddress &address, qint32 baud, const PortOpenError &error);
// What a serial server's failure reads as; `detail` is the cause the
// network port found.
QString NetworkOpenFailureText(const PortAddress &address, qint32 baud, OpenFailure failure, const QString &detail);
