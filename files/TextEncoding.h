#pragma once

#include <QByteArray>
#include <QString>

// Whether the first bytes of a file are UTF-16 text: a UTF-16 byte-order
// mark, or mostly characters whose one byte of two is zero (Windows editors
// and spreadsheets save "Unicode text" so). Read as bytes, such a file would
// give NULs between its letters.
bool LooksLikeUtf16(const QByteArray &head);

// "{file} is UTF-16; save it as UTF-8 or Latin-1"
QString Utf16FileText(const QString &file);
