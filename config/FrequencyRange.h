#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The frequencies a radio can tune, as it reports them: "{min} to {max} MHz".
struct FrequencyRange {
    quint64 lowHz = 0;
    quint64 highHz = 0;
    QString text; // as the radio reports it, trimmed

    // 0 Hz is no frequency (an empty TX or RX cell), so it is never outside.
    bool Holds(quint64 hz) const { return hz == 0 || (hz >= lowHz && hz <= highHz); }

    // None when the text is not such a range.
    static std::optional<FrequencyRange> Parse(const QString &text);
};

// What a frequency the radio's range refuses is allowed to be: "a number of
// MHz within the radio's range, 410 to 470 MHz".
QString AllowedRadioFrequencies(const FrequencyRange &range);
