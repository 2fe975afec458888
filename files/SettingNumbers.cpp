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
        const qsizetype next =
            At(text, pos + 1) == QLatin1Char('+') || At(text, pos + 1) == QLatin1Char('-') ? pos + 2 : pos + 1;
        if (IsDigit(At(text, next)))
            return true;
    }
    return afterLoneZero && (c == QLatin1Char('x') || c == QLatin1Char('X'));
}

// Past the number at `pos`: a decimal mark without a digit after it still
// belongs to the number, as in "12. V".
qsizetype PastDecimalMark(const QString &text, qsizetype pos)
{
    return IsDecimalMark(At(text, pos)) && !IsDigit(At(text, pos + 1)) ? pos + 1 : pos;
}

// Whether the text from `pos` on goes on into another number, so that the
// text holds two where the setting takes one: a sign ("10-15"), or blanks
// and then a digit or a decimal fraction ("1 5", "11 .8"). A unit or word
// after the number ("15min", "11.5 V") does not.
bool SplitsNumber(const QString &text, qsizetype pos)
{
    qsizetype next = PastDecimalMark(text, pos);
    // A no-break space, as some locales group digits with, splits as well.
    while (next < text.size() && (text.at(next).unicode() <= 0x20 || text.at(next).isSpace()))
        ++next;
    const QChar c = At(text, next);
    if (c == QLatin1Char('+') || c == QLatin1Char('-'))
        return true;
    return IsDigit(c) || (IsDecimalMark(c) && IsDigit(At(text, next + 1)));
}

} // namespace

SettingNumberReading ReadSettingWholeNumber(const QString &rawText, qint64 &value)
{
    using R = SettingNumberReading;
    const QString text = TrimBlanks(rawText);
    qsizetype pos = 0;
    bool negative = false;
    if (At(text, pos) == QLatin1Char('+') || At(text, pos) == QLatin1Char('-'))
        negative = text.at(pos++) == QLatin1Char('-');
    const R beyond = negative ? R::TooSmall : R::TooLarge;
    qint64 magnitude = 0;
    constexpr qint64 kLimit = std::numeric_limits<qint32>::max();
    if (At(text, pos) == QLatin1Char('$')) {
        const qsizetype start = ++pos;
        while (IsHexDigit(At(text, pos))) {
            magnitude = magnitude * 16 + QString(text.at(pos)).toInt(nullptr, 16);
            if (magnitude > kLimit)
                return beyond;
            ++pos;
        }
        if (pos == start || IsDecimalMark(At(text, pos)))
            return R::NoNumber;
    } else {
        const qsizetype start = pos;
        qsizetype digits = 0;
        // Group separators go with the digits: "1,500" is 1500.
        while (IsDigit(At(text, pos)) || (digits > 0 && At(text, pos) == QLatin1Char(','))) {
            if (IsDigit(text.at(pos))) {
                magnitude = magnitude * 10 + text.at(pos).digitValue();
                if (magnitude > kLimit)
                    return beyond;
                ++digits;
            }
            ++pos;
        }
        if (digits == 0)
            return R::NoNumber;
        const bool loneZero = pos - start == 1 && text.at(start) == QLatin1Char('0');
        if (CarriesNumberOn(text, pos, loneZero, true))
            return R::NoNumber;
    }
    if (SplitsNumber(text, pos))
        return R::SplitNumber;
    value = negative ? -magnitude : magnitude;
    return R::Read;
}

SettingNumberReading ReadSettingDecivolts(const QString &rawText, qint64 &tenths)
{
    using R = SettingNumberReading;
    const QString text = TrimBlanks(rawText);
    qsizetype pos = 0;
    bool negative = false;
    if (At(text, pos) == QLatin1Char('+') || At(text, pos) == QLatin1Char('-'))
        negative = text.at(pos++) == QLatin1Char('-');
    qint64 volts = 0;
    qsizetype digits = 0;
    bool tooLarge = false;
    while (IsDigit(At(text, pos))) {
        // The digits are read on, so that a split or a second decimal is
        // still said as such.
        if (!tooLarge) {
            volts = volts * 10 + text.at(pos).digitValue();
            tooLarge = volts > std::numeric_limits<qint32>::max();
        }
        ++pos;
        ++digits;
    }
    int fraction = 0;
    if (IsDecimalMark(At(text, pos)) && IsDigit(At(text, pos + 1))) {
        fraction = text.at(pos + 1).digitValue();
        pos += 2;
        ++digits;
        // A second decimal does not fit the radio's tenths.
        if (IsDigit(At(text, pos)))
            return R::NoNumber;
    }
    if (digits == 0 || CarriesNumberOn(text, pos, false, true))
        return R::NoNumber;
    if (SplitsNumber(text, pos))
        return R::SplitNumber;
    const qint64 value = volts * 10 + fraction;
    if (negative && value > 0)
        return R::Negative;
    if (tooLarge || value > std::numeric_limits<qint32>::max())
        return R::TooLarge;
    tenths = value;
    return R::Read;
}
