#include "files/ConfigurationListing.h"

#include "files/TextFileLines.h"
#include "util/TextHelpers.h"

namespace {
constexpr int kLabelWidth = 40;
constexpr int kFrequencyWidth = 16;
constexpr int kBandwidthWidth = 11;
constexpr int kChannelNumberDigits = 3;
constexpr int kChannelsPerColumn = 100;

// A value on a line of its own.
QString Labelled(const QString &label, const QString &value)
{
    return ListingLabel(label) + OneLine(value);
}
} // namespace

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
    return QStringLiteral("  ") + IntToZeroPadded(channel, kChannelNumberDigits)
           + RightFilled(QStringLiteral(" Tx ") + OneLine(texts.tx), kFrequencyWidth) + same
           + RightFilled(QStringLiteral(" Rx ") + OneLine(texts.rx), kFrequencyWidth)
           + RightFilled(QStringLiteral(" ") + OneLine(texts.bandwidth), kBandwidthWidth);
}

QStringList ConfigurationListingLines(const ListingContent &c)
{
    QStringList lines;
    lines << QStringLiteral(" ===== Radio Configuration Listing =====");
    lines << QString();
    lines << Labelled(QStringLiteral("Program: "), c.programName + QLatin1Char(' ') + c.versionText);
    lines << Labelled(QStringLiteral("Date: "), c.dateTimeText);
    lines << Labelled(QStringLiteral("SN: "), TrimBlanks(c.serialNumber));
    lines << Labelled(QStringLiteral("Radio Model: "), c.model);
    lines << Labelled(QStringLiteral("Current Radio Firmware: "), c.firmware);
    lines << Labelled(QStringLiteral("Radio Hardware Version: "), c.hardware);
    lines << Labelled(QStringLiteral("Radio Frequency Range: "), c.frequencyRange);
    lines << QString();
    lines << Labelled(QStringLiteral("Radio Mode: "), c.radioMode);
    lines << Labelled(QStringLiteral("Radio Channel: "), c.currentChannel);
    lines << Labelled(QStringLiteral("Over-the-Air Protocol: "), c.protocol);
    lines << Labelled(QStringLiteral("Forward Error Correction (FEC): "), BoolToYN(c.fec));
    lines << Labelled(QStringLiteral("Output Power: "), c.outputPower);
    lines << Labelled(QStringLiteral("Over-the-Air Link Rate: "), c.linkRate);
    lines << Labelled(QStringLiteral("UART (Cable) BAUD Rate: "), c.uartRate);
    lines << Labelled(QStringLiteral("FCC ID (Call Sign): "), c.callSign);
    lines << Labelled(QStringLiteral("Call Sign Interval: "), c.callSignInterval + QStringLiteral(" minutes"));
    lines << Labelled(QStringLiteral("Low Voltage Warning: "), c.warningVoltage + QStringLiteral(" volts"));
    lines << Labelled(QStringLiteral("Low Voltage Transmit Disable: "), c.txDisable + QStringLiteral(" volts"));
    lines << QString();
    lines << QStringLiteral("----- Channel Assignments -----");
    for (int k = 0; k < kChannelsPerColumn; ++k) {
        lines << QStringLiteral(" ") + ListingChannelBlock(k, c.channels[k])
                     + ListingChannelBlock(k + kChannelsPerColumn, c.channels[k + kChannelsPerColumn]);
    }
    return lines;
}
