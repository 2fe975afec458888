#pragma once

#include "app/core/FormModel.h"
#include "app/core/LogModel.h"
#include "cli/CliPrompts.h"
#include "cli/ProgressPrinter.h"

#include <QString>
#include <QStringList>

class Console;

// What one run of the tool shares between its parts: the form the core
// works on, the log, the prompts answered from the command line and the
// progress display. While it lives it receives every log line and status
// text of the core, and it keeps the whole log: the log model trims itself
// for the window, a saved log must not be trimmed.
class CliSession {
public:
    explicit CliSession(Console &console);
    ~CliSession();
    CliSession(const CliSession &) = delete;
    CliSession &operator=(const CliSession &) = delete;

    Console &Out() { return m_console; }
    CliPrompts &Prompts() { return m_prompts; }
    const CliPrompts &Prompts() const { return m_prompts; }
    ProgressPrinter &Progress() { return m_progress; }
    LogModel &Log() { return m_log; }
    FormModel &Form() { return m_form; }

    const QStringList &WholeLog() const { return m_wholeLog; }
    // The last status text the core set; a workflow's closing report.
    const QString &LastStatus() const { return m_lastStatus; }
    // Forgets the last status text, so a run's own report can be told apart.
    void ForgetStatus() { m_lastStatus.clear(); }

    // Writes the whole log to `path` as Save Log does: its closing line
    // "> Logging written to {file}" included, one byte per character, CR LF,
    // all or nothing. Raises VexrError when the file cannot be written.
    void WriteWholeLog(const QString &path);

private:
    Console &m_console;
    CliPrompts m_prompts;
    ProgressPrinter m_progress;
    LogModel m_log;
    FormModel m_form;
    QStringList m_wholeLog;
    QString m_lastStatus;
};
