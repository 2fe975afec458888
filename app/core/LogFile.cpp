#include "app/core/LogFile.h"

#include "app/core/LogModel.h"
#include "filewrite/SafeWrite.h"
#include "util/Prompts.h"

#include <QFileInfo>

QString LogFileStamp(const QDateTime &moment)
{
    // The same in every locale, sortable, and free of characters a file
    // name cannot hold: a locale's short date may spell the month out, and
    // a filter of the characters would drop it.
    return moment.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

bool SaveLogToFile(LogModel &log, Prompts &prompts, const QString &settingsFN)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save Log to File");
    request.defaultExtension = QStringLiteral(".log");
    request.filter = QStringLiteral("Log File (*.log)|*.log|Text File (*.txt)|*.txt|All Files (*.*)|*.*");
    request.initialFolder = QFileInfo(settingsFN).absolutePath();
    request.fileName =
        QStringLiteral("VexR_%1.log").arg(LogFileStamp(QDateTime::currentDateTime()));
    const std::optional<QString> file = prompts.SaveFileName(request);
    if (!file)
        return false;
    log.Log(QStringLiteral("> Logging written to %1").arg(*file));
    WriteLogFile(log, *file);
    log.Stat(QStringLiteral("Logging written to %1").arg(*file));
    return true;
}

void WriteLogFile(const LogModel &log, const QString &path)
{
    QByteArray bytes;
    for (const QString &line : log.Lines())
        bytes += line.toLatin1() + "\r\n";
    WriteFileAtomically(path, bytes);
}
