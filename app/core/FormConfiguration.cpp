#include "app/core/FormConfiguration.h"

#include "app/core/FormModel.h"
#include "channels/ChannelConversion.h"
#include "config/ConfigurationCheck.h"
#include "config/RadioLimits.h"
#include "config/ValueText.h"
#include "radio/RegisterMap.h"

namespace {

void FillWhenEmpty(TextField &field, const QString &value)
{
    if (field.Text().trimmed().isEmpty())
        field.SetText(value);
}

void ReadList(Setting<int> &setting, const ListField &list, int offset = 0)
{
    if (list.Index() >= 0)
        setting = list.Index() + offset;
}

void Unread(FormReading &reading, const QString &name, const QString &text, const QString &allowed)
{
    reading.errors << CannotSend(name, text, allowed);
    reading.unreadFields << name;
}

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
    const int length = Register(id).maxTextLength;
    if (FitsTextRegister(field.Text(), length))
        setting = field.Text();
    else
        Unread(reading, name, field.Text(), AllowedText(length));
}

void ShowList(ListField &list, const Setting<int> &setting, int offset = 0)
{
    if (setting.IsKnown())
        list.SetIndex(setting.Value() - offset);
    else if (setting.IsUnreadable())
        list.SetIndex(-1);
}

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

void ShowInfo(InfoGridModel &info, InfoGridModel::Row row, const Setting<QString> &setting)
{
    if (setting.IsKnown())
        info.SetRow(row, InfoLabel(row), setting.Value());
}

} // namespace

void FillDocumentedDefaults(FormModel &form, const NumberFormat &format)
{
    FillWhenEmpty(form.CallSignInterval, QString::number(kEmptyCallSignInterval));
    FillWhenEmpty(form.WarningVoltage, DecivoltsText(kEmptyWarningDecivolts, format.DS));
    FillWhenEmpty(form.TxDisableVoltage, DecivoltsText(kEmptyTxDisableDecivolts, format.DS));
    FillWhenEmpty(form.CurrentChannel, QString::number(kEmptyCurrentChannel));
}

FormReading ConfigurationOfForm(const FormModel &form, const NumberFormat &format, const FrequencyRange *radioRange)
{
    FormReading reading;
    RadioConfiguration &c = reading.configuration;

    c.identity.model = form.DeviceInfo.Cell(InfoGridModel::ModelRow, 1);
    c.identity.serialNumber = form.DeviceInfo.Cell(InfoGridModel::SerialRow, 1);
    c.identity.firmware = form.DeviceInfo.Cell(InfoGridModel::FirmwareRow, 1);
    c.identity.hardware = form.DeviceInfo.Cell(InfoGridModel::HardwareRow, 1);
    c.identity.frequencyRange = form.DeviceInfo.Cell(InfoGridModel::RangeRow, 1);

    RadioSettings &s = c.settings;
    ReadList(s.workMode, form.RadioMode);
    ReadNumber(s.currentChannel, form.CurrentChannel, format, FieldName::kCurrentChannel, kHighestChannelNumber,
               AllowedChannelNumbers(), reading);
    ReadList(s.protocol, form.Protocol, kFirstProtocol);
    s.fec = form.Fec.Value();
    ReadList(s.powerLevel, form.OutputPower);
    ReadList(s.linkRate, form.LinkRate);
    ReadList(s.uartRate, form.UartRate);
    ReadText(s.callSign, form.CallSign, FieldName::kCallSign, RegisterId::CallSign, reading);
    ReadNumber(s.callSignInterval, form.CallSignInterval, format, FieldName::kCallSignInterval,
               kHighestCallSignInterval, AllowedInterval(), reading);
    ReadVolts(s.warningDecivolts, form.WarningVoltage, format, FieldName::kWarningVoltage, reading);
    ReadVolts(s.txDisableDecivolts, form.TxDisableVoltage, format, FieldName::kTxDisableVoltage, reading);

    NetworkBridge &n = c.network;
    n.enabled = form.NetworkBridgeEnabled.Value();
    if (n.enabled) {
        ReadList(n.serverType, form.ServerType);
        ReadText(n.address, form.ServerAddress, FieldName::kServerAddress, RegisterId::ServerAddress, reading);
        ReadText(n.port, form.ServerPort, FieldName::kServerPort, RegisterId::ServerPort, reading);
        ReadText(n.mountPoint, form.MountPoint, FieldName::kMountPoint, RegisterId::MountPoint, reading);
        ReadText(n.user, form.UserName, FieldName::kUser, RegisterId::NtripUser, reading);
        // An empty password field is "not given": the radio keeps its own, as
        // it does for a file saved without the password.
        if (!form.Password.Text().isEmpty())
            n.password = Secret(form.Password.Text());
        ReadText(n.agent, form.AgentName, FieldName::kAgent, RegisterId::ClientAgent, reading);
        ReadText(n.apn, form.Apn, FieldName::kApn, RegisterId::CellularApn, reading);
    }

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

    const RadioSettings &s = c.settings;
    const QChar ds = CurrentNumberFormat().DS;
    if (!s.workMode.IsAbsent()) {
        ShowList(form.RadioMode, s.workMode);
        form.RadioModeChanged();
    }
    ShowNumber(form.CurrentChannel, s.currentChannel);
    ShowList(form.Protocol, s.protocol, kFirstProtocol);
    if (s.fec.IsKnown())
        form.Fec.SetValue(s.fec.Value());
    ShowList(form.OutputPower, s.powerLevel);
    ShowList(form.LinkRate, s.linkRate);
    ShowList(form.UartRate, s.uartRate);
    ShowText(form.CallSign, s.callSign);
    ShowNumber(form.CallSignInterval, s.callSignInterval);
    ShowVolts(form.WarningVoltage, s.warningDecivolts, ds);
    ShowVolts(form.TxDisableVoltage, s.txDisableDecivolts, ds);

    const NetworkBridge &n = c.network;
    if (n.enabled) {
        ShowList(form.ServerType, n.serverType);
        ShowText(form.ServerAddress, n.address);
        ShowText(form.ServerPort, n.port);
        ShowText(form.MountPoint, n.mountPoint);
        ShowText(form.UserName, n.user);
        // A configuration without the password empties the field rather than
        // leave an earlier radio's password in it to be sent to this one.
        form.Password.SetText(n.password.IsKnown() ? n.password.Value().Reveal() : QString());
        ShowText(form.AgentName, n.agent);
        ShowText(form.Apn, n.apn);
    }

    if (c.channels.IsKnown()) {
        ChannelTableToGrid(form.Grid, c.channels.Value());
        form.Grid.NoteReloaded();
    }
}
