#pragma once

#include <QString>

#include <functional>

// The log sink: code that knows nothing of the window writes its log lines
// here, and the window registers where they end up. Handlers are per thread:
// a handler registered on one thread receives only that thread's lines.
using LogHandler = std::function<void(const QString &)>;

// Registers the handler for LogLine, replacing any earlier one; an empty
// handler unregisters.
void SetLogHandler(LogHandler handler);
// Hands the text to the registered handler; does nothing without one.
void LogLine(const QString &text);

// The main window's own log, registered while the window exists. Two sinks
// are kept on purpose: a few lines (the forced current channel, the dummy
// frequency note) go straight to the window's log as the radio maker's
// program does, even where the other sink is pointed elsewhere.
void SetMainFormLog(LogHandler handler);
// Hands the text to the main window's log; does nothing without a window.
void LogToMainForm(const QString &text);

// The one-line status text: the window shows it in its status bar, the
// command-line tool may print it. An empty text clears it.
using StatusHandler = std::function<void(const QString &)>;

// Registers the handler for StatusLine, replacing any earlier one; an empty
// handler unregisters.
void SetStatusHandler(StatusHandler handler);
// Hands the text to the registered status handler; does nothing without one.
void StatusLine(const QString &text);
