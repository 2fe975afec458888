#pragma once

#include <QString>

// "Ver: " and the program's version, as the caption and the log show it.
QString VersionText();
