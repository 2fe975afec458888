#include "files/SettingNumbers.h"

#include "util/TextHelpers.h"

#include <limits>

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsHexDigit(QChar c)
{
    return IsDigit(c) || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
}

bool IsDecimalMark(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

QChar At(const QString &text, qsizetype pos)
{
    return pos < text.size() ? text.at(pos) : QChar();
}

// Whether the text from `pos` on would carry the number on: a fraction, an
// exponent or, after a lone 0, a C-style hexadecimal prefix.
bool CarriesNumberOn(const QString &text, qsizetype pos, bool afterLoneZero, bool decimalMarkToo)
{
    const QChar c = At(text, pos);
    if (decimalMarkToo && IsDecimalMark(c) && IsDigit(At(text, pos + 1)))
        return true;
    if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
        const qsizetype next = At(text, pos + 1) == QLatin1Char('+') || At(text, pos + 1) == QLatin1Char('-') ? pos + 2
                                                                                                             : pos + 1;
        if (IsDigit(At(text, next)))
            return true;
    }
    return afterLoneZero && (c == QLatin1Char('x') || c == QLatin1Char('X'));
}

} // namespace

bool ReadSettingWholeNumber(const QString &rawText, qint64 &value)
{
    const QString text = TrimBlanks(rawText);
    qsizetype pos = 0;
    bool negative = false;
    if (At(text, pos) == QLatin1Char('+') || At(text, pos) == QLatin1Char('-'))
        negative = text.at(pos++) == QLatin1Char('-');
    qint64 magnitude = 0;
    constexpr qint64 kLimit = std::numeric_limits<qint32>::max();
    if (At(text, pos) == QLatin1Char('$')) {
        const qsizetype start = ++pos;
        while (IsHexDigit(At(text, pos))) {
            magnitude = magnitude * 16 + QString(text.at(pos)).toInt(nullptr, 16);
            if (magnitude > kLimit)
                return false;
            ++pos;
        }
        if (pos == start || IsDecimalMark(At(text, pos)))
            return false;
    } else {
        const qsizetype start = pos;
        qsizetype digits = 0;
        // Group separators go with the digits: "1,500" is 1500.
        while (IsDigit(At(text, pos)) || (digits > 0 && At(text, pos) == QLatin1Char(','))) {
            if (IsDigit(text.at(pos))) {
                magnitude = magnitude * 10 + text.at(pos).digitValue();
                if (magnitude > kLimit)
                    return false;
                ++digits;
            }
            ++pos;
        }
        if (digits == 0)
            return false;
        const bool loneZero = pos - start == 1 && text.at(start) == QLatin1Char('0');
        if (CarriesNumberOn(text, pos, loneZero, true))
            return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ReadSettingDecivolts(const QString &rawText, qint64 &tenths)
{
    const QString text = TrimBlanks(rawText);
    qsizetype pos = 0;
    if (At(text, pos) == QLatin1Char('+'))
        ++pos;
    qint64 volts = 0;
    qsizetype digits = 0;
    while (IsDigit(At(text, pos))) {
        volts = volts * 10 + text.at(pos++).digitValue();
        if (volts > std::numeric_limits<qint32>::max())
            return false;
        ++digits;
    }
    int fraction = 0;
    if (IsDecimalMark(At(text, pos)) && IsDigit(At(text, pos + 1))) {
        fraction = text.at(pos + 1).digitValue();
        pos += 2;
        ++digits;
        // A second decimal does not fit the radio's tenths.
        if (IsDigit(At(text, pos)))
            return false;
    }
    if (digits == 0 || CarriesNumberOn(text, pos, false, true))
        return false;
    tenths = volts * 10 + fraction;
    return true;
}
