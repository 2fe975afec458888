/*
 * Derives summary values from radio runs: the result word one run shows, and the exit status of a
 * run of several.
 */
#include "cli/RadioRun.h"

#include "cli/ExitStatus.h"

#include <algorithm>

QString RunResultText(const RadioRun &run)
{
    // The first message with one of the two codes decides, in the list's order.
    for (const RunMessage &m : run.messages) {
        if (m.code == QLatin1String("duplicate-serial"))
            return QStringLiteral("duplicate SN");
        if (m.code == QLatin1String("no-row"))
            return QStringLiteral("no row");
    }
    return run.result;
}

int WorstStatus(const QList<RadioRun> &runs)
{
    int worst = kExitOk;
    for (const RadioRun &run : runs)
        worst = std::max(worst, run.status);
    return worst;
}
