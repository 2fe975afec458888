#include "files/ConfigurationFileKeys.h"

#include "config/SettingsCatalogue.h"
#include "config/ValueText.h"
#include "files/ComboMatch.h"
#include "files/FieldText.h"
#include "files/SettingNumbers.h"
#include "util/Error.h"
#include "util/ShownText.h"
#include "util/TextHelpers.h"

#include <QRegularExpression>

namespace {

// The file's text of a known value.
QString FileText(const SettingRow &row, const SettingSlot &slot)
{
    switch (row.kind) {
    case SettingKind::List: {
        const int value = slot.number->Value();
        const QString label = row.labels().value(value - row.lowest);
        // A server type without a label keeps its number, as it always has.
        return label.isEmpty() && row.bridge ? QString::number(value) : label;
    }
    case SettingKind::Number:
        return QString::number(slot.number->Value());
    case SettingKind::Flag:
        return BoolToYN(slot.flag->Value());
    case SettingKind::Voltage:
        return DecivoltsText(slot.number->Value(), QLatin1Char('.'));
    case SettingKind::Text:
    case SettingKind::Port:
    case SettingKind::Address:
        return slot.text->Value();
    case SettingKind::Secret:
        break;
    }
    return {};
}

FileSetting Entry(const RadioConfiguration &c, const SettingRow &row)
{
    const SettingSlot slot = SlotOf(c, row);
    FileSetting entry;
    entry.id = row.id;
    entry.key = QLatin1String(row.fileKey);
    entry.secret = row.kind == SettingKind::Secret;
    if (slot.IsKnown()) {
        entry.state = FileSetting::State::Known;
        entry.text = FileText(row, slot);
    } else if (slot.IsUnreadable() && row.kind != SettingKind::Secret) {
        entry.state = FileSetting::State::Unreadable;
        entry.raw = slot.Raw();
    }
    return entry;
}

QList<FileSetting> Entries(const RadioConfiguration &c, bool bridge)
{
    QList<FileSetting> entries;
    for (const SettingRow &row : SettingRows()) {
        if (row.bridge == bridge)
            entries << Entry(c, row);
    }
    return entries;
}

// A bare number names the entry that starts with it ("1" for "1 - Tx Only",
// "9600" for "9600 baud"); one that no entry starts with is the radio's own
// value the program does not know, kept as such, never taken for an entry
// that merely contains its digits. Any other text keeps the contains rule.
void SelectLabel(Setting<int> &setting, const QStringList &labels, const QString &value, int offset)
{
    static const QRegularExpression bareNumber(QStringLiteral("^[0-9]{1,5}$"));
    static const QRegularExpression leadingNumber(QStringLiteral("^([0-9]+)"));
    const QString trimmed = TrimBlanks(value);
    if (bareNumber.match(trimmed).hasMatch()) {
        for (int i = 0; i < labels.size(); ++i) {
            const QRegularExpressionMatch lead = leadingNumber.match(labels.at(i));
            if (lead.hasMatch() && lead.captured(1).toInt() == trimmed.toInt()) {
                setting = i + offset;
                return;
            }
        }
        setting = Setting<int>::Unreadable(trimmed);
        return;
    }
    const int index = SelectComboItem(labels, -1, value);
    if (index >= 0)
        setting = index + offset;
}

// Why a number that could be read is not taken; empty for one that is.
// `lowest` and `highest` are the setting's range as a file writes it.
QString NumberFault(SettingNumberReading reading, const QString &key, const QString &value, const QString &lowest,
                    const QString &highest)
{
    const QString quoted = QuotedExcerpt(value);
    switch (reading) {
    case SettingNumberReading::SplitNumber:
        return QStringLiteral("%1 '%2' has a space or sign inside the number").arg(key, quoted);
    case SettingNumberReading::TooLarge:
        return QStringLiteral("'%1' is too large for %2 (%3\u2013%4)").arg(quoted, key, lowest, highest);
    case SettingNumberReading::TooSmall:
        return QStringLiteral("'%1' is too small for %2 (%3\u2013%4)").arg(quoted, key, lowest, highest);
    case SettingNumberReading::Negative:
        return QStringLiteral("%1 '%2' is below 0 V").arg(key, quoted);
    case SettingNumberReading::Read:
    case SettingNumberReading::NoNumber:
        break;
    }
    return {};
}

// An empty value is the documented default an empty edit stands for.
void ReadNumber(Setting<int> &setting, const SettingRow &row, const QString &key, const QString &value)
{
    if (value.isEmpty()) {
        setting = row.emptyValue;
        return;
    }
    qint64 number = 0;
    const SettingNumberReading reading = ReadSettingWholeNumber(value, number);
    if (reading == SettingNumberReading::Read) {
        setting = static_cast<int>(number);
        return;
    }
    const QString fault = NumberFault(reading, key, value, QString::number(row.lowest), QString::number(row.highest));
    throw VexrError(!fault.isEmpty() ? fault
                                     : QStringLiteral("%1 '%2' is not a whole number").arg(key, QuotedExcerpt(value)));
}

// Voltages are never grouped: files from a decimal-comma locale carry
// "11,5", which is read as well as "11.5".
void ReadVolts(Setting<int> &setting, const SettingRow &row, const QString &key, const QString &value)
{
    if (value.isEmpty()) {
        setting = row.emptyValue;
        return;
    }
    qint64 tenths = 0;
    const SettingNumberReading reading = ReadSettingDecivolts(value, tenths);
    if (reading == SettingNumberReading::Read) {
        setting = static_cast<int>(tenths);
        return;
    }
    const QString fault = NumberFault(reading, key, value, DecivoltsText(row.lowest, QLatin1Char('.')),
                                      DecivoltsText(row.highest, QLatin1Char('.')));
    throw VexrError(
        !fault.isEmpty()
            ? fault
            : QStringLiteral("%1 '%2' is not a voltage with at most one decimal").arg(key, QuotedExcerpt(value)));
}

} // namespace

QList<FileSetting> RadioFileSettings(const RadioConfiguration &c)
{
    return Entries(c, false);
}

QList<FileSetting> BridgeFileSettings(const RadioConfiguration &c)
{
    return Entries(c, true);
}

FileSetting FileSettingOf(const RadioConfiguration &c, SettingId id)
{
    return Entry(c, SettingRowOf(id));
}

QStringList SettingFileKeys()
{
    QStringList keys;
    for (const SettingRow &row : SettingRows())
        keys << QLatin1String(row.fileKey);
    return keys;
}

bool ApplyConfigurationSetting(RadioConfiguration &c, const QString &key, const QString &value)
{
    const SettingRow *row = SettingRowByFileKey(key);
    if (row == nullptr)
        return false;
    if (row->bridge)
        c.network.enabled = true;
    const SettingSlot slot = SlotOf(c, *row);
    switch (row->kind) {
    case SettingKind::List:
        if (!row->bridge) {
            SelectLabel(*slot.number, row->labels(), value, row->lowest);
        } else if (const int index = SelectComboItem(row->labels(), -1, value); index >= 0) {
            *slot.number = index + row->lowest;
        }
        break;
    case SettingKind::Number:
        ReadNumber(*slot.number, *row, key, value);
        break;
    case SettingKind::Flag:
        // Only "Y..." ticks it; anything else, the empty value included, clears it.
        *slot.flag = FirstChar(value) == QLatin1Char('Y');
        break;
    case SettingKind::Voltage:
        ReadVolts(*slot.number, *row, key, value);
        break;
    case SettingKind::Text:
    case SettingKind::Port:
    case SettingKind::Address:
        // Call signs are kept in capitals, as the window types them.
        *slot.text = row->id == SettingId::CallSign ? UpperCaseAscii(value) : value;
        break;
    case SettingKind::Secret:
        // An empty password is no password: the radio keeps the one it has,
        // as when the key is missing.
        if (!value.isEmpty())
            *slot.secret = Secret(value);
        break;
    }
    return true;
}
