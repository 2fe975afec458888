#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>

class QIODevice;

// The program's text files: one byte per character (Latin-1; a character it
// cannot hold is written as "?"), every line ended by CR LF.
QByteArray TextFileBytes(const QStringList &lines);

// A value that must stay on its own line: CR and LF become blanks, so text
// from the radio or an edit cannot start a line of its own in a file.
QString OneLine(const QString &text);

// Reads a text file line by line; CR LF, LF and a lone CR each end a line.
class TextLineReader {
public:
    explicit TextLineReader(QIODevice &in);
    // False at the end of the input or when reading fails.
    bool Next(QString &line);
    // Whether the last line read so far ended with a line end; at the end of
    // the input, false tells of a file that may have been cut short.
    bool LastLineEnded() const { return m_lastEnded; }

private:
    QIODevice &m_in;
    std::deque<QString> m_pending;
    bool m_lastEnded = true;
};
