#pragma once

#include <QString>

class Console;

// Shows how far a radio run has come on stderr: on a terminal one bar that
// is redrawn in place, otherwise one line per step, for logs of scripts.
// Each step names what the radio was last busy with.
class ProgressPrinter {
public:
    static constexpr int kBarCells = 30;
    static constexpr int kActivityWidth = 36;

    explicit ProgressPrinter(Console &console);

    // Steps done of steps to do; (0, 0) ends the run.
    void Update(int done, int total);
    // The latest status text; blank ones are ignored.
    void SetActivity(const QString &text);

private:
    Console &m_console;
    QString m_activity;
    int m_lastDone = -1;
    int m_lastTotal = -1;
};
