/*
 * Converts between grid cell texts and values. Bandwidth texts map to and from record codes,
 * frequency texts to and from MHz, and blank rows are detected by their TX and RX texts. Reading a
 * bandwidth first looks for the "? (code n)" form; otherwise only the first character counts.
 */
#include "channels/ChannelTexts.h"

#include "channels/ChannelGridModel.h"
#include "config/ValueText.h"
#include "radio/ChannelRecord.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <QRegularExpression>

bool IsWideBandwidthText(const QString &text)
{
    // " 25.0 KHz" and "2" count as wide; "12.5 KHz" and "" count as narrow.
    return FirstChar(TrimBlanks(text)) == QLatin1Char('2');
}

QString BandwidthCodeText(quint8 code)
{
    switch (code) {
    case kBandwidthCode25:
        return kBandwidth25Text;
    case kBandwidthCode12_5:
        return kBandwidth125Text;
    default:
        return UnknownBandwidthText(code);
    }
}

quint8 BandwidthCodeOfText(const QString &text)
{
    // The pattern accepts up to three digits, so "? (code 999)" matches. It then fails the 0xFF
    // check and falls to the first-character rule, which gives 12.5 KHz.
    static const QRegularExpression unknown(QStringLiteral("^\\?\\s*\\(code\\s+([0-9]{1,3})\\)$"));
    const QRegularExpressionMatch match = unknown.match(TrimBlanks(text));
    if (match.hasMatch()) {
        const int code = match.captured(1).toInt();
        if (code <= 0xFF)
            return static_cast<quint8>(code);
    }
    return IsWideBandwidthText(text) ? kBandwidthCode25 : kBandwidthCode12_5;
}

double FrequencyTextToMHz(const QString &text)
{
    return TolerantFloat(text, 0);
}

QString MHzToFrequencyText(double mhz)
{
    return FloatToGrouped(mhz, 6);
}

bool IsBlankRow(const ChannelGridModel &grid, int row)
{
    // The bandwidth text plays no part: a row with only a bandwidth still counts as blank.
    return TrimBlanks(grid.Cell(row, ChannelGridModel::kTxColumn)).isEmpty()
           && TrimBlanks(grid.Cell(row, ChannelGridModel::kRxColumn)).isEmpty();
}
