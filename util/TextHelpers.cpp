/*
 * Small text helpers: trimming of everything up to the space, a character filter that ignores case
 * only for a-z, fixed on/off words, and zero padding.
 */
#include "util/TextHelpers.h"

namespace {
bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

QChar UpperAsciiLetter(QChar c)
{
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return QChar(c.unicode() - 'a' + 'A');
    return c;
}
} // namespace

QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && IsBlank(text.at(first)))
        ++first;
    while (last >= first && IsBlank(text.at(last)))
        --last;
    // For empty or all-blank text, last ends below first, so mid gets length zero and returns an
    // empty string.
    return text.mid(first, last - first + 1);
}

QChar FirstChar(const QString &text)
{
    return text.isEmpty() ? QLatin1Char(' ') : text.at(0);
}

QString KeepOnlyChars(const QString &text, const QString &allowed)
{
    // Both sides are compared in upper case: with allowed "0123abc", both 'b' and 'B' in text are
    // kept.
    const QString set = allowed.toUpper();
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (set.contains(UpperAsciiLetter(c)))
            result.append(c);
    }
    return result;
}

QString BoolToOnOff(bool flag)
{
    return flag ? QStringLiteral("ON") : QStringLiteral("OFF");
}

QString BoolToYN(bool flag)
{
    return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

QString BoolToOkFail(bool flag)
{
    return flag ? QStringLiteral("OK") : QStringLiteral("FAIL");
}

QString IntToZeroPadded(qint64 value, int width)
{
    QString text = QString::number(value);
    // Zeros go before the whole text, sign included: 42 with width 5 gives 00042, and -5 with
    // width 4 gives 00-5.
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}
