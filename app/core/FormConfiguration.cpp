/*
 * Converts between the form's field values and the typed RadioConfiguration, both ways.
 * ConfigurationOfForm reads each setting in download order, then the bridge's settings only when
 * the form's bridge flag is on, through ReadSetting into the slot SlotOf gives; every text it
 * cannot take adds a message and a field name and leaves that setting absent. The channel grid is
 * read last. ShowConfiguration goes the other way: identity rows, then the work mode, then the
 * remaining settings, then the channel table. Known values replace the form's, unreadable ones
 * clear a list or show the raw text, and absent ones leave the form untouched.
 */
#include "app/core/FormConfiguration.h"

#include "app/core/FormModel.h"
#include "app/core/FormSettingFields.h"
#include "channels/ChannelConversion.h"
#include "config/ConfigurationCheck.h"
#include "config/RadioLimits.h"
#include "config/ValueText.h"
#include "radio/RegisterMap.h"

namespace {

// Only a blank or whitespace-only edit takes the default; anything typed, even an invalid text, is
// kept so the reading can report it.
void FillWhenEmpty(TextField &field, const QString &value)
{
    if (field.Text().trimmed().isEmpty())
        field.SetText(value);
}

// With no selection (-1) the setting is not assigned, so it stays absent in a fresh configuration.
// The offset turns a list position into a value: offset 1 and position 2 give 3.
void ReadList(Setting<int> &setting, const ListField &list, int offset = 0)
{
    if (list.Index() >= 0)
        setting = list.Index() + offset;
}

// The setting itself is not assigned, so it stays absent while its name is listed among the unread
// fields.
void Unread(FormReading &reading, const QString &name, const QString &text, const QString &allowed)
{
    reading.errors << CannotSend(name, text, allowed);
    reading.unreadFields << name;
}

// A strict parse in `format`, then only 0 to `highest`; a negative or larger value is reported
// with `allowed`, never clamped.
void ReadNumber(Setting<int> &setting, const TextField &field, const NumberFormat &format, const QString &name,
                int highest, const QString &allowed, FormReading &reading)
{
    qint64 value = 0;
    if (ReadWholeNumber(field.Text(), format, value) && value >= 0 && value <= highest)
        setting = static_cast<int>(value);
    else
        Unread(reading, name, field.Text(), allowed);
}

void ReadVolts(Setting<int> &setting, const TextField &field, const NumberFormat &format, const QString &name,
               FormReading &reading)
{
    QString text = field.Text();
    // Both '.' and ',' become the format's decimal mark, and the parse uses no group mark, so
    // "11.5" and "11,5" read alike whatever the locale.
    text.replace(QLatin1Char('.'), format.DS).replace(QLatin1Char(','), format.DS);
    qint64 tenths = 0;
    if (ReadDecivolts(text, NumberFormat{format.DS, QChar()}, tenths) && tenths <= kHighestDecivolts)
        setting = static_cast<int>(tenths);
    else
        Unread(reading, name, field.Text(), AllowedVoltages());
}

void ReadText(Setting<QString> &setting, const TextField &field, const QString &name, RegisterId id,
              FormReading &reading)
{
    // The register's maxTextLength sets the bound; the message names that length as what is
    // allowed.
    const int length = Register(id).maxTextLength;
    if (FitsTextRegister(field.Text(), length))
        setting = field.Text();
    else
        Unread(reading, name, field.Text(), AllowedText(length));
}

// The inverse of ReadList: position = value - offset. An unreadable value clears the selection,
// and so does a known value outside the list, since SetIndex bounds it. An absent value leaves the
// list as it is.
void ShowList(ListField &list, const Setting<int> &setting, int offset = 0)
{
    if (setting.IsKnown())
        list.SetIndex(setting.Value() - offset);
    else if (setting.IsUnreadable())
        list.SetIndex(-1);
}

// An unreadable value shows the raw text the radio sent, so the user sees it unchanged.
void ShowNumber(TextField &field, const Setting<int> &setting)
{
    if (setting.IsKnown())
        field.SetText(QString::number(setting.Value()));
    else if (setting.IsUnreadable())
        field.SetText(setting.Raw());
}

void ShowText(TextField &field, const Setting<QString> &setting)
{
    if (setting.IsKnown())
        field.SetText(setting.Value());
    else if (setting.IsUnreadable())
        field.SetText(setting.Raw());
}

void ShowVolts(TextField &field, const Setting<int> &setting, QChar ds)
{
    if (setting.IsKnown())
        field.SetText(DecivoltsText(setting.Value(), ds));
    else if (setting.IsUnreadable())
        field.SetText(setting.Raw());
}

// Only known identity values overwrite a row; the others keep what the grid already held.
void ShowInfo(InfoGridModel &info, InfoGridModel::Row row, const Setting<QString> &setting)
{
    if (setting.IsKnown())
        info.SetRow(row, InfoLabel(row), setting.Value());
}

// The form's reading of one setting: lists by their selection, edits read
// strictly, nothing defaulted.
void ReadSetting(FormReading &reading, const FormModel &form, const SettingRow &row, const NumberFormat &format)
{
    // The fields are only read here.
    const FormSettingField field =
        FormFieldOf(const_cast<FormModel &>(form), row.id); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    // The slot points into reading.configuration, so each case below writes this row's setting in
    // place.
    const SettingSlot slot = SlotOf(reading.configuration, row);
    switch (row.kind) {
    case SettingKind::List:
        ReadList(*slot.number, *field.list, row.lowest);
        break;
    case SettingKind::Number:
        ReadNumber(*slot.number, *field.text, format, row.label, row.highest, AllowedValuesOf(row), reading);
        break;
    // A flag always takes the checkbox's state, so a flag setting is never left absent.
    case SettingKind::Flag:
        *slot.flag = field.flag->Value();
        break;
    case SettingKind::Voltage:
        ReadVolts(*slot.number, *field.text, format, row.label, reading);
        break;
    case SettingKind::Secret:
        // An empty password field is "not given": the radio keeps its own,
        // as it does for a file saved without the password.
        if (!field.text->Text().isEmpty())
            *slot.secret = Secret(field.text->Text());
        break;
    default:
        // Every other kind is a text bounded by its register's length.
        ReadText(*slot.text, *field.text, row.label, row.registerId, reading);
        break;
    }
}

void ShowSetting(FormModel &form, const RadioConfiguration &c, const SettingRow &row, QChar ds)
{
    const FormSettingField field = FormFieldOf(form, row.id);
    const SettingSlot slot = SlotOf(c, row);
    switch (row.kind) {
    case SettingKind::List:
        ShowList(*field.list, *slot.number, row.lowest);
        break;
    case SettingKind::Number:
        ShowNumber(*field.text, *slot.number);
        break;
    case SettingKind::Flag:
        // An unknown flag leaves the checkbox as it is.
        if (slot.IsKnown())
            field.flag->SetValue(slot.flag->Value());
        break;
    case SettingKind::Voltage:
        ShowVolts(*field.text, *slot.number, ds);
        break;
    case SettingKind::Secret:
        // A configuration without the password empties the field rather than
        // leave an earlier radio's password in it to be sent to this one.
        field.text->SetText(slot.IsKnown() ? slot.WireText() : QString());
        break;
    default:
        ShowText(*field.text, *slot.text);
        break;
    }
}

} // namespace

// Only Number and Voltage rows get a default, from row.emptyValue. Voltages use the format's
// decimal mark, so a value of 115 tenths shows as "11.5" or "11,5".
void FillDocumentedDefaults(FormModel &form, const NumberFormat &format)
{
    for (const SettingRow &row : SettingRows()) {
        if (row.kind == SettingKind::Number)
            FillWhenEmpty(*FormFieldOf(form, row.id).text, QString::number(row.emptyValue));
        else if (row.kind == SettingKind::Voltage)
            FillWhenEmpty(*FormFieldOf(form, row.id).text, DecivoltsText(row.emptyValue, format.DS));
    }
}

FormReading ConfigurationOfForm(const FormModel &form, const NumberFormat &format, const FrequencyRange *radioRange)
{
    FormReading reading;
    RadioConfiguration &c = reading.configuration;

    // The identity is taken from the info grid's second column as shown, without any check.
    c.identity.model = form.DeviceInfo.Cell(InfoGridModel::ModelRow, 1);
    c.identity.serialNumber = form.DeviceInfo.Cell(InfoGridModel::SerialRow, 1);
    c.identity.firmware = form.DeviceInfo.Cell(InfoGridModel::FirmwareRow, 1);
    c.identity.hardware = form.DeviceInfo.Cell(InfoGridModel::HardwareRow, 1);
    c.identity.frequencyRange = form.DeviceInfo.Cell(InfoGridModel::RangeRow, 1);

    // Problems are named in the window's order: the settings from the top,
    // then the bridge's fields from the top.
    for (SettingId id : DownloadOrder())
        ReadSetting(reading, form, SettingRowOf(id), format);
    // The flag follows the radio mode (see FormModel::RadioModeChanged). Outside bridge mode,
    // network.enabled stays false and the bridge's settings stay absent.
    c.network.enabled = form.NetworkBridgeEnabled.Value();
    if (c.network.enabled) {
        for (SettingId id : BridgeOrder())
            ReadSetting(reading, form, SettingRowOf(id), format);
    }

    // The grid's errors come after the settings' errors. The table is kept even when the grid had
    // errors.
    GridChannels grid = ChannelTableOfGrid(form.Grid, format, radioRange);
    reading.errors << grid.errors;
    c.channels = grid.table;
    return reading;
}

void ShowConfiguration(FormModel &form, const RadioConfiguration &c)
{
    const RadioIdentity &id = c.identity;
    ShowInfo(form.DeviceInfo, InfoGridModel::ModelRow, id.model);
    ShowInfo(form.DeviceInfo, InfoGridModel::SerialRow, id.serialNumber);
    ShowInfo(form.DeviceInfo, InfoGridModel::FirmwareRow, id.firmware);
    ShowInfo(form.DeviceInfo, InfoGridModel::HardwareRow, id.hardware);
    ShowInfo(form.DeviceInfo, InfoGridModel::RangeRow, id.frequencyRange);
    if (id.supportedProtocols.IsKnown()) {
        form.DeviceInfo.SetRow(InfoGridModel::ProtocolRow, InfoLabel(InfoGridModel::ProtocolRow),
                          QString::number(id.supportedProtocols.Value()));
    }

    // The decimal mark comes from the current number format, not from a caller.
    const QChar ds = CurrentNumberFormat().DS;
    // The work mode first: it shows or hides the bridge's fields.
    if (!c.settings.workMode.IsAbsent())
        ShowConfigurationSetting(form, c, SettingId::WorkMode);
    // The work mode was shown above, so it is skipped here. Bridge rows are shown only when the
    // configuration has a bridge; otherwise the form's bridge fields keep their texts.
    for (const SettingRow &row : SettingRows()) {
        if (row.id != SettingId::WorkMode && (!row.bridge || c.network.enabled))
            ShowSetting(form, c, row, ds);
    }

    // An absent channel table leaves the grid as it is; NoteReloaded is called only after a real
    // reload.
    if (c.channels.IsKnown()) {
        ChannelTableToGrid(form.Grid, c.channels.Value());
        form.Grid.NoteReloaded();
    }
}

void ShowConfigurationSetting(FormModel &form, const RadioConfiguration &configuration, SettingId id)
{
    ShowSetting(form, configuration, SettingRowOf(id), CurrentNumberFormat().DS);
    // RadioModeChanged derives the bridge flag and caption again from the new selection. No other
    // setting triggers it.
    if (id == SettingId::WorkMode)
        form.RadioModeChanged();
}
