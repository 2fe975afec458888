#include "cli/RadioRun.h"

#include "cli/ExitStatus.h"

#include <algorithm>

QString RunResultText(const RadioRun &run)
{
    for (const RunMessage &m : run.messages) {
        if (m.code == QLatin1String("duplicate-serial"))
            return QStringLiteral("duplicate SN");
        if (m.code == QLatin1String("no-row"))
            return QStringLiteral("no row");
    }
    if (!run.result.isEmpty())
        return run.result;
    switch (run.status) {
    case kExitOk:
        return QStringLiteral("ok");
    case kExitCountedErrors:
        return QStringLiteral("errors");
    case kExitUsage:
        return QStringLiteral("file error");
    case kExitNoRadio:
        return QStringLiteral("no radio");
    case kExitFccFindings:
        return QStringLiteral("declined");
    case kExitDisconnected:
        return QStringLiteral("disconnected");
    default:
        break;
    }
    return run.status > 128 ? QStringLiteral("stopped") : QStringLiteral("failed");
}

int WorstStatus(const QList<RadioRun> &runs)
{
    int worst = kExitOk;
    for (const RadioRun &run : runs)
        worst = std::max(worst, run.status);
    return worst;
}
