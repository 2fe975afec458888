/*
 * Parses a number typed in the user's number format strictly. Group separators are dropped first.
 * ToCNumber then rebuilds the rest in C-locale form, and only that is handed to QLocale::c(). A
 * trailing word or a stray character therefore fails the whole text rather than being cut off.
 */
#include "files/StrictFloat.h"

#include "files/FieldText.h"
#include "util/Error.h"
#include "util/NumberFormat.h"
#include "util/TextHelpers.h"

#include <QLocale>

#include <cmath>

namespace {
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Rewrites `text` with "." as decimal point for the C locale; false when it
// is not: sign, digits, at most one decimal separator, at least one digit,
// then an optional exponent with at least one digit.
bool ToCNumber(const QString &text, QChar ds, QString &out)
{
    qsizetype pos = 0;
    const qsizetype n = text.size();
    if (pos < n && IsSign(text.at(pos)))
        out.append(text.at(pos++));
    int digits = 0;
    while (pos < n && IsDigit(text.at(pos))) {
        out.append(text.at(pos++));
        ++digits;
    }
    // Only the current decimal separator is taken here; any other character stops the scan, and
    // since pos then falls short of n, "12a" is refused.
    if (pos < n && text.at(pos) == ds) {
        out.append(QLatin1Char('.'));
        ++pos;
        while (pos < n && IsDigit(text.at(pos))) {
            out.append(text.at(pos++));
            ++digits;
        }
    }
    // digits counts both sides of the separator, so ".5" and "5." pass, but a lone sign or
    // separator does not.
    if (digits == 0)
        return false;
    if (pos < n && (text.at(pos) == QLatin1Char('e') || text.at(pos) == QLatin1Char('E'))) {
        out.append(QLatin1Char('e'));
        ++pos;
        if (pos < n && IsSign(text.at(pos)))
            out.append(text.at(pos++));
        int exponentDigits = 0;
        while (pos < n && IsDigit(text.at(pos))) {
            out.append(text.at(pos++));
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return pos == n;
}
} // namespace

double TextToFloatStrict(const QString &text)
{
    const NumberFormat &format = CurrentNumberFormat();
    const QString read = ReplaceAll(text, QString(format.TS), QString());
    QString cNumber;
    if (ToCNumber(TrimBlanks(read), format.DS, cNumber)) {
        bool ok = false;
        const double value = QLocale::c().toDouble(cNumber, &ok);
        // Both checks refuse an out-of-range value such as "1e999" instead of returning infinity.
        if (ok && std::isfinite(value))
            return value;
    }
    throw VexrError(QStringLiteral("'%1' is not a valid floating point value").arg(read));
}
