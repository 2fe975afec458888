#pragma once

#include <QString>

// What one line of a configuration file asks for.
struct ConfigurationEntry {
    enum class Kind { Nothing, Setting, Channel };
    Kind kind = Kind::Nothing;

    // Setting: the key in upper case as written (a blank before "=" stays
    // part of it) and the trimmed value.
    QString key;
    QString value;

    // Channel: the grid row (1..199) and the three cell texts in the grid's
    // own number format.
    int row = 0;
    QString tx;
    QString rx;
    QString bandwidth;
};

// Reads a configuration file one line at a time, keeping the row that the
// next channel line without a row number goes to.
//
// Numbers in the file always use "." as decimal point; "," counts as a group
// separator when reading, so "1," reads as 1. The texts it hands back follow
// the user's number format.
class ConfigurationLineReader {
public:
    // Raises VexrError with the conversion error's text when a channel
    // line's first field is no number.
    ConfigurationEntry Read(const QString &line);
    int NextRow() const { return m_nextRow; }

private:
    ConfigurationEntry ReadChannel(QString line);

    int m_nextRow = 1;
};
