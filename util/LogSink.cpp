#include "util/LogSink.h"

#include <utility>

// Each thread has its own sinks: in a run with several radios, every radio
// is served by a thread of its own, and its lines must reach its own log and
// status line, never another radio's.
namespace {
LogHandler &Handler()
{
    thread_local LogHandler handler;
    return handler;
}

LogHandler &MainFormLog()
{
    thread_local LogHandler handler;
    return handler;
}

StatusHandler &Status()
{
    thread_local StatusHandler handler;
    return handler;
}
} // namespace

void SetLogHandler(LogHandler handler)
{
    Handler() = std::move(handler);
}

void LogLine(const QString &text)
{
    if (Handler())
        Handler()(text);
}

void SetMainFormLog(LogHandler handler)
{
    MainFormLog() = std::move(handler);
}

void LogToMainForm(const QString &text)
{
    if (MainFormLog())
        MainFormLog()(text);
}

void SetStatusHandler(StatusHandler handler)
{
    Status() = std::move(handler);
}

void StatusLine(const QString &text)
{
    if (Status())
        Status()(text);
}
