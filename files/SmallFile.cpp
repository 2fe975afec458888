/*
 * Reads a bounded file whole and raises an error for one that cannot be opened or read, is over
 * the limit, or whose first bytes look like UTF-16.
 */
#include "files/SmallFile.h"

#include "files/TextEncoding.h"
#include "util/Error.h"

#include <QDir>
#include <QFile>

namespace {
// Enough characters to tell UTF-16 text from bytes.
constexpr qsizetype kUtf16Probe = 512;
} // namespace

QByteArray ReadSmallFile(const QString &path, qint64 largest, const QString &whatItIsNot)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw VexrError(QStringLiteral("Cannot open file \"%1\". %2").arg(shown, in.errorString()));
    // Asking for one byte past `largest` tells an oversized file from one of exactly that size:
    // with largest 1000, getting 1001 bytes means too large.
    QByteArray bytes = in.read(largest + 1);
    if (in.error() != QFileDevice::NoError)
        throw VexrError(QStringLiteral("Cannot read file \"%1\". %2").arg(shown, in.errorString()));
    if (bytes.size() > largest) {
        throw VexrError(
            QStringLiteral("File \"%1\" is larger than %2 bytes: it is no %3.").arg(shown).arg(largest).arg(whatItIsNot));
    }
    if (LooksLikeUtf16(bytes.left(kUtf16Probe)))
        throw VexrError(Utf16FileText(path));
    return bytes;
}
