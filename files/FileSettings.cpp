/*
 * Lists the radio's settings as file entries. Each setting's state decides whether its entry
 * carries the file's text, the radio's raw reply, or nothing.
 */
#include "files/FileSettings.h"

#include "files/RadioSettingsTexts.h"

namespace {
template <typename T>
FileSetting Entry(const char *key, const Setting<T> &setting, const QString &text)
{
    FileSetting entry;
    entry.key = QLatin1String(key);
    // A setting that is neither known nor unreadable stays Absent with empty text and raw. The
    // text passed in is used only when the setting is known.
    if (setting.IsKnown()) {
        entry.state = FileSetting::State::Known;
        entry.text = text;
    } else if (setting.IsUnreadable()) {
        entry.state = FileSetting::State::Unreadable;
        entry.raw = setting.Raw();
    }
    return entry;
}
} // namespace

QList<FileSetting> FileSettings(const RadioSettings &s)
{
    // Files always carry "." as the decimal point.
    const RadioSettingsTexts t = SettingsTexts(s, QLatin1Char('.'));
    // The texts are built once for all entries, and the order of this list is the order the file
    // writes.
    return {
        Entry("MODE", s.workMode, t.radioMode),
        Entry("CHANNEL", s.currentChannel, t.currentChannel),
        Entry("PROTOCOL", s.protocol, t.protocol),
        Entry("FEC", s.fec, t.fec),
        Entry("OUTPOWER", s.powerLevel, t.outputPower),
        Entry("LINKRATE", s.linkRate, t.linkRate),
        Entry("UART", s.uartRate, t.uartRate),
        Entry("CALLSIGN", s.callSign, t.callSign),
        Entry("CALLSIGNINT", s.callSignInterval, t.callSignInterval),
        Entry("LOWVWARN", s.warningDecivolts, t.warningVoltage),
        Entry("TXVDISABLE", s.txDisableDecivolts, t.txDisable),
    };
}
