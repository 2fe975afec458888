/*
 * Turns a radio configuration into the texts of a printable listing, then into its lines.
 * ListingContentOf fills a ListingContent from the configuration's identity, settings, network
 * bridge and channel table, and the caller adds the program name, version and date.
 * ConfigurationListingLines then sets each text after a label right-aligned to 40 characters and
 * ends with a two-column channel grid built by ListingChannelBlock. ListingLabel and RightFilled
 * only pad and never cut, so an over-long text shifts the rest of its line instead of losing
 * characters.
 */
#include "files/ConfigurationListing.h"

#include "config/ValueText.h"
#include "files/TextFileLines.h"
#include "radio/ValueTables.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

namespace {
// Labels are right-aligned to this width: "SN: " (4 characters) gets 36 blanks before it, so a
// value starts in column 41 whenever its label fits.
constexpr int kLabelWidth = 40;
// " Tx " or " Rx " plus the text is padded to 16, which leaves 12 characters for a frequency such
// as "461.025,000" (11) before the block widens.
constexpr int kFrequencyWidth = 16;
constexpr int kBandwidthWidth = 11;
constexpr int kChannelNumberDigits = 3;
// Each grid line holds channel k and channel k + 100, so 100 lines show 200 channels.
constexpr int kChannelsPerColumn = 100;

// "25.0 KHz", "12.5 KHz", or "? (code 7)" for a code the program does not know.
QString ListingBandwidthText(quint8 code)
{
    if (!IsKnownBandwidthCode(code))
        return UnknownBandwidthText(code);
    // Any known code other than the 25 KHz one is shown as 12.5 KHz.
    return code == kBandwidthCode25 ? QStringLiteral("25.0 KHz") : QStringLiteral("12.5 KHz");
}

// A value on a line of its own.
QString Labelled(const QString &label, const QString &value)
{
    return ListingLabel(label) + OneLine(value);
}
} // namespace

ListingContent ListingContentOf(const RadioConfiguration &c)
{
    ListingContent content;
    // The assignment fills only the RadioSettingsTexts base of content; the voltages take the
    // decimal separator of the user's current number format.
    static_cast<RadioSettingsTexts &>(content) = SettingsTexts(c.settings, CurrentNumberFormat().DS);
    // An unknown identity or bridge value becomes an empty text rather than an error, so the
    // listing still prints every label.
    const auto text = [](const Setting<QString> &s) { return s.IsKnown() ? s.Value() : QString(); };
    const RadioIdentity &id = c.identity;
    content.serialNumber = text(id.serialNumber);
    content.model = text(id.model);
    content.firmware = text(id.firmware);
    content.hardware = text(id.hardware);
    content.frequencyRange = text(id.frequencyRange);
    // The bridge section is filled only when the work mode is known and is the network bridge
    // mode; otherwise networkBridge stays empty and the section is left out.
    if (c.settings.workMode.IsKnown() && c.settings.workMode.Value() == kWorkModeNetworkBridge) {
        // The window's labels and order; the password stays out.
        const NetworkBridge &n = c.network;
        // An unknown server type, or a code with no label, gives an empty text.
        const QString type = n.serverType.IsKnown() ? ServerTypeLabels().value(n.serverType.Value()) : QString();
        content.networkBridge = {
            {QStringLiteral("Server Type: "), type},
            {QStringLiteral("Server IP Address: "), text(n.serverAddress)},
            {QStringLiteral("Server Port: "), text(n.serverPort)},
            {QStringLiteral("Server Mount Point: "), text(n.mountPoint)},
            {QStringLiteral("User Name: "), text(n.user)},
            {QStringLiteral("Client Agent Name: "), text(n.agent)},
            {QStringLiteral("Cellular Modem APN: "), text(n.apn)},
        };
    }
    if (c.channels.IsKnown()) {
        const ChannelTable &table = c.channels.Value();
        // Only the first table.count records are read, capped at kChannelCount; the other entries
        // keep the default empty ListingChannel.
        for (int i = 0; i < table.count && i < kChannelCount; ++i) {
            const ChannelRecord &r = table.records[i];
            // A row with neither frequency is a free slot and stays blank in the grid.
            if (r.txHz == 0 && r.rxHz == 0)
                continue;
            // Hz are divided by 1e6 to give MHz with six decimals: 461025000 Hz becomes 461.025.
            content.channels[i] = {FloatToGrouped(static_cast<double>(r.txHz) / 1e6, 6),
                                   FloatToGrouped(static_cast<double>(r.rxHz) / 1e6, 6),
                                   ListingBandwidthText(r.bandwidth)};
        }
    }
    return content;
}

QString ListingLabel(const QString &label)
{
    return label.rightJustified(kLabelWidth, QLatin1Char(' '));
}

QString RightFilled(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

QString ListingChannelBlock(int channel, const ListingChannel &texts)
{
    // Equality is judged on the texts as they are, before any cleaning.
    const QString same = texts.tx == texts.rx ? QStringLiteral("=") : QStringLiteral("!");
    // The channel number is zero-padded to three digits, so channel 7 shows as "007"; the "=" or
    // "!" sits between the padded Tx and Rx cells.
    return QStringLiteral("  ") + IntToZeroPadded(channel, kChannelNumberDigits)
           + RightFilled(QStringLiteral(" Tx ") + OneLine(texts.tx), kFrequencyWidth) + same
           + RightFilled(QStringLiteral(" Rx ") + OneLine(texts.rx), kFrequencyWidth)
           + RightFilled(QStringLiteral(" ") + OneLine(texts.bandwidth), kBandwidthWidth);
}

QStringList ConfigurationListingLines(const ListingContent &c)
{
    QStringList lines;
    // The header, a blank, 7 identity lines, a blank, 11 settings lines, a blank, the channel
    // header and 100 grid lines make 123 lines; the bridge section adds its header, seven pairs
    // and a blank.
    lines << QStringLiteral(" ===== Radio Configuration Listing =====");
    lines << QString();
    lines << Labelled(QStringLiteral("Program: "), c.programName + QLatin1Char(' ') + c.versionText);
    lines << Labelled(QStringLiteral("Date: "), c.dateTimeText);
    // Only the serial number is trimmed here; the other texts pass through OneLine in Labelled as
    // they are.
    lines << Labelled(QStringLiteral("SN: "), TrimBlanks(c.serialNumber));
    lines << Labelled(QStringLiteral("Radio Model: "), c.model);
    lines << Labelled(QStringLiteral("Current Radio Firmware: "), c.firmware);
    lines << Labelled(QStringLiteral("Radio Hardware Version: "), c.hardware);
    lines << Labelled(QStringLiteral("Radio Frequency Range: "), c.frequencyRange);
    lines << QString();
    lines << Labelled(QStringLiteral("Radio Mode: "), c.radioMode);
    lines << Labelled(QStringLiteral("Radio Channel: "), c.currentChannel);
    lines << Labelled(QStringLiteral("Over-the-Air Protocol: "), c.protocol);
    lines << Labelled(QStringLiteral("Forward Error Correction (FEC): "), c.fec);
    lines << Labelled(QStringLiteral("Output Power: "), c.outputPower);
    lines << Labelled(QStringLiteral("Over-the-Air Link Rate: "), c.linkRate);
    lines << Labelled(QStringLiteral("UART (Cable) BAUD Rate: "), c.uartRate);
    lines << Labelled(QStringLiteral("FCC ID (Call Sign): "), c.callSign);
    // The unit is appended even to an empty text, which leaves " minutes" or " volts" alone after
    // the label.
    lines << Labelled(QStringLiteral("Call Sign Interval: "), c.callSignInterval + QStringLiteral(" minutes"));
    lines << Labelled(QStringLiteral("Low Voltage Warning: "), c.warningVoltage + QStringLiteral(" volts"));
    lines << Labelled(QStringLiteral("Low Voltage Transmit Disable: "), c.txDisable + QStringLiteral(" volts"));
    lines << QString();
    if (!c.networkBridge.isEmpty()) {
        lines << QStringLiteral("----- Network Bridge -----");
        for (const auto &[label, value] : c.networkBridge)
            lines << Labelled(label, value);
        lines << QString();
    }
    lines << QStringLiteral("----- Channel Assignments -----");
    for (int k = 0; k < kChannelsPerColumn; ++k) {
        // The leading blank plus the block's own two blanks indent the left column by three; the
        // right column follows straight after the left block's padding.
        lines << QStringLiteral(" ") + ListingChannelBlock(k, c.channels[k])
                     + ListingChannelBlock(k + kChannelsPerColumn, c.channels[k + kChannelsPerColumn]);
    }
    return lines;
}
