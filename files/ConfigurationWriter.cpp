#include "files/ConfigurationWriter.h"

#include "config/ValueText.h"
#include "files/BridgeFileSettings.h"
#include "files/FileSettings.h"
#include "files/TextFileLines.h"
#include "util/TextHelpers.h"

namespace {
const QString kFieldSeparator = QStringLiteral(", ");
}

QString FileBandwidthText(quint8 code)
{
    return code == kBandwidthCode25 ? QStringLiteral("25.0") : QStringLiteral("12.5");
}

QString ConfigurationChannelLine(int row, const tFreqRec &record)
{
    return QString::number(row) + kFieldSeparator + PlainMHzText(record.TX) + kFieldSeparator
           + PlainMHzText(record.RX) + kFieldSeparator + FileBandwidthText(record.BW);
}

QStringList ConfigurationFileLines(const RadioConfiguration &c, const ConfigurationFileStamp &stamp,
                                   const ConfigurationFileOptions &options)
{
    const QString serial = c.identity.serialNumber.IsKnown() ? c.identity.serialNumber.Value() : QString();
    QStringList lines;
    lines << QStringLiteral("SN=") + OneLine(serial);
    lines << QStringLiteral("; ") + stamp.versionText + QStringLiteral("; ") + stamp.dateTimeText
                 + QStringLiteral("; ") + OneLine(stamp.path);
    for (const FileSetting &setting : FileSettings(c.settings))
        lines << setting.key + QLatin1Char('=') + OneLine(setting.text);
    if (c.network.enabled) {
        // A value the configuration does not know is left out, so that a
        // file read back says "not known" and not "empty".
        for (const FileSetting &setting : BridgeFileSettings(c.network)) {
            if (setting.state != FileSetting::State::Known)
                continue;
            if (setting.key == QLatin1String("NETPASSWORD")) {
                if (options.includeCasterPassword)
                    lines << setting.key + QLatin1Char('=') + OneLine(c.network.password.Value().Reveal());
                continue;
            }
            lines << setting.key + QLatin1Char('=') + OneLine(setting.text);
        }
    }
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
