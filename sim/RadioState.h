#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace sim {

// The radio's registers as the wire carries them, keyed by read letter. The
// channel table is one register ("r") holding 9-byte records.
//
// Text form, for tests and for --state/--dump: one "key=value" a line, keys
// from the register table; "#" starts a comment line. Byte and word values
// are decimal; text values are the bytes themselves with "\\" and "\xNN" for
// a backslash and for anything outside printable ASCII, blanks kept as they
// are (the voltage " 9.5" starts with one). The channel table is written as
// "ch=TX RX BW" lines (Hz, Hz, bandwidth byte) in table order; the first
// "ch" line of a file replaces the whole table and "ch=" alone leaves it
// empty. Keys a file leaves out keep their current value.
class RadioState {
public:
    // A plausible radio fresh from the bench: identity, 410-470 MHz, a
    // handful of channels, ordinary settings.
    static RadioState Defaults();
    static QByteArray ChannelRecord(quint32 tx, quint32 rx, quint8 bandwidth);

    QByteArray Value(char readLetter) const { return m_values.value(readLetter); }
    void SetValue(char readLetter, const QByteArray &value) { m_values[readLetter] = value; }
    int ChannelCount() const;

    QString ToText() const;
    // Applies `text` over the current values; on error names the line and
    // leaves the state as it was.
    bool ApplyText(const QString &text, QString *error);
    bool Load(const QString &path, QString *error);
    bool Dump(const QString &path, QString *error) const;

    bool operator==(const RadioState &other) const { return m_values == other.m_values; }
    bool operator!=(const RadioState &other) const { return !(*this == other); }

private:
    QMap<char, QByteArray> m_values;
};

} // namespace sim
