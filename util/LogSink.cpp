#include "util/LogSink.h"

#include <utility>

namespace {
LogHandler &Handler()
{
    static LogHandler handler;
    return handler;
}

LogHandler &MainFormLog()
{
    static LogHandler handler;
    return handler;
}

StatusHandler &Status()
{
    static StatusHandler handler;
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
