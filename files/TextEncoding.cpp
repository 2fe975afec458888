/*
 * Detects UTF-16 by a byte-order mark or by a zero-byte pattern across byte pairs, and words the
 * message shown for such a file.
 */
#include "files/TextEncoding.h"

#include <QDir>

bool LooksLikeUtf16(const QByteArray &head)
{
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        return true;
    const qsizetype pairs = head.size() / 2;
    if (pairs < 2)
        return false;
    qsizetype zeroLow = 0;  // little-endian ASCII: "A\0"
    qsizetype zeroHigh = 0; // big-endian ASCII: "\0A"
    for (qsizetype i = 0; i + 1 < head.size(); i += 2) {
        const bool first = head.at(i) == '\0';
        const bool second = head.at(i + 1) == '\0';
        if (second && !first)
            ++zeroLow;
        else if (first && !second)
            ++zeroHigh;
    }
    // At least three in four pairs must have their zero on the same side: of 8 pairs, 6 "A\0"
    // pairs give 24 >= 24.
    return zeroLow * 4 >= pairs * 3 || zeroHigh * 4 >= pairs * 3;
}

QString Utf16FileText(const QString &file)
{
    return QStringLiteral("%1 is UTF-16; save it as UTF-8 or Latin-1").arg(QDir::toNativeSeparators(file));
}
