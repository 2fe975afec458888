/*
 * Builds the version caption once, on the first call, then returns that copy.
 */
#include "app/core/VersionText.h"

QString VersionText()
{
    static const QString text = QStringLiteral("Ver: ") + QStringLiteral(VEXR_VERSION);
    return text;
}
