#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "radio/ComPorts.h"
#include "radio/PortInfo.h"

#include <QDir>

int RunPorts(CliSession &session)
{
    const ComPortScan scan = LoadComPorts(QString());
    const PortDescriptions descriptions;
    for (const QString &item : scan.items) {
        const QString device = ComPortDevice(ComPortNumber(item));
        QString line = item + QLatin1Char('\t') + QDir::toNativeSeparators(device);
        const QString description = descriptions.Of(device);
        if (!description.isEmpty())
            line += QLatin1Char('\t') + description;
        session.Out().Out(line);
    }
    // "{n} COM Port(s) found on this machine."
    session.Out().Err(session.LastStatus());
    return kExitOk;
}
