#pragma once

#include <QString>

class QIODevice;

// The tool's two outputs: results a script reads go to `out` (stdout),
// everything a person watches - progress, messages, errors - to `err`
// (stderr). On a terminal the progress bar is one line that is redrawn in
// place; any other text first ends that line, so nothing is drawn over.
class Console {
public:
    Console(QIODevice &out, QIODevice &err, bool errIsTerminal);

    // One line each; CR LF, LF CR and lone CRs in `text` become line ends.
    void Out(const QString &text);
    void Err(const QString &text);
    // Bytes as they are, for files written to stdout.
    void OutBytes(const QByteArray &bytes);

    bool ErrIsTerminal() const { return m_errIsTerminal; }
    // Draws `text` over the bar line (terminal only).
    void DrawBar(const QString &text);
    // Moves past the bar line, when one is drawn.
    void EndBar();

private:
    void Write(QIODevice &device, const QString &text);

    QIODevice &m_out;
    QIODevice &m_err;
    bool m_errIsTerminal;
    int m_barWidth = 0; // characters of the bar line now shown; 0 for none
};

// Line breaks of the program's message texts as plain "\n".
QString PlainLines(const QString &text);
