#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "radio/ComPorts.h"

#include <QDir>

int RunPorts(CliSession &session)
{
    const ComPortScan scan = LoadComPorts(QString());
    for (const QString &item : scan.items) {
        const QString device = ComPortDevice(ComPortNumber(item));
        session.Out().Out(item + QLatin1Char('\t') + QDir::toNativeSeparators(device));
    }
    // "{n} COM Port(s) found on this machine."
    session.Out().Err(session.LastStatus());
    return kExitOk;
}
