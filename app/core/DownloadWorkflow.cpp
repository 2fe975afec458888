// Download: reads the radio's whole configuration into the form.
#include "app/core/FormModel.h"
#include "app/core/Workflows.h"
#include "channels/ChannelConversion.h"
#include "channels/GridCleanup.h"
#include "radio/TavoRadio.h"
#include "util/Error.h"
#include "util/LogSink.h"
#include "util/Prompts.h"

#include <exception>

namespace {
constexpr int kSettingSteps = 10;
constexpr int kIdentitySteps = 5;
constexpr int kNetworkSteps = 8;

// Selects `value` in `list` when it is a position of the list.
bool SelectInRange(ListField &list, int value)
{
    if (value < 0 || value >= list.Count())
        return false;
    list.SetIndex(value);
    return true;
}
} // namespace

int Workflows::RunDownload()
{
    RunGuard guard(*this);
    int errors = 0;
    StatusLine(QStringLiteral("Download from radio..."));
    const bool network = m_form.gbNetworkBridgeEnabled.Value();
    StartProgress(2 + kSettingSteps + 1 + kIdentitySteps + (network ? kNetworkSteps : 0));

    const auto report = [this, &errors] {
        m_radio.COM_Close();
        Q_EMIT ProgressChanged(0, 0);
        StatusLine(QStringLiteral("Radio configuration downloaded with %1 errors.").arg(errors));
        if (errors > 0) {
            m_prompts.ShowMessage(MessageKind::Information,
                                  QStringLiteral("Warning! There were %1 errors while downloading.").arg(errors));
        }
    };
    // A step's outcome: a failed read or a value out of range counts once.
    const auto count = [this, &errors](bool ok) {
        if (!ok)
            ++errors;
        Step();
    };

    try {
        if (!m_radio.COM_Open(m_form.cbCOM.Text(), m_form.cbBaud.Text())) {
            m_prompts.ShowMessage(MessageKind::Error, QStringLiteral("Unable to open the selected COM port!"));
            ++errors;
            report();
            return errors;
        }
        Step();
        if (!WakeRadio()) {
            ++errors;
            report();
            return errors;
        }
        Step();

        {
            int mode = 0;
            QString modeName;
            const bool ok = m_radio.Tavo_GetRadioWorkMode(mode, modeName);
            if (ok) {
                if (mode < 5)
                    m_form.cbRadioMode.SetIndex(mode);
                m_form.cbRadioModeChange();
            }
            count(ok);
        }
        {
            int channel = 0;
            const bool ok = m_radio.Tavo_GetCurrentChannelNumber(channel) && channel >= 0 && channel < 200;
            if (ok)
                m_form.eCurrentChannel.SetText(QString::number(channel));
            count(ok);
        }
        {
            int protocol = 0;
            count(m_radio.Tavo_GetProtocol(protocol) && protocol >= 1 && protocol <= 10
                  && SelectInRange(m_form.cbProtocol, protocol - 1));
        }
        {
            bool fec = false;
            const bool ok = m_radio.Tavo_GetFEC(fec);
            if (ok)
                m_form.cbFEC.SetValue(fec);
            count(ok);
        }
        {
            int level = 0;
            QString levelName;
            count(m_radio.Tavo_GetTxPowerLevel(level, levelName) && SelectInRange(m_form.cbOutputPower, level));
        }
        {
            int rate = 0;
            count(m_radio.Tavo_GetLinkRate(rate) && SelectInRange(m_form.cbLinkRate, rate));
        }
        {
            int rate = 0;
            count(m_radio.Tavo_GetUARTRate(rate) && SelectInRange(m_form.cbUARTRate, rate));
        }
        {
            QString callSign;
            const bool ok = m_radio.Tavo_GetFCCID(callSign);
            if (ok)
                m_form.eCallSign.SetText(callSign);
            count(ok);
        }
        {
            int interval = 0;
            const bool ok = m_radio.Tavo_GetFCCIDInterval(interval);
            if (ok)
                m_form.eCallSignInterval.SetText(QString::number(interval));
            count(ok);
        }
        {
            QString warn;
            QString txDisable;
            const bool ok = m_radio.Tavo_GetWarnDisableVoltage(warn, txDisable);
            if (ok) {
                m_form.eWarningVoltage.SetText(warn);
                m_form.eTxDisable.SetText(txDisable);
            }
            count(ok);
        }
        {
            int channels = 0;
            const bool ok = m_radio.Tavo_GetChannels(m_form.Freqs, channels) && channels >= 1;
            if (ok)
                ChannelsToGrid(m_form.Grid, m_form.Freqs, channels);
            count(ok);
        }
        {
            QString model;
            const bool ok = m_radio.Tavo_GetModelName(model);
            if (ok)
                m_form.gInfo.SetRow(InfoGridModel::ModelRow, InfoLabel(InfoGridModel::ModelRow), model);
            count(ok);
        }
        {
            QString serial;
            const bool ok = m_radio.Tavo_GetSerialNumber(serial);
            if (ok)
                m_form.gInfo.SetRow(InfoGridModel::SerialRow, InfoLabel(InfoGridModel::SerialRow), serial);
            count(ok);
        }
        {
            QString firmware;
            QString hardware;
            const bool ok = m_radio.Tavo_GetVersions(firmware, hardware);
            if (ok) {
                m_form.gInfo.SetRow(InfoGridModel::FirmwareRow, InfoLabel(InfoGridModel::FirmwareRow), firmware);
                m_form.gInfo.SetRow(InfoGridModel::HardwareRow, InfoLabel(InfoGridModel::HardwareRow), hardware);
            }
            count(ok);
        }
        {
            QString low;
            QString high;
            const bool ok = m_radio.Tavo_GetMinMaxFrequencies(low, high);
            if (ok) {
                m_form.gInfo.SetRow(InfoGridModel::RangeRow, InfoLabel(InfoGridModel::RangeRow),
                                    QStringLiteral("%1 to %2 MHz").arg(low, high));
            }
            count(ok);
        }
        {
            int protocols = 0;
            const bool ok = m_radio.Tavo_GetSupportProtocol(protocols);
            if (ok) {
                m_form.gInfo.SetRow(InfoGridModel::ProtocolRow, InfoLabel(InfoGridModel::ProtocolRow),
                                    QString::number(protocols));
            }
            count(ok);
        }
        if (network) {
            quint8 type = 0;
            const bool typeOk = m_radio.Tavo_GetServerType(type) && SelectInRange(m_form.cbServerType, type);
            count(typeOk);
            const std::pair<bool (TavoRadio::*)(QString &), TextField *> texts[] = {
                {&TavoRadio::Tavo_GetServerAddress, &m_form.eServerAddress},
                {&TavoRadio::Tavo_GetServerPort, &m_form.eServerPort},
                {&TavoRadio::Tavo_GetServerMountPoint, &m_form.eServerMountPoint},
                {&TavoRadio::Tavo_GetServerUser, &m_form.eUserName},
                {&TavoRadio::Tavo_GetServerPassword, &m_form.ePassword},
                {&TavoRadio::Tavo_GetServerAgent, &m_form.eAgentName},
                {&TavoRadio::Tavo_GetServerAPN, &m_form.eAPN},
            };
            for (const auto &[reader, field] : texts) {
                QString value;
                const bool ok = (m_radio.*reader)(value);
                if (ok)
                    field->SetText(value);
                count(ok);
            }
        }

        m_form.btUploadEnabled.SetValue(true);
        m_form.mExportConfigurationEnabled.SetValue(true);
        m_radio.COM_Close();
        CleanupGrid(m_form.Grid);
    } catch (...) {
        // The interrupted step counts; the user sees the report, then the
        // error itself.
        ++errors;
        report();
        throw;
    }
    report();
    return errors;
}
