#pragma once

#include "config/RadioConfiguration.h"
#include "config/SettingsCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

// The settings as a configuration file names and writes them, by the keys of
// the settings catalogue: MODE ... TXVDISABLE, then the bridge's NETTYPE ...
// NETAGENT. Lists go by their labels ("1 - NTRIP"), FEC as Y or N, voltages
// with "." as decimal point, texts as they are.

// One setting as the file names and writes it.
struct FileSetting {
    enum class State { Absent, Known, Unreadable };
    SettingId id = SettingId::WorkMode;
    QString key;  // "MODE", "CHANNEL", ...
    State state = State::Absent;
    QString text; // the value as the file writes it; empty unless known
    QString raw;  // what the radio sent, when unreadable
    bool secret = false; // its text is never in `text`
};

// The radio settings, then the bridge's values, in the file's order. The
// writer, the comparison of two configurations and the check of what a file
// holds go by these lists. The password's entry carries its state but never
// its text: only the writer asks for the password itself, and only when
// told to.
QList<FileSetting> RadioFileSettings(const RadioConfiguration &c);
QList<FileSetting> BridgeFileSettings(const RadioConfiguration &c);
// One setting of either list, for code that needs only a few of them.
FileSetting FileSettingOf(const RadioConfiguration &c, SettingId id);

// Every key, in the file's order.
QStringList SettingFileKeys();

// Sets the setting a file's "KEY=value" line names, as the file reader
// does: a value a list does not hold and an empty list value leave it as it
// was; an empty number is its documented default (interval 15, voltages
// 11.5 and 10.5, current channel 0) and an empty FEC is N. Numbers may carry
// a unit or word after them ("15 minutes", "11.5 V") and "$" hexadecimal.
// Any bridge key marks the configuration as one that carries bridge values;
// an empty bridge value is an empty text, and the server type keeps the
// plain contains rule of lists. False when the key is not one of the file's
// settings; raises VexrError, naming the key and the text, when a number
// cannot be read: no number, a space or sign inside it ("1 5", "10-15"), a
// voltage below 0 V, or a number beyond 32 bits ("is too large for KEY
// (0–255)", the setting's range).
bool ApplyConfigurationSetting(RadioConfiguration &c, const QString &key, const QString &value);
