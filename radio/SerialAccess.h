#pragma once

#include <QString>

#include <vector>

// A new Linux user cannot open a serial port until they join the group that
// owns its device, and learns it only from the first failed open. Start-up
// looks at the devices behind the ports present and, when none of them can
// be opened and joining a group would help, says which group to join.

struct SerialDeviceAccess {
    QString device;
    bool canOpen = false;       // this process may read and write it
    unsigned int group = 0;     // the group that owns the device
    QString groupName;          // its name; the number when the group has no name
    bool groupMayOpen = false;  // the device's mode lets that group read and write
    bool inGroup = false;       // this process already has that group
};

// What this process may do with `device` (not opened: opening a serial
// device can raise its modem lines and reset what hangs on it). A device
// that cannot be looked at comes back with canOpen false and no group.
SerialDeviceAccess ProbeSerialDevice(const QString &device);

// The hint for these devices: empty when one of them can be opened, when
// there are none, or when joining a group would not help.
QString SerialGroupHint(const std::vector<SerialDeviceAccess> &devices);

// The hint for the ports of this machine is in PresentPortsAccess.h: it needs
// the list of ports, which needs this file for its open failures' texts.
