#include "files/ConfigurationWriter.h"

#include "files/TextFileLines.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <cmath>

namespace {
const QString kFieldSeparator = QStringLiteral(", ");

// The cell's value, not its characters: keeping only the digits and "." of
// "461,025.000" (decimal comma) would give 461025.000.
QString FrequencyField(const QString &cell)
{
    const double mhz = TolerantFloat(cell, 0);
    return QString::number(std::isfinite(mhz) ? mhz : 0.0, 'f', 6);
}

bool StartsWithTwo(const QString &text)
{
    return FirstChar(TrimBlanks(text)) == QLatin1Char('2');
}

// The digits and points of the cell ("25 KHz" gives 25, "25.0 KHz" 25.0);
// the program's own bandwidth texts carry a point in every locale, a typed
// one may carry the user's decimal separator. Readers only look at the first
// character, so when dropping characters would change it ("x2" reads as 12.5
// in the grid but 2 as 25), the bandwidth is written in its plain form.
QString BandwidthField(const QString &cell)
{
    const QChar ds = CurrentNumberFormat().DS;
    QString field = KeepOnlyChars(cell, QStringLiteral(".0123456789") + ds);
    field.replace(ds, QLatin1Char('.'));
    const bool wide = StartsWithTwo(cell);
    if (StartsWithTwo(field) != wide)
        field = wide ? QStringLiteral("25") : QStringLiteral("12.5");
    return field;
}
} // namespace

QString ConfigurationChannelLine(const ConfigurationChannel &channel)
{
    return QString::number(channel.row) + kFieldSeparator + FrequencyField(channel.tx) + kFieldSeparator
           + FrequencyField(channel.rx) + kFieldSeparator + BandwidthField(channel.bandwidth);
}

QStringList ConfigurationFileLines(const ConfigurationContent &c)
{
    QStringList lines;
    lines << QStringLiteral("SN=") + OneLine(c.serialNumber);
    lines << QStringLiteral("; ") + c.versionText + QStringLiteral("; ") + c.dateTimeText + QStringLiteral("; ")
                 + OneLine(c.path);
    lines << QStringLiteral("MODE=") + OneLine(c.radioMode);
    lines << QStringLiteral("CHANNEL=") + OneLine(c.currentChannel);
    lines << QStringLiteral("PROTOCOL=") + OneLine(c.protocol);
    lines << QStringLiteral("FEC=") + BoolToYN(c.fec);
    lines << QStringLiteral("OUTPOWER=") + OneLine(c.outputPower);
    lines << QStringLiteral("LINKRATE=") + OneLine(c.linkRate);
    lines << QStringLiteral("UART=") + OneLine(c.uartRate);
    lines << QStringLiteral("CALLSIGN=") + OneLine(c.callSign);
    lines << QStringLiteral("CALLSIGNINT=") + OneLine(c.callSignInterval);
    lines << QStringLiteral("LOWVWARN=") + OneLine(c.warningVoltage);
    lines << QStringLiteral("TXVDISABLE=") + OneLine(c.txDisable);
    lines << QStringLiteral("; Channel Details (Tx, Rx, BW)");
    for (const ConfigurationChannel &channel : c.channels)
        lines << ConfigurationChannelLine(channel);
    return lines;
}
