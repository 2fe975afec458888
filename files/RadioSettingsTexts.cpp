/*
 * Turns the radio's settings into the texts a configuration file writes. A setting that is not
 * known, or a number that no label covers, gives an empty text.
 */
#include "files/RadioSettingsTexts.h"

#include "config/ValueText.h"
#include "radio/ValueTables.h"
#include "util/TextHelpers.h"

namespace {
// Picks the label at the setting's value minus the offset. With an offset of 1, the value 1 names
// the first label, and 0 gives an empty text.
QString Label(const QStringList &labels, const Setting<int> &s, int offset = 0)
{
    if (!s.IsKnown())
        return QString();
    const int index = s.Value() - offset;
    return index >= 0 && index < labels.size() ? labels.at(index) : QString();
}

QString Number(const Setting<int> &s)
{
    return s.IsKnown() ? QString::number(s.Value()) : QString();
}

QString Volts(const Setting<int> &s, QChar ds)
{
    return s.IsKnown() ? DecivoltsText(s.Value(), ds) : QString();
}
} // namespace

RadioSettingsTexts SettingsTexts(const RadioSettings &s, QChar decimalSeparator)
{
    RadioSettingsTexts t;
    t.radioMode = Label(WorkModeLabels(), s.workMode);
    t.currentChannel = Number(s.currentChannel);
    // Protocol values count from 1, unlike the other lists here.
    t.protocol = Label(ProtocolLabels(), s.protocol, 1);
    t.fec = s.fec.IsKnown() ? BoolToYN(s.fec.Value()) : QString();
    t.outputPower = Label(PowerLevelLabels(), s.outputPower);
    t.linkRate = Label(LinkRateLabels(), s.linkRate);
    t.uartRate = Label(UartRateLabels(), s.uartRate);
    t.callSign = s.callSign.IsKnown() ? s.callSign.Value() : QString();
    t.callSignInterval = Number(s.callSignInterval);
    // Both voltages take the separator the caller chooses.
    t.warningVoltage = Volts(s.lowVoltageWarning, decimalSeparator);
    t.txDisable = Volts(s.txDisableVoltage, decimalSeparator);
    return t;
}
