#pragma once

#include <QString>
#include <QtGlobal>

// Removes blanks and control characters (everything up to and including the
// space) from both ends.
QString TrimBlanks(const QString &text);

// The first character, or a blank for the empty text.
QChar FirstChar(const QString &text);

// Keeps the characters that occur in `allowed`; letters a-z match in either case.
QString KeepOnlyChars(const QString &text, const QString &allowed);

QString BoolToOnOff(bool flag);
QString BoolToYN(bool flag);
QString BoolToOkFail(bool flag);

// Decimal text with zeros put in front up to `width`; a sign stays after the zeros.
QString IntToZeroPadded(qint64 value, int width);
