/*
 * Reads numbers leniently from user text and writes them with the current NumberFormat separators.
 * The readers trim, drop group separators, take the leading run of number characters and parse it
 * strictly, falling back on failure. The writers format in Qt's C notation, swap the point for the
 * decimal separator, then add group separators every three digits, counting outward from the
 * decimal separator.
 */
#include "util/NumberText.h"

#include "util/NumberFormat.h"
#include "util/TextHelpers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Prefix made only of characters in `allowed`; "15 minutes" with digits allowed gives "15".
QString LeadingRun(const QString &text, const QString &allowed)
{
    qsizetype n = 0;
    while (n < text.size() && allowed.contains(text.at(n)))
        ++n;
    return text.left(n);
}

// Removes group separators anywhere after trimming, so "1,500" becomes "1500" while "1 500" still
// breaks at the space.
QString WithoutGroupSeparators(const QString &text)
{
    QString trimmed = TrimBlanks(text);
    trimmed.remove(CurrentNumberFormat().TS);
    return trimmed;
}

// Value 0 to 15 for an ASCII hex digit, -1 for anything else.
int HexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Optional sign, then decimal digits or "$" and hex digits; false when the
// run is not such a number or leaves the 32-bit range.
bool ParseInt32(const QString &run, qint32 &value)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < run.size() && (run.at(pos) == QLatin1Char('+') || run.at(pos) == QLatin1Char('-'))) {
        negative = run.at(pos) == QLatin1Char('-');
        ++pos;
    }
    int base = 10;
    if (pos < run.size() && run.at(pos) == QLatin1Char('$')) {
        base = 16;
        ++pos;
    }
    // A sign or "$" with nothing after it has no digits and fails.
    if (pos >= run.size())
        return false;
    qint64 magnitude = 0;
    for (; pos < run.size(); ++pos) {
        const int digit = HexDigitValue(run.at(pos));
        // A digit at or above the base fails, so the letters of "15abc" make the whole run
        // invalid.
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Stopping once the magnitude passes 2^31 keeps the qint64 from overflowing on long
        // inputs; 2^31 itself is allowed so that -2147483648 fits.
        if (magnitude > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    // Only the positive side needs this check: +2147483648 is rejected here, while -2147483648
    // passes.
    if (signedValue > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<qint32>(signedValue);
    return true;
}

// Optional sign, digits with at most one decimal separator, at least one digit.
bool ParseDecimal(const QString &run, QChar ds, double &value)
{
    qsizetype pos = 0;
    QString sign;
    if (pos < run.size() && (run.at(pos) == QLatin1Char('+') || run.at(pos) == QLatin1Char('-'))) {
        if (run.at(pos) == QLatin1Char('-'))
            sign = QStringLiteral("-");
        ++pos;
    }
    QString whole;
    QString fraction;
    bool seenPoint = false;
    // A second decimal separator, a second sign or any other character ends the parse with
    // failure, as in "1.2.3" or "+-5".
    for (; pos < run.size(); ++pos) {
        const QChar c = run.at(pos);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            (seenPoint ? fraction : whole).append(c);
        else if (c == ds && !seenPoint)
            seenPoint = true;
        else
            return false;
    }
    // Rejects runs with no digit, such as ".", "-" or empty text.
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    // Rebuilds the number in C notation with "." so QLocale::c() parses it whatever the decimal
    // separator is; ".5" becomes "0.5" and "+5." becomes "5.0".
    const QString normal = sign + (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.')
                           + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    bool ok = false;
    const double parsed = QLocale::c().toDouble(normal, &ok);
    if (!ok)
        return false;
    value = parsed;
    return true;
}

// Puts ts before each digit whose count of remaining digits is a multiple of three; "1234567"
// gives "1,234,567".
QString GroupFromRight(const QString &digits, QChar ts)
{
    QString out;
    const qsizetype len = digits.size();
    for (qsizetype i = 0; i < len; ++i) {
        if (i > 0 && (len - i) % 3 == 0)
            out.append(ts);
        out.append(digits.at(i));
    }
    return out;
}

// Puts ts after every third digit from the left, for fraction digits; "025000" gives "025,000".
QString GroupFromLeft(const QString &digits, QChar ts)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 3 == 0)
            out.append(ts);
        out.append(digits.at(i));
    }
    return out;
}

} // namespace

qint32 TolerantInt(const QString &text, qint32 defaultValue)
{
    // Only empty text gives the default; other text that does not parse gives 0.
    if (text.isEmpty())
        return defaultValue;
    // Hex letters and both signs are allowed so "$1F" and "-$10" reach ParseInt32 whole; a
    // trailing word that starts with a hex letter stays in the run and makes the parse fail.
    const QString run = LeadingRun(WithoutGroupSeparators(text),
                                   QStringLiteral("$+-0123456789ABCDEFabcdef"));
    qint32 value = 0;
    if (run.isEmpty() || !ParseInt32(run, value))
        return 0;
    return value;
}

double TolerantFloat(const QString &text, double defaultValue)
{
    const QChar ds = CurrentNumberFormat().DS;
    // The run may hold several signs or decimal separators; ParseDecimal rejects those.
    const QString run = LeadingRun(WithoutGroupSeparators(text), QStringLiteral("+-0123456789") + ds);
    double value = 0;
    if (!ParseDecimal(run, ds, value))
        return defaultValue;
    return value;
}

QString GroupDigits(const QString &text)
{
    const NumberFormat &format = CurrentNumberFormat();
    QString body = TrimBlanks(text);
    if (body.isEmpty())
        return body;
    const QString allowed = QStringLiteral("0123456789+-") + format.DS;
    // Text with any other character, such as a unit or a group separator, is returned trimmed and
    // otherwise unchanged, so "1,234" stays "1,234".
    for (const QChar c : body) {
        if (!allowed.contains(c))
            return body;
    }
    QString sign;
    if (body.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        body.remove(0, 1);
    }
    // Trace: "461.025000" splits into "461", the decimal separator, and "025000" grouped from the
    // left as "025,000".
    const qsizetype point = body.indexOf(format.DS);
    if (point < 0)
        return sign + GroupFromRight(body, format.TS);
    return sign + GroupFromRight(body.left(point), format.TS) + format.DS
           + GroupFromLeft(body.mid(point + 1), format.TS);
}

QString FloatToFixed(double value, int decimals)
{
    QString text;
    // Infinity, NaN and magnitudes of 1e18 or more are written in 'g' form with 18 significant
    // digits, not in fixed notation.
    if (std::isfinite(value) && std::fabs(value) < 1e18)
        text = QString::number(value, 'f', decimals);
    else
        text = QString::number(value, 'g', 18);
    // QString::number always writes "." as its point and no grouping, so only the decimal
    // separator needs swapping.
    text.replace(QLatin1Char('.'), CurrentNumberFormat().DS);
    return TrimBlanks(text);
}

QString FloatToGrouped(double value, int decimals)
{
    // Example: 461.025 with six decimals becomes "461.025000", then "461.025,000".
    return GroupDigits(FloatToFixed(value, decimals));
}

QString IntToGrouped(qint64 value)
{
    // Example: -1234 becomes "-1234"; GroupDigits sets the minus apart and gives "-1,234".
    return GroupDigits(QString::number(value));
}
