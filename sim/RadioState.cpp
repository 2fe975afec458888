/*
 * Holds the register values and converts them to and from the text form the header describes.
 * ToText walks the register table in order, writing byte and word values as decimal, text through
 * EscapeText and the channel table as ch lines. ApplyText parses such text onto a copy with
 * ParseValue, UnescapeText and ParseChannel, and commits only when every line has passed. Load and
 * Dump wrap ApplyText and ToText with reading a file and writing it atomically, reporting failures
 * through the error string.
 */
#include "sim/RadioState.h"

#include "filewrite/SafeWrite.h"
#include "sim/SimRegisters.h"
#include "sim/SimWire.h"
#include "util/Error.h"
#include "util/ShownText.h"

#include <QFile>
#include <QStringList>

namespace sim {

namespace {

const QLatin1String kChannelKey("ch");

// A backslash is doubled, printable ASCII from 0x20 to 0x7E is kept, and any other byte is written
// as \x and two upper-case hex digits; a line feed byte becomes \x0A, so the result always stays
// on one line.
QString EscapeText(const QByteArray &bytes)
{
    QString text;
    for (char c : bytes) {
        const quint8 b = quint8(c);
        if (c == '\\')
            text += QLatin1String("\\\\");
        else if (b >= 0x20 && b <= 0x7E)
            text += QLatin1Char(c);
        else
            text += QLatin1String("\\x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return text;
}

// The reverse of EscapeText; false on a character beyond Latin-1 or a
// broken escape.
bool UnescapeText(const QString &text, QByteArray &bytes)
{
    bytes.clear();
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c > 0xFF)
            return false;
        if (c != '\\') {
            bytes.append(char(c));
            continue;
        }
        // A backslash at the very end reads as next 0 and fails below.
        const ushort next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
        if (next == '\\') {
            bytes.append('\\');
            i += 1;
            continue;
        }
        bool ok = false;
        const int b = next == 'x' && i + 3 < text.size() ? text.mid(i + 2, 2).toInt(&ok, 16) : 0;
        if (!ok)
            return false;
        bytes.append(char(b));
        i += 3;
    }
    return true;
}

// Decimal only, with surrounding blanks ignored; a negative number or one above max fails.
bool ParseNumber(const QString &text, uint max, uint &value)
{
    bool ok = false;
    value = text.trimmed().toUInt(&ok, 10);
    return ok && value <= max;
}

QString ChannelLines(const QByteArray &table)
{
    QString text;
    // Each record gives one ch line: TX and RX rebuilt from their high and low words, then the
    // bandwidth byte. Bytes left over that fall short of a whole record are not written.
    for (int at = 0; at + kChannelRecordSize <= table.size(); at += kChannelRecordSize) {
        const quint32 tx = (quint32(WordAt(table, at)) << 16) | WordAt(table, at + 2);
        const quint32 rx = (quint32(WordAt(table, at + 4)) << 16) | WordAt(table, at + 6);
        text += QStringLiteral("%1=%2 %3 %4\n").arg(kChannelKey).arg(tx).arg(rx).arg(quint8(table.at(at + 8)));
    }
    // An empty table is written as "ch=", so that loading the text back empties the table instead
    // of keeping the current one.
    if (table.isEmpty())
        text += kChannelKey + QLatin1String("=\n");
    return text;
}

bool ParseChannel(const QString &text, QByteArray &record)
{
    // Fields may be separated by several blanks, but exactly three are needed: TX and RX up to 32
    // bits, BW up to 255.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    uint tx = 0, rx = 0, bw = 0;
    if (parts.size() != 3 || !ParseNumber(parts[0], 0xFFFFFFFFu, tx) || !ParseNumber(parts[1], 0xFFFFFFFFu, rx)
        || !ParseNumber(parts[2], 0xFF, bw))
        return false;
    record = RadioState::ChannelRecord(tx, rx, quint8(bw));
    return true;
}

bool ParseValue(const SimRegister &reg, const QString &text, QByteArray &value)
{
    uint number = 0;
    switch (reg.kind) {
    case ValueKind::Byte:
        if (!ParseNumber(text, 0xFF, number))
            return false;
        value = QByteArray(1, char(number));
        return true;
    case ValueKind::Word:
        if (!ParseNumber(text, 0xFFFF, number))
            return false;
        value.clear();
        AppendWord(value, quint16(number));
        return true;
    case ValueKind::Text:
        return UnescapeText(text, value);
    // Channel tables are never parsed here; ApplyText handles ch lines itself.
    case ValueKind::Channels:
        break;
    }
    return false;
}

QString ValueText(const SimRegister &reg, const QByteArray &value)
{
    switch (reg.kind) {
    case ValueKind::Byte:
        // A value too short for its kind is written as an empty string, which ParseNumber then
        // rejects on loading.
        return value.isEmpty() ? QString() : QString::number(quint8(value.at(0)));
    case ValueKind::Word:
        return value.size() < 2 ? QString() : QString::number(WordAt(value, 0));
    case ValueKind::Text:
        return EscapeText(value);
    case ValueKind::Channels:
        break;
    }
    return QString();
}

} // namespace

RadioState RadioState::Defaults()
{
    RadioState s;
    const auto byte = [](int v) { return QByteArray(1, char(v)); };
    s.SetValue('d', byte(0));  // high power
    s.SetValue('e', byte(2));  // 9600 bps over the air
    s.SetValue('f', byte(4));  // 115200 baud on the cable
    s.SetValue('g', byte(0));  // first channel
    s.SetValue('h', byte(1));  // transparent
    s.SetValue('i', byte(0));  // transceiver
    s.SetValue('k', "Tavo TR-35U UHF Data Radio");
    s.SetValue('l', "V2.14.0");
    s.SetValue('m', "HW1.3");
    s.SetValue('n', "TR35U2307A0042");
    s.SetValue('o', "470.000");
    s.SetValue('p', "410.000");
    s.SetValue('s', "2024-03-18");
    QByteArray protocols;
    AppendWord(protocols, 0x03FF); // protocols 1 to 10
    s.SetValue('v', protocols);
    s.SetValue('w', "11.5");
    s.SetValue('x', "10.5");
    s.SetValue('y', byte(1)); // NTRIP
    s.SetValue('z', "2101");
    s.SetValue('A', "192.0.2.10");
    s.SetValue('B', "RTCM3_NEAR");
    s.SetValue('C', "surveyor");
    s.SetValue('D', "s3cret");
    s.SetValue('E', "internet");
    s.SetValue('F', "NTRIP TavoClient");
    s.SetValue('G', "WQZX123");
    s.SetValue('H', byte(15));
    s.SetValue('I', byte(1));
    // Six records, 54 bytes: four with equal TX and RX, two with split frequencies, and one with
    // bandwidth byte 0.
    s.SetValue('r', ChannelRecord(461025000, 461025000, 1) + ChannelRecord(461050000, 461050000, 1)
                        + ChannelRecord(464500000, 469500000, 1) + ChannelRecord(450125000, 455125000, 1)
                        + ChannelRecord(458000000, 458000000, 0) + ChannelRecord(415500000, 415500000, 1));
    return s;
}

// A record is 9 bytes: TX as its high and then its low 16-bit word, RX the same way, then the
// bandwidth byte. For example, 461025000 splits into the words 7034 and 44776.
QByteArray RadioState::ChannelRecord(quint32 tx, quint32 rx, quint8 bandwidth)
{
    QByteArray record;
    AppendWord(record, quint16(tx >> 16));
    AppendWord(record, quint16(tx & 0xFFFF));
    AppendWord(record, quint16(rx >> 16));
    AppendWord(record, quint16(rx & 0xFFFF));
    record.append(char(bandwidth));
    return record;
}

int RadioState::ChannelCount() const
{
    // Integer division, so a partial trailing record is not counted.
    return int(Value('r').size() / kChannelRecordSize);
}

QString RadioState::ToText() const
{
    // The first line is a comment, which ApplyText skips, so a dump can be loaded back as state.
    QString text = QStringLiteral("# vexr-radiosim register state\n");
    for (const SimRegister &reg : SimRegisters()) {
        if (reg.kind == ValueKind::Channels)
            text += ChannelLines(Value(reg.read));
        else
            text += QStringLiteral("%1=%2\n").arg(QLatin1String(reg.key), ValueText(reg, Value(reg.read)));
    }
    return text;
}

bool RadioState::ApplyText(const QString &text, QString *error)
{
    // Lines are applied to a copy, and *this is replaced only after the last line has passed, so
    // an error anywhere leaves the state untouched.
    RadioState next = *this;
    bool tableStarted = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // A trailing CR is dropped, so files with CR LF line ends parse too.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&](const QString &why) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return false;
        };
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return fail(QStringLiteral("no '=' in \"%1\"").arg(QuotedExcerpt(line)));
        const QString key = line.left(eq).trimmed();
        // The value is not trimmed, because leading blanks belong to text values such as " 9.5";
        // ParseNumber trims number values itself.
        const QString valueText = line.mid(eq + 1);

        if (key == kChannelKey) {
            // The first ch line starts from an empty table and later ones append, so a file's
            // table replaces the current one as a whole; "ch=" alone appends nothing.
            QByteArray table = tableStarted ? next.Value('r') : QByteArray();
            tableStarted = true;
            QByteArray record;
            if (!valueText.trimmed().isEmpty()) {
                if (!ParseChannel(valueText, record))
                    return fail(
                        QStringLiteral("a channel is \"TX RX BW\", not \"%1\"").arg(QuotedExcerpt(valueText)));
                // The check runs before appending, so once kMaxChannels records have been read,
                // the next one fails.
                if (table.size() / kChannelRecordSize >= kMaxChannels)
                    return fail(QStringLiteral("more than %1 channels").arg(kMaxChannels));
            }
            next.SetValue('r', table + record);
            continue;
        }
        const SimRegister *reg = RegisterByKey(key);
        QByteArray value;
        // The channel register cannot be set through its register-table key, only through ch
        // lines.
        if (!reg || reg->kind == ValueKind::Channels)
            return fail(QStringLiteral("unknown key \"%1\"").arg(QuotedExcerpt(key)));
        if (!ParseValue(*reg, valueText, value))
            return fail(QStringLiteral("bad value for %1: \"%2\"").arg(key, QuotedExcerpt(valueText)));
        next.SetValue(reg->read, value);
    }
    *this = next;
    return true;
}

bool RadioState::Load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(ShownPath(path), file.errorString());
        return false;
    }
    // readAll reads to the end, so a pipe or /dev/stdin gives its whole text.
    const QByteArray bytes = file.readAll();
    QString lineError;
    // A read error is reported ahead of any parse; either way the message is prefixed with the
    // shown path.
    if (file.error() != QFileDevice::NoError)
        lineError = file.errorString();
    else if (ApplyText(QString::fromLatin1(bytes), &lineError))
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(ShownPath(path), lineError);
    return false;
}

bool RadioState::Dump(const QString &path, QString *error) const
{
    try {
        // WriteFileAtomically reports failure by throwing VexrError, which is turned here into
        // false plus the exception's message.
        WriteFileAtomically(path, ToText().toLatin1());
    } catch (const VexrError &e) {
        if (error)
            *error = e.Message();
        return false;
    }
    return true;
}

} // namespace sim
