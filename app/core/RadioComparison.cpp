#include "app/core/RadioComparison.h"

#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "app/core/FormSettingFields.h"
#include "app/core/RunEndings.h"
#include "channels/ChannelConversion.h"
#include "config/SettingsCatalogue.h"
#include "files/ConfigurationDiff.h"
#include "radio/ValueTables.h"
#include "util/NumberFormat.h"
#include "util/ShownText.h"

#include <optional>
#include <utility>

namespace {

const QString kHidden = QStringLiteral(
    "Passwords are never shown, so the radio's cannot be taken: type it into the window if it should change.");
const QString kUnreadable =
    QStringLiteral("The radio's value is not one the program knows, so the window cannot show it.");
const QString kNoRadioValue = QStringLiteral("The radio gave no value for this field.");
const QString kBridgeHidden =
    QStringLiteral("The window has the network bridge only in Network Bridge mode: take the radio's MODE first.");
const QString kEmptyRadioChannel =
    QStringLiteral("The radio's channel is empty, so it has no bandwidth: take its TX and RX instead.");
const QString kEmptyWindowChannel =
    QStringLiteral("The window's channel is empty, so its bandwidth counts for nothing: take the radio's TX and RX "
                   "first.");
const QString kNoWindowField = QStringLiteral("The window has no field for this value.");

// A channel's value as a cell of the grid.
struct GridCell {
    int row;
    int column;
};

GridCell GridCellOf(const FieldKey &key)
{
    const int column = key.column == ChannelColumn::Tx   ? ChannelGridModel::kTxColumn
                       : key.column == ChannelColumn::Rx ? ChannelGridModel::kRxColumn
                                                         : ChannelGridModel::kBandwidthColumn;
    return GridCell{key.channel + ChannelGridModel::kFirstChannelRow, column};
}

bool IsNumberOrVoltage(const SettingRow &row)
{
    return row.kind == SettingKind::Number || row.kind == SettingKind::Voltage;
}

// The form as the comparison's side of it. A command puts the documented
// value into an empty number or voltage edit before it sends or saves; the
// comparison takes the edit as that value without touching the window.
RadioConfiguration WindowConfiguration(FormModel &form, QStringList &unreadFields)
{
    FormReading reading = ConfigurationOfForm(form, CurrentNumberFormat());
    RadioConfiguration &window = reading.configuration;
    for (const SettingRow &row : SettingRows()) {
        if (!IsNumberOrVoltage(row) || (row.bridge && !window.network.enabled))
            continue;
        if (!FormFieldOf(form, row.id).text->Text().trimmed().isEmpty())
            continue;
        *SlotOf(window, row).number = row.emptyValue;
        reading.unreadFields.removeAll(row.label);
    }
    unreadFields = reading.unreadFields;
    return std::move(reading.configuration);
}

// An edit whose text no command could take still shows that text, so the
// comparison names it rather than show nothing.
QString WindowText(const ConfigurationDifference &d, FormModel &form, const QStringList &unreadFields)
{
    if (!d.a && d.key.IsSetting() && unreadFields.contains(SettingRowOf(d.key.setting).label)) {
        if (const TextField *edit = FormFieldOf(form, d.key.setting).text)
            return QStringLiteral("(not valid: %1)").arg(EscapedText(edit->Text()));
    }
    return DifferenceValueText(d.a);
}

} // namespace

RadioComparison::RadioComparison(RadioConfiguration radio)
    : m_radio(std::move(radio))
{
}

bool RadioComparison::Comparable(const RunOutcome &outcome)
{
    return outcome.kind == RunKind::Download && outcome.ending == RunEnding::Done;
}

QString RadioComparison::NotComparedSentence(const RunOutcome &outcome)
{
    const EndingRow &row = EndingRowOf(outcome);
    if (outcome.kind != RunKind::Download || row.notCompared == nullptr)
        return QString();
    return row.notCompared(outcome);
}

QString RadioComparison::SameConfigurationText()
{
    return QStringLiteral("The window and the radio hold the same configuration.");
}

void RadioComparison::Compare(FormModel &form)
{
    QStringList unreadFields;
    const RadioConfiguration window = WindowConfiguration(form, unreadFields);
    const bool windowShowsBridge = form.NetworkBridgeEnabled.Value();
    // The bridge counts where one side uses it. The radio's registers were
    // read for a window that showed the bridge; once the window leaves
    // bridge mode too, they are nothing either side would send.
    RadioConfiguration radio = m_radio;
    const Setting<int> &mode = radio.settings.workMode;
    if (!windowShowsBridge && !(mode.IsKnown() && mode.Value() == kWorkModeNetworkBridge))
        radio.network = NetworkBridge{};
    m_rows.clear();
    for (const ConfigurationDifference &d : DiffConfigurations(window, radio, false)) {
        // Neither side of a password is new here: both are only hidden.
        m_rows.append({d.field, WindowText(d, form, unreadFields),
                       d.secret ? HiddenValueText() : DifferenceValueText(d.b),
                       WhyNotTakeable(d.key, d.a.has_value(), d.b.has_value(), windowShowsBridge), d.key});
    }
}

QString RadioComparison::Sentence(const QString &port) const
{
    if (m_rows.isEmpty())
        return SameConfigurationText();
    const auto count = m_rows.size();
    return QStringLiteral("The window and the radio on %1 differ in %2 %3.")
        .arg(port)
        .arg(count)
        .arg(count == 1 ? QStringLiteral("field") : QStringLiteral("fields"));
}

QString RadioComparison::WhyNotTakeable(const FieldKey &key, bool windowGives, bool radioGives,
                                        bool windowShowsBridge) const
{
    if (key.IsSetting()) {
        const SettingRow *row = &SettingRowOf(key.setting);
        if (row->kind == SettingKind::Secret)
            return kHidden;
        const SettingSlot slot = SlotOf(m_radio, *row);
        if (slot.IsUnreadable())
            return kUnreadable;
        if (!slot.IsKnown())
            return kNoRadioValue;
        // A hidden field would take the value without the comparison
        // seeing it there.
        if (row->bridge && !windowShowsBridge)
            return kBridgeHidden;
        return QString();
    }
    if (key.IsChannel()) {
        if (m_radio.channels.IsUnreadable())
            return kUnreadable;
        if (!m_radio.channels.IsKnown())
            return kNoRadioValue;
        if (key.column == ChannelColumn::Bandwidth && !radioGives)
            return kEmptyRadioChannel;
        if (key.column == ChannelColumn::Bandwidth && !windowGives)
            return kEmptyWindowChannel;
        return QString();
    }
    return kNoWindowField;
}

QString RadioComparison::RadioCellText(int gridRow, int gridColumn) const
{
    const ChannelTable &table = m_radio.channels.Value();
    const int channel = gridRow - ChannelGridModel::kFirstChannelRow;
    const ChannelRecord record = channel < table.count ? table.records[static_cast<size_t>(channel)] : ChannelRecord{};
    // The grid shows an empty slot as a blank row, as a download leaves it.
    if (IsEmptySlot(record))
        return QString();
    const ChannelRowTexts texts = RowTextsOf(record);
    if (gridColumn == ChannelGridModel::kTxColumn)
        return texts.tx;
    return gridColumn == ChannelGridModel::kRxColumn ? texts.rx : texts.bandwidth;
}

int RadioComparison::Take(FormModel &form, const QList<int> &rows) const
{
    int taken = 0;
    const ChannelGridModel::Batch batch(form.Grid);
    for (const int i : rows) {
        if (i < 0 || i >= m_rows.size() || !m_rows.at(i).Takeable())
            continue;
        const FieldKey &key = m_rows.at(i).key;
        if (key.IsSetting()) {
            ShowConfigurationSetting(form, m_radio, key.setting);
        } else if (key.IsChannel()) {
            const GridCell cell = GridCellOf(key);
            form.Grid.SetCell(cell.row, cell.column, RadioCellText(cell.row, cell.column));
        } else {
            continue;
        }
        ++taken;
    }
    return taken;
}
