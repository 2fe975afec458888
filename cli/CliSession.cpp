/*
 * Ties one run to the core. The constructor points the core's log and status handlers at this
 * session and copies each appended log line into the untrimmed whole log. The destructor clears
 * those handlers, so none keeps calling into a destroyed session.
 */
#include "cli/CliSession.h"

#include "app/core/VersionText.h"
#include "filewrite/SafeWrite.h"
#include "files/TextFileLines.h"
#include "util/LogSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

CliSession::CliSession(Console &console)
    : m_console(console)
    , m_prompts(console)
    , m_progress(console)
{
    QObject::connect(&m_log, &LogModel::LinesAppended, [this](const QStringList &lines) { m_wholeLog += lines; });
    const auto toLog = [this](const QString &text) { m_log.Log(text); };
    SetLogHandler(toLog);
    SetMainFormLog(toLog);
    SetStatusHandler([this](const QString &text) {
        m_lastStatus = text;
        m_progress.SetActivity(text);
    });
    m_form.DeviceInfo.WriteStartLabels();
    LogLine(QStringLiteral("vexr-cli %1").arg(VersionText()));
    LogLine(QStringLiteral(" running from %1").arg(QCoreApplication::applicationFilePath()));
}

CliSession::~CliSession()
{
    SetLogHandler({});
    SetMainFormLog({});
    SetStatusHandler({});
}

void CliSession::WriteWholeLog(const QString &path)
{
    // The cleaned absolute path is logged before writing, so the saved file ends with the line
    // naming it.
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_log.Log(QStringLiteral("> Logging written to %1").arg(file));
    WriteFileAtomically(file, TextFileBytes(m_wholeLog));
}
