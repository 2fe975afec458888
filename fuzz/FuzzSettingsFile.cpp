#include "files/SettingsFile.h"

#include <cstddef>
#include <cstdint>

// Any Settings.ini must read without crashing, and what the window writes
// back over it must read back as written (the serial servers of the port
// list included), with the programming password it never writes kept as it
// was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const SettingsRecord defaults;
    const SettingsRecord read = ParseSettings(bytes, defaults);

    SettingsRecord written = read;
    written.Left = read.Left ^ 0x55;
    written.Height = read.Height + 1;
    written.ExtendedLogging = !read.ExtendedLogging;
    written.NetworkPorts.append(QStringLiteral("rfc2217://[fd00::7]:4001"));
    const SettingsRecord back = ParseSettings(MergeSettings(bytes, written), defaults);

    if (back.Left != written.Left || back.Top != written.Top || back.Width != written.Width
        || back.Height != written.Height || back.COMPort != written.COMPort || back.BAUDRate != written.BAUDRate
        || back.LastConfigurationFile != written.LastConfigurationFile || back.ExtendedLogging != written.ExtendedLogging
        || back.ProgrammingPassword != read.ProgrammingPassword || back.NetworkPorts != written.NetworkPorts)
        __builtin_trap();
    return 0;
}
