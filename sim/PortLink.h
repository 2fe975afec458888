#pragma once

#include <QString>

namespace sim {

// The programmer's port numbers end here.
inline constexpr int kHighestComNumber = 256;

// SettingsFolder()/ports/COM{n}: where the programmer looks first for the
// device behind "COM {n}".
QString PortLinkPath(int comNumber);
// Makes that link point at `device`, replacing an older link (a simulator
// that died without cleaning up) but never a file that is not a link, and
// writes "Simulated radio" into COM{n}.txt beside it, the description the
// programmer's port list shows.
bool CreatePortLink(int comNumber, const QString &device, QString *error);
// Removes the link when it still points at `device`, so a newer simulator's
// link survives an older one's exit; its description goes with it.
void RemovePortLink(const QString &linkPath, const QString &device);

// The description file of a port link: the link's path and ".txt".
QString PortNotePath(const QString &linkPath);
inline const char kSimulatedRadioNote[] = "Simulated radio";

} // namespace sim
