#pragma once

#include "config/RadioConfiguration.h"

#include <QList>
#include <QString>

// One radio setting as the configuration file names and writes it.
struct FileSetting {
    enum class State { Absent, Known, Unreadable };
    QString key;  // "MODE", "CHANNEL", ...
    State state = State::Absent;
    QString text; // the value as the file writes it; empty unless known
    QString raw;  // what the radio sent, when unreadable
};

// Every setting the file holds, in the order it writes them. The writer and
// the comparison of two configurations both go by this list, so a key is
// spelled and a value converted in one place.
QList<FileSetting> FileSettings(const RadioSettings &settings);
