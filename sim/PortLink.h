#pragma once

#include <QString>

namespace sim {

// SettingsFolder()/ports/COM{n}: where the programmer looks first for the
// device behind "COM {n}".
QString PortLinkPath(int comNumber);
// Makes that link point at `device`, replacing an older link (a simulator
// that died without cleaning up) but never a file that is not a link.
bool CreatePortLink(int comNumber, const QString &device, QString *error);
// Removes the link when it still points at `device`, so a newer simulator's
// link survives an older one's exit.
void RemovePortLink(const QString &linkPath, const QString &device);

} // namespace sim
