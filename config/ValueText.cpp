/*
 * Strict readers that turn people's text into MHz, whole numbers and tenths of a volt, plus the
 * texts that write some of these back. Each reader first bares the text (blank ends and group
 * separators gone), then splits it into a sign, whole digits and fraction digits, and only then
 * converts. Any leftover character fails the whole read and leaves the output untouched.
 */
#include "config/ValueText.h"

#include "util/TextHelpers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The text without blanks at the ends and without group separators.
QString Bare(const QString &text, const NumberFormat &format)
{
    QString bare = TrimBlanks(text);
    bare.remove(format.TS);
    return bare;
}

// Splits "[+|-]digits[DSdigits]" into its parts; false for anything else.
bool SplitDecimal(const QString &text, QChar ds, bool &negative, QString &whole, QString &fraction)
{
    // Appends to `whole` and `fraction`, so callers pass them empty. "5.", ".5" and "-7" pass; "",
    // "-" and "." fail because no digit was seen.
    qsizetype pos = 0;
    negative = false;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('+') || text.at(pos) == QLatin1Char('-')))
        negative = text.at(pos++) == QLatin1Char('-');
    while (pos < text.size() && IsDigit(text.at(pos)))
        whole.append(text.at(pos++));
    if (pos < text.size() && text.at(pos) == ds) {
        ++pos;
        while (pos < text.size() && IsDigit(text.at(pos)))
            fraction.append(text.at(pos++));
    }
    return pos == text.size() && !(whole.isEmpty() && fraction.isEmpty());
}

} // namespace

bool ReadDecimal(const QString &text, const NumberFormat &format, double &value)
{
    bool negative = false;
    QString whole;
    QString fraction;
    if (!SplitDecimal(Bare(text, format), format.DS, negative, whole, fraction))
        return false;
    bool ok = false;
    // The number is rebuilt in C-locale form whatever the format's separator. The trailing '0'
    // keeps a digit after the point, so ".5" becomes "0.50" and "5." becomes "5.0".
    const double magnitude = QLocale::c().toDouble(
        (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') + fraction + QLatin1Char('0'), &ok);
    if (!ok || !std::isfinite(magnitude))
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ReadMHz(const QString &text, const NumberFormat &format, quint64 &hz)
{
    double mhz = 0;
    if (!ReadDecimal(text, format, mhz))
        return false;
    // Example: "433.125" gives 433125000 Hz.
    const double value = std::nearbyint(mhz * 1000000.0);
    // 2^64 is the first value beyond the record's field; "-0.0000001" is 0 Hz.
    if (!std::isfinite(value) || value >= 18446744073709551616.0 || value < 0)
        return false;
    hz = static_cast<quint64>(value);
    return true;
}

bool ReadWholeNumber(const QString &text, const NumberFormat &format, qint64 &value)
{
    bool negative = false;
    QString whole;
    QString fraction;
    const QString bare = Bare(text, format);
    // Any decimal separator fails, even in "5.". The magnitude cap keeps results within
    // -2147483647..2147483647.
    if (bare.contains(format.DS) || !SplitDecimal(bare, format.DS, negative, whole, fraction) || whole.isEmpty())
        return false;
    bool ok = false;
    const qint64 magnitude = whole.toLongLong(&ok);
    if (!ok || magnitude > std::numeric_limits<qint32>::max())
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ReadDecivolts(const QString &text, const NumberFormat &format, qint64 &tenths)
{
    bool negative = false;
    QString whole;
    QString fraction;
    // Example: "11.5" gives 115, ".5" gives 5 and "12." gives 120; "11.55" fails on its second
    // decimal.
    if (!SplitDecimal(Bare(text, format), format.DS, negative, whole, fraction) || fraction.size() > 1)
        return false;
    bool ok = true;
    const qint64 volts = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    // A minus sign fails even on "-0". `ok` starts true because an empty whole skips the
    // conversion.
    if (!ok || volts > std::numeric_limits<qint32>::max() || negative)
        return false;
    tenths = volts * 10 + (fraction.isEmpty() ? 0 : fraction.at(0).digitValue());
    return true;
}

QString DecivoltsText(int tenths, QChar decimalSeparator)
{
    // Example: 115 gives "11", then the separator, then "5".
    return QString::number(tenths / 10) + decimalSeparator + QString::number(tenths % 10);
}

QString UnknownBandwidthText(quint8 code)
{
    return QStringLiteral("? (code %1)").arg(code);
}

QString PlainMHzText(quint64 hz)
{
    // The remainder is padded to six digits: 433125000 gives "433.125000" and 5 gives "0.000005".
    return QString::number(hz / 1000000) + QLatin1Char('.')
           + QStringLiteral("%1").arg(hz % 1000000, 6, 10, QLatin1Char('0'));
}
