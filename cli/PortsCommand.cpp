/*
 * Lists the serial ports the machine offers. PortRows scans them once into rows. RunPorts prints
 * those rows either as one --json document or as tab-separated lines on stdout, then writes the
 * session's last status line to stderr. It returns the OK status however many ports were found,
 * none included.
 */
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "radio/ComPorts.h"
#include "radio/PortInfo.h"

#include <QDir>

namespace {
struct PortRow {
    int port = 0;
    QString name;
    QString device;
    QString description; // empty when the system knows nothing of the adapter
};

QList<PortRow> PortRows()
{
    const ComPortScan scan = LoadComPorts(QString());
    const PortDescriptions descriptions;
    QList<PortRow> rows;
    for (const QString &item : scan.items) {
        const int port = ComPortNumber(item);
        const QString device = ComPortDevice(port);
        // The device is described before its separators are made native, so descriptions.Of gets
        // the path as ComPortDevice returns it, while the row shows the native form.
        rows.append(PortRow{port, item, QDir::toNativeSeparators(device), descriptions.Of(device)});
    }
    return rows;
}
} // namespace

int RunPorts(CliSession &session, const CliRequest &request)
{
    const QList<PortRow> rows = PortRows();
    if (request.json) {
        QJsonArray ports;
        for (const PortRow &row : rows) {
            ports.append(QJsonObject{{QStringLiteral("port"), row.port},
                                     {QStringLiteral("name"), row.name},
                                     {QStringLiteral("device"), row.device},
                                     {QStringLiteral("description"), row.description}});
        }
        // The status is kExitOk whatever the scan found, matching the value RunPorts returns.
        PrintJson(session.Out(), QJsonObject{{QStringLiteral("command"), QStringLiteral("ports")},
                                             {QStringLiteral("status"), kExitOk},
                                             {QStringLiteral("ports"), ports}});
    } else {
        for (const PortRow &row : rows) {
            // Columns are tab-separated for scripts. The third column is left off, not left empty,
            // when the system gives no description.
            QString line = row.name + QLatin1Char('\t') + row.device;
            if (!row.description.isEmpty())
                line += QLatin1Char('\t') + row.description;
            session.Out().Out(line);
        }
    }
    // "{n} COM Port(s) found on this machine."
    session.Out().Err(session.LastStatus());
    return kExitOk;
}
