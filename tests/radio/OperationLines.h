#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

// The log without the lines of the transactions (Send, Received, Tossing,
// Dropped):
// what the register operations themselves wrote.
inline QStringList OperationLines(const QStringList &log)
{
    QStringList lines;
    for (const QString &line : log) {
        if (!line.startsWith(QLatin1String("Send \r\n")) && !line.startsWith(QLatin1String("Received "))
            && !line.startsWith(QLatin1String("Tossing input buffer"))
            && !line.startsWith(QLatin1String("Dropped a late reply")))
            lines << line;
    }
    return lines;
}
