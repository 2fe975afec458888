/*
 * Walks port numbers 1 to kHighestListedPort, probes each present port's device only once, and
 * builds the group hint from those probes, except on Windows.
 */
#include "radio/PresentPortsAccess.h"

#include "radio/ComPorts.h"

#include <QStringList>

std::vector<SerialDeviceAccess> ProbeSerialDevices()
{
    std::vector<SerialDeviceAccess> devices;
    QStringList seen;
    for (int n = 1; n <= kHighestListedPort; ++n) {
        if (!ComPortExists(n))
            continue;
        const QString device = ComPortDevice(n);
        // Several numbers can lead to one device; `seen` keeps it to a single probe.
        if (seen.contains(device))
            continue;
        seen << device;
        devices.push_back(ProbeSerialDevice(device));
    }
    return devices;
}

QString SerialGroupHint()
{
#ifdef Q_OS_WIN
    return {};
#else
    return SerialGroupHint(ProbeSerialDevices());
#endif
}
