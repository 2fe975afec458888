/*
 * Maps each setting id of the catalogue to the form's own widget, wrapped in a FormSettingField
 * with one pointer set, and takes or puts back that widget's state through it. FormFieldOf picks
 * the widget, ValueOfField copies the list index, edit text or tick into a FormSettingValue, and
 * RestoreField writes the same member back. The pointers point into the FormModel passed in, so a
 * field is only usable while that form lives.
 */
#include "app/core/FormSettingFields.h"

#include "app/core/FormModel.h"

namespace {
// List and Text set only the matching pointer; the other two stay null.
FormSettingField List(ListField &field)
{
    FormSettingField f;
    f.list = &field;
    return f;
}

FormSettingField Text(TextField &field)
{
    FormSettingField f;
    f.text = &field;
    return f;
}
} // namespace

FormSettingField FormFieldOf(FormModel &form, SettingId id)
{
    switch (id) {
    case SettingId::WorkMode:
        return List(form.RadioMode);
    case SettingId::CurrentChannel:
        return Text(form.CurrentChannel);
    case SettingId::Protocol:
        return List(form.Protocol);
    // Fec is the only setting here shown as a check box, so its flag pointer is set inline.
    case SettingId::Fec: {
        FormSettingField f;
        f.flag = &form.Fec;
        return f;
    }
    case SettingId::OutputPower:
        return List(form.OutputPower);
    case SettingId::LinkRate:
        return List(form.LinkRate);
    case SettingId::UartRate:
        return List(form.UartRate);
    case SettingId::CallSign:
        return Text(form.CallSign);
    case SettingId::CallSignInterval:
        return Text(form.CallSignInterval);
    case SettingId::LowVoltageWarning:
        return Text(form.LowVoltageWarning);
    case SettingId::TxDisableVoltage:
        return Text(form.TxDisableVoltage);
    case SettingId::ServerType:
        return List(form.ServerType);
    case SettingId::ServerPort:
        return Text(form.ServerPort);
    case SettingId::ServerAddress:
        return Text(form.ServerAddress);
    case SettingId::MountPoint:
        return Text(form.MountPoint);
    case SettingId::User:
        return Text(form.UserName);
    case SettingId::Password:
        return Text(form.Password);
    case SettingId::Apn:
        return Text(form.Apn);
    case SettingId::Agent:
        return Text(form.AgentName);
    }
    // An id outside the listed cases gives a field with all three pointers null; ValueOfField then
    // returns the defaults (index -1, empty text, false) and RestoreField does nothing.
    return {};
}

FormSettingValue ValueOfField(const FormSettingField &field)
{
    FormSettingValue value;
    // The pointers are tested in the order list, text, flag and only the first non-null one is
    // read, so the value's other members keep their defaults and two readings of the same field
    // compare equal when the widget is unchanged.
    if (field.list != nullptr)
        value.index = field.list->Index();
    else if (field.text != nullptr)
        value.text = field.text->Text();
    else if (field.flag != nullptr)
        value.flag = field.flag->Value();
    return value;
}

void RestoreField(const FormSettingField &field, const FormSettingValue &value)
{
    // Writes back only the member that ValueOfField fills for this kind of field, so a value read
    // from the same field puts it back as it was.
    if (field.list != nullptr)
        field.list->SetIndex(value.index);
    else if (field.text != nullptr)
        field.text->SetText(value.text);
    else if (field.flag != nullptr)
        field.flag->SetValue(value.flag);
}
