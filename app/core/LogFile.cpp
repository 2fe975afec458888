#include "app/core/LogFile.h"

#include "app/core/LogModel.h"
#include "files/SafeWrite.h"
#include "util/Prompts.h"
#include "util/TextHelpers.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Qt's short formats may carry a two-digit year and the long time a zone
// name; a stamp wants the full year and no zone.
QString StampDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

QString StampTimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return format.trimmed();
}
} // namespace

QString LogFileStamp(const QDateTime &moment, const QLocale &locale)
{
    QString stamp = locale.toString(moment.date(), StampDateFormat(locale)) + QLatin1Char(' ')
                    + locale.toString(moment.time(), StampTimeFormat(locale));
    stamp.replace(QLatin1Char(':'), QLatin1Char('_'));
    stamp.replace(QLatin1Char('/'), QLatin1Char('-'));
    stamp.replace(QLatin1Char(' '), QLatin1Char('_'));
    return KeepOnlyChars(stamp, QStringLiteral("01123456789AMP_-"));
}

bool SaveLogToFile(LogModel &log, Prompts &prompts, const QString &settingsFN)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save Log to File");
    request.defaultExtension = QStringLiteral(".log");
    request.filter = QStringLiteral("Log File (*.log)|*.log|Text File (*.txt)|*.txt|All Files (*.*)|*.*");
    request.initialFolder = QFileInfo(settingsFN).absolutePath();
    request.fileName =
        QStringLiteral("VexR_%1.log").arg(LogFileStamp(QDateTime::currentDateTime(), QLocale::system()));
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
