#pragma once

#include <QString>

// Per-user folder of Settings.ini and the ports/COM{n} links:
// "Corvane/TavoRadio" under the user's config folder (created on demand by
// whoever writes there).
QString SettingsFolder();
// The user's documents folder.
QString DocumentsFolder();
