#include "files/ConfigurationWriter.h"

#include "config/ValueText.h"
#include "files/ConfigurationFileKeys.h"
#include "files/TextFileLines.h"
#include "util/Error.h"
#include "util/ShownText.h"
#include "util/TextHelpers.h"

#include <QRegularExpression>

namespace {
const QString kFieldSeparator = QStringLiteral(", ");
// Codes 0 and 1 are 25 and 12.5 KHz, which the file writes as such.
constexpr int kFirstUnknownBandwidthCode = 2;

// A radio's own value that no list entry names (a work mode of 5) is kept as
// the bare number, which the reader reads back as that unknown value: a
// backup then holds the whole radio. Any other unreadable text is left
// empty, as it always was, so the file stays readable.
QString FileValueText(const FileSetting &setting)
{
    static const QRegularExpression bareNumber(QStringLiteral("^[0-9]{1,5}$"));
    if (setting.state == FileSetting::State::Unreadable && bareNumber.match(setting.raw).hasMatch())
        return setting.raw;
    return setting.text;
}
} // namespace

QString FileBandwidthText(quint8 code)
{
    if (!IsKnownBandwidthCode(code))
        return QStringLiteral("?%1").arg(code);
    return code == kBandwidthCode25 ? QStringLiteral("25.0") : QStringLiteral("12.5");
}

quint8 FileBandwidthCode(const QString &field)
{
    const QString text = TrimBlanks(field);
    if (FirstChar(text) != QLatin1Char('?'))
        return FirstChar(text) == QLatin1Char('2') ? kBandwidthCode25 : kBandwidthCode12_5;
    // Only the writer's own form: any other "?" text would go to the radio
    // as 12.5 KHz, which the file never said.
    static const QRegularExpression unknown(QStringLiteral("^\\?([0-9]{1,3})$"));
    const QRegularExpressionMatch match = unknown.match(text);
    const int code = match.hasMatch() ? match.captured(1).toInt() : -1;
    if (code < kFirstUnknownBandwidthCode || code > 0xFF) {
        throw VexrError(QStringLiteral("bandwidth '%1' is not a bandwidth code from ?%2 to ?255")
                            .arg(QuotedExcerpt(text))
                            .arg(kFirstUnknownBandwidthCode));
    }
    return static_cast<quint8>(code);
}

QString ConfigurationChannelLine(int row, const ChannelRecord &record)
{
    return QString::number(row) + kFieldSeparator + PlainMHzText(record.txHz) + kFieldSeparator
           + PlainMHzText(record.rxHz) + kFieldSeparator + FileBandwidthText(record.bandwidth);
}

bool HoldsCasterPassword(const RadioConfiguration &c, const ConfigurationFileOptions &options)
{
    return options.includeCasterPassword && c.network.enabled && c.network.password.IsKnown();
}

QStringList ConfigurationFileLines(const RadioConfiguration &c, const ConfigurationFileStamp &stamp,
                                   const ConfigurationFileOptions &options)
{
    const QString serial = c.identity.serialNumber.IsKnown() ? c.identity.serialNumber.Value() : QString();
    QStringList lines;
    lines << QStringLiteral("SN=") + OneLine(serial);
    lines << QStringLiteral("; ") + stamp.versionText + QStringLiteral("; ") + stamp.dateTimeText
                 + QStringLiteral("; ") + OneLine(stamp.path);
    for (const FileSetting &setting : RadioFileSettings(c))
        lines << setting.key + QLatin1Char('=') + OneLine(FileValueText(setting));
    if (c.network.enabled) {
        // A value the configuration does not know is left out, so that a
        // file read back says "not known" and not "empty".
        for (const FileSetting &setting : BridgeFileSettings(c)) {
            if (setting.state != FileSetting::State::Known)
                continue;
            if (setting.secret) {
                if (HoldsCasterPassword(c, options))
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
            const ChannelRecord &r = table.records[i];
            if (r.txHz != 0 || r.rxHz != 0)
                lines << ConfigurationChannelLine(i + 1, r);
        }
    }
    return lines;
}
