/*
 * Builds the pieces of file names and folders that dialogs propose. Only FileNameSafeText filters
 * its text, and the proposed configuration name is built on it.
 */
#include "files/FileNames.h"

#include "files/FieldText.h"
#include "util/TextHelpers.h"

#include <QFileInfo>

namespace {
constexpr int kMaxNameText = 64;
}

QString FileNameSafeText(const QString &text)
{
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    QString kept;
    for (const QChar c : TrimBlanks(text)) {
        if (c.isPrint() && !refused.contains(c))
            kept.append(c);
    }
    // Runs after the refused characters are gone and repeats until no pair is left, so "a...b"
    // becomes "a.b" and "...." becomes nothing.
    kept = ReplaceAll(kept, QStringLiteral(".."), QString());
    // Trimmed again because the cut at 64 can end on a blank.
    return TrimBlanks(kept.left(kMaxNameText));
}

QString FolderOfFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    return QFileInfo(fileName).absolutePath();
}

QString ProposedConfigurationFileName(const QString &serialNumber)
{
    return QStringLiteral("SN_") + FileNameSafeText(serialNumber) + QStringLiteral(".VexRadioConfig");
}

QString NameOfFile(const QString &fileName)
{
    return QFileInfo(fileName).fileName();
}
