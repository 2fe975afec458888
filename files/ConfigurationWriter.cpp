#include "files/ConfigurationWriter.h"

#include "config/ValueText.h"
#include "files/RadioSettingsTexts.h"
#include "files/TextFileLines.h"
#include "util/TextHelpers.h"

namespace {
const QString kFieldSeparator = QStringLiteral(", ");
}

QString ConfigurationChannelLine(int row, const tFreqRec &record)
{
    const QString bandwidth = record.BW == kBandwidthCode25 ? QStringLiteral("25.0") : QStringLiteral("12.5");
    return QString::number(row) + kFieldSeparator + PlainMHzText(record.TX) + kFieldSeparator
           + PlainMHzText(record.RX) + kFieldSeparator + bandwidth;
}

QStringList ConfigurationFileLines(const RadioConfiguration &c, const ConfigurationFileStamp &stamp)
{
    const RadioSettingsTexts t = SettingsTexts(c.settings, QLatin1Char('.'));
    const QString serial = c.identity.serialNumber.IsKnown() ? c.identity.serialNumber.Value() : QString();
    QStringList lines;
    lines << QStringLiteral("SN=") + OneLine(serial);
    lines << QStringLiteral("; ") + stamp.versionText + QStringLiteral("; ") + stamp.dateTimeText
                 + QStringLiteral("; ") + OneLine(stamp.path);
    lines << QStringLiteral("MODE=") + t.radioMode;
    lines << QStringLiteral("CHANNEL=") + t.currentChannel;
    lines << QStringLiteral("PROTOCOL=") + t.protocol;
    lines << QStringLiteral("FEC=") + t.fec;
    lines << QStringLiteral("OUTPOWER=") + t.outputPower;
    lines << QStringLiteral("LINKRATE=") + t.linkRate;
    lines << QStringLiteral("UART=") + t.uartRate;
    lines << QStringLiteral("CALLSIGN=") + OneLine(t.callSign);
    lines << QStringLiteral("CALLSIGNINT=") + t.callSignInterval;
    lines << QStringLiteral("LOWVWARN=") + t.warningVoltage;
    lines << QStringLiteral("TXVDISABLE=") + t.txDisable;
    lines << QStringLiteral("; Channel Details (Tx, Rx, BW)");
    if (c.channels.IsKnown()) {
        const ChannelTable &table = c.channels.Value();
        for (int i = 0; i < table.count && i < kChannelCount; ++i) {
            const tFreqRec &r = table.records[i];
            if (r.TX != 0 || r.RX != 0)
                lines << ConfigurationChannelLine(i + 1, r);
        }
    }
    return lines;
}
