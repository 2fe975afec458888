#pragma once

#include "config/RadioConfiguration.h"
#include "files/ConfigurationFileKeys.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QIODevice;

// What one line of a configuration file asks for.
struct ConfigurationEntry {
    enum class Kind { Nothing, Setting, Channel };
    Kind kind = Kind::Nothing;

    // Setting: the key in upper case as written (a blank before "=" stays
    // part of it) and the trimmed value.
    QString key;
    QString value;

    // Channel: the grid row (1..200) and the channel in Hz.
    int row = 0;
    ChannelRecord channel;
};

// Reads a configuration file one line at a time, keeping the row that the
// next channel line without a row number goes to.
//
// Numbers in the file always use "." as decimal point; "," counts as a group
// separator when reading, so "1," reads as 1. The user's number format plays
// no part.
class ConfigurationLineReader {
public:
    // Raises VexrError with the reason when a channel line's numbers cannot
    // be read or it falls beyond row 200.
    ConfigurationEntry Read(const QString &line);
    int NextRow() const { return m_nextRow; }

private:
    ConfigurationEntry ReadChannel(QString line);

    int m_nextRow = 1;
};


// A whole configuration file as read.
struct ConfigurationFileRead {
    // Settings the file does not name stay absent; the serial number is
    // the value of the "SN" line.
    RadioConfiguration configuration;
    // An "SN" line empties the channel table before the channel lines fill
    // it; without one, rows that no line names keep what they held.
    bool replacesTable = false;
    std::array<std::optional<ChannelRecord>, kChannelCount> rows{};
    // The setting keys the file names with an empty value, in file order:
    // a window shows those edits empty, as the file has them.
    QStringList emptyValues;
    // The number of the last line when it has no line end (the file may
    // have been cut short), else 0.
    int unendedLastLine = 0;
    // The channel table the file alone describes: the named rows, up to
    // the last one, the others empty.
    ChannelTable Table() const;
};

// The first line that stops the file from being read: its number (every
// line counts) and why, quoting at most 80 characters of it.
struct ConfigurationReadError {
    int line = 0;
    QString reason;
};

// Reads every line of `in`. A file is taken whole or not at all: the first
// line that cannot be read, a second "SN" line, a second line for one row,
// more than 200 channel lines or a file in which no line is recognised
// gives the error instead.
std::optional<ConfigurationReadError> ReadConfigurationFile(QIODevice &in, ConfigurationFileRead &read);
