#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

class QIODevice;

// The tool's two outputs: results a script reads go to `out` (stdout),
// everything a person watches - progress, messages, errors - to `err`
// (stderr). On a terminal the progress bar is one line that is redrawn in
// place; any other text first ends that line, so nothing is drawn over.
//
// A run with several radios gives each radio a lane: a Console of its own,
// used from that radio's thread, that writes through the board (the main
// console) behind a prefix such as "COM 7: ". What a lane would print on
// stdout goes to stderr too, since stdout gets the run's table. On a
// terminal every lane's progress bar is one line of a block that is redrawn
// in place, with the messages printed above it. The board serialises all
// of it, so lines of two radios never mix.
class Console {
public:
    Console(QIODevice &out, QIODevice &err, bool errIsTerminal);
    Console(Console &board, int lane, const QString &prefix);
    Console(const Console &) = delete;
    Console &operator=(const Console &) = delete;

    // One line each; CR LF, LF CR and lone CRs in `text` become line ends.
    void Out(const QString &text);
    void Err(const QString &text);
    // Bytes as they are, for files written to stdout.
    void OutBytes(const QByteArray &bytes);

    bool ErrIsTerminal() const;
    // Draws `text` over the bar line (terminal only).
    void DrawBar(const QString &text);
    // Moves past the bar line, when one is drawn.
    void EndBar();

    // Board only: makes room for `count` lanes, and ends them, leaving their
    // last lines on the screen.
    void OpenLanes(int count);
    void CloseLanes();

private:
    void Write(QIODevice &device, const QString &text);
    static void WriteBytes(QIODevice &device, const QByteArray &bytes);
    // Writes `bytes` below the bar and the lanes, which are drawn again after.
    void PrintLocked(QIODevice &device, const QByteArray &bytes);
    void EndBarLocked();
    void ErrLocked(const QString &text);
    void LaneErr(const QString &prefix, const QString &text);
    void DrawLane(int lane, const QString &text);
    void EraseLanes();
    void DrawLanes();

    QIODevice *m_out = nullptr;
    QIODevice *m_err = nullptr;
    bool m_errIsTerminal = false;
    int m_barWidth = 0; // characters of the bar line now shown; 0 for none

    QMutex m_mutex;            // board: held while anything is written
    QStringList m_lanes;       // board: each lane's last bar line
    int m_shownLanes = 0;      // board: lane lines now on the screen, above the cursor

    Console *m_board = nullptr; // lane: the console it writes through
    int m_lane = -1;
    QString m_prefix;
};

// Line breaks of the program's message texts as plain "\n".
QString PlainLines(const QString &text);
