/*
 * Reads a radio's reported tuning range into Hz bounds and words the allowed-values text from it.
 */
#include "config/FrequencyRange.h"

#include "config/ValueText.h"

#include <QRegularExpression>

std::optional<FrequencyRange> FrequencyRange::Parse(const QString &text)
{
    // Each bound must be a single token read with a dot decimal and no group separator, as in "410
    // to 470 MHz"; a low bound above the high one is refused, and equal bounds pass.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\S+)\\s+to\\s+(\\S+)\\s+MHz\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    const NumberFormat plain{QLatin1Char('.'), QChar()};
    FrequencyRange range;
    if (!match.hasMatch() || !ReadMHz(match.captured(1), plain, range.lowHz)
        || !ReadMHz(match.captured(2), plain, range.highHz) || range.lowHz > range.highHz) {
        return std::nullopt;
    }
    range.text = text.trimmed();
    return range;
}

QString AllowedRadioFrequencies(const FrequencyRange &range)
{
    return QStringLiteral("a number of MHz within the radio's range, %1").arg(range.text);
}
