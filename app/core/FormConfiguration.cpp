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

void ReadNumber(Setting<int> &setting, const TextField &field, const NumberFormat &format, const QString &name,
                int highest, const QString &allowed, QStringList &errors)
{
    qint64 value = 0;
    if (ReadWholeNumber(field.Text(), format, value) && value >= 0 && value <= highest)
        setting = static_cast<int>(value);
    else
        errors << CannotSend(name, field.Text(), allowed);
}

void ReadVolts(Setting<int> &setting, const TextField &field, const NumberFormat &format, const QString &name,
               QStringList &errors)
{
    QString text = field.Text();
    text.replace(QLatin1Char('.'), format.DS).replace(QLatin1Char(','), format.DS);
    qint64 tenths = 0;
    if (ReadDecivolts(text, NumberFormat{format.DS, QChar()}, tenths) && tenths <= kHighestDecivolts)
        setting = static_cast<int>(tenths);
    else
        errors << CannotSend(name, field.Text(), AllowedVoltages());
}

void ReadText(Setting<QString> &setting, const TextField &field, const QString &name, RegisterId id,
              QStringList &errors)
{
    const int length = Register(id).maxTextLength;
    if (FitsTextRegister(field.Text(), length))
        setting = field.Text();
    else
        errors << CannotSend(name, field.Text(), AllowedText(length));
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
    FillWhenEmpty(form.eCallSignInterval, QStringLiteral("15"));
    FillWhenEmpty(form.eWarningVoltage, QStringLiteral("11") + format.DS + QLatin1Char('5'));
    FillWhenEmpty(form.eTxDisable, QStringLiteral("10") + format.DS + QLatin1Char('5'));
    FillWhenEmpty(form.eCurrentChannel, QStringLiteral("0"));
}

FormReading ConfigurationOfForm(const FormModel &form, const NumberFormat &format)
{
    FormReading reading;
    RadioConfiguration &c = reading.configuration;
    QStringList &errors = reading.errors;

    c.identity.model = form.gInfo.Cell(InfoGridModel::ModelRow, 1);
    c.identity.serialNumber = form.gInfo.Cell(InfoGridModel::SerialRow, 1);
    c.identity.firmware = form.gInfo.Cell(InfoGridModel::FirmwareRow, 1);
    c.identity.hardware = form.gInfo.Cell(InfoGridModel::HardwareRow, 1);
    c.identity.frequencyRange = form.gInfo.Cell(InfoGridModel::RangeRow, 1);

    RadioSettings &s = c.settings;
    ReadList(s.workMode, form.cbRadioMode);
    ReadNumber(s.currentChannel, form.eCurrentChannel, format, FieldName::kCurrentChannel, kHighestChannelNumber,
               AllowedChannelNumbers(), errors);
    ReadList(s.protocol, form.cbProtocol, kFirstProtocol);
    s.fec = form.cbFEC.Value();
    ReadList(s.powerLevel, form.cbOutputPower);
    ReadList(s.linkRate, form.cbLinkRate);
    ReadList(s.uartRate, form.cbUARTRate);
    ReadText(s.callSign, form.eCallSign, FieldName::kCallSign, RegisterId::CallSign, errors);
    ReadNumber(s.callSignInterval, form.eCallSignInterval, format, FieldName::kCallSignInterval,
               kHighestCallSignInterval, AllowedInterval(), errors);
    ReadVolts(s.warningDecivolts, form.eWarningVoltage, format, FieldName::kWarningVoltage, errors);
    ReadVolts(s.txDisableDecivolts, form.eTxDisable, format, FieldName::kTxDisableVoltage, errors);

    NetworkBridge &n = c.network;
    n.enabled = form.gbNetworkBridgeEnabled.Value();
    if (n.enabled) {
        ReadList(n.serverType, form.cbServerType);
        ReadText(n.address, form.eServerAddress, FieldName::kServerAddress, RegisterId::ServerAddress, errors);
        ReadText(n.port, form.eServerPort, FieldName::kServerPort, RegisterId::ServerPort, errors);
        ReadText(n.mountPoint, form.eServerMountPoint, FieldName::kMountPoint, RegisterId::MountPoint, errors);
        ReadText(n.user, form.eUserName, FieldName::kUser, RegisterId::NtripUser, errors);
        n.password = Secret(form.ePassword.Text());
        ReadText(n.agent, form.eAgentName, FieldName::kAgent, RegisterId::ClientAgent, errors);
        ReadText(n.apn, form.eAPN, FieldName::kApn, RegisterId::CellularApn, errors);
    }

    GridChannels grid = ChannelTableOfGrid(form.Grid, format);
    errors << grid.errors;
    c.channels = grid.table;
    return reading;
}

void ShowConfiguration(FormModel &form, const RadioConfiguration &c)
{
    const RadioIdentity &id = c.identity;
    ShowInfo(form.gInfo, InfoGridModel::ModelRow, id.model);
    ShowInfo(form.gInfo, InfoGridModel::SerialRow, id.serialNumber);
    ShowInfo(form.gInfo, InfoGridModel::FirmwareRow, id.firmware);
    ShowInfo(form.gInfo, InfoGridModel::HardwareRow, id.hardware);
    ShowInfo(form.gInfo, InfoGridModel::RangeRow, id.frequencyRange);
    if (id.supportedProtocols.IsKnown()) {
        form.gInfo.SetRow(InfoGridModel::ProtocolRow, InfoLabel(InfoGridModel::ProtocolRow),
                          QString::number(id.supportedProtocols.Value()));
    }

    const RadioSettings &s = c.settings;
    const QChar ds = CurrentNumberFormat().DS;
    if (!s.workMode.IsAbsent()) {
        ShowList(form.cbRadioMode, s.workMode);
        form.cbRadioModeChange();
    }
    ShowNumber(form.eCurrentChannel, s.currentChannel);
    ShowList(form.cbProtocol, s.protocol, kFirstProtocol);
    if (s.fec.IsKnown())
        form.cbFEC.SetValue(s.fec.Value());
    ShowList(form.cbOutputPower, s.powerLevel);
    ShowList(form.cbLinkRate, s.linkRate);
    ShowList(form.cbUARTRate, s.uartRate);
    ShowText(form.eCallSign, s.callSign);
    ShowNumber(form.eCallSignInterval, s.callSignInterval);
    ShowVolts(form.eWarningVoltage, s.warningDecivolts, ds);
    ShowVolts(form.eTxDisable, s.txDisableDecivolts, ds);

    const NetworkBridge &n = c.network;
    if (n.enabled) {
        ShowList(form.cbServerType, n.serverType);
        ShowText(form.eServerAddress, n.address);
        ShowText(form.eServerPort, n.port);
        ShowText(form.eServerMountPoint, n.mountPoint);
        ShowText(form.eUserName, n.user);
        if (n.password.IsKnown())
            form.ePassword.SetText(n.password.Value().Reveal());
        ShowText(form.eAgentName, n.agent);
        ShowText(form.eAPN, n.apn);
    }

    if (c.channels.IsKnown())
        ChannelTableToGrid(form.Grid, c.channels.Value());
}
