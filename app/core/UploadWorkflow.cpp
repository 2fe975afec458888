// Upload: writes the form into the radio, behind the FCC liability question.
#include "app/core/FormModel.h"
#include "app/core/Workflows.h"
#include "channels/ChannelConversion.h"
#include "channels/FccCheckCommand.h"
#include "channels/FccRuleCheck.h"
#include "radio/TavoRadio.h"
#include "util/LogSink.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"
#include "util/Prompts.h"

#include <functional>
#include <vector>

namespace {
constexpr int kMaxFailedWrites = 5;
constexpr int kFccMessageLimit = 1200;

QString LiabilityQuestion(const QString &problems)
{
    return QStringLiteral("The following errors were found in your frequency list:\r\n%1\r\nProgramming a radio with "
                          "an unlicensed frequency will result in fines exceeding $10,000 per day of operation!\r\n"
                          "Since you are the party responsible for programming, you accept all liability from FCC "
                          "enforcement actions. Do you agree to accept all financial and punitive responsibility?")
        .arg(problems.left(kFccMessageLimit));
}
// A voltage arrives from the radio as "11.5" and from a user in the user's
// own format; voltages are never grouped, so either mark is the decimal point.
double VoltageFromText(QString text, double fallback)
{
    const QChar ds = CurrentNumberFormat().DS;
    text.replace(QLatin1Char('.'), ds).replace(QLatin1Char(','), ds);
    return TolerantFloat(text, fallback);
}
} // namespace

int Workflows::RunUpload()
{
    RunGuard guard(*this);

    QString currentChannel = m_form.eCurrentChannel.Text();
    if (KeepCurrentChannelInTable(m_form.Grid, currentChannel, m_prompts))
        m_form.eCurrentChannel.SetText(currentChannel);

    int errors = 0;
    const QString problems = FCCRuleCheck(
        m_form.Grid, FccFormValues{m_form.eCallSign.Text(), m_form.eCallSignInterval.Text(), currentChannel});
    if (!problems.isEmpty()) {
        LogLine(problems);
        if (!m_prompts.AskYesNo(MessageKind::Warning, LiabilityQuestion(problems))) {
            LogLine(QStringLiteral("Uploaded aborted after FCC Rule Check!"));
            return -1;
        }
    }

    const auto report = [this, &errors](bool allWritesRan) {
        m_radio.COM_Close();
        Q_EMIT ProgressChanged(0, 0);
        StatusLine(QStringLiteral("Radio updated with %1 errors.").arg(errors));
        if (errors == 0 && allWritesRan) {
            m_prompts.ShowDelayMessage(QStringLiteral("Upload Succesful\r\n\r\nPlease cycle the power on radio"));
        } else {
            m_prompts.ShowMessage(MessageKind::Information,
                                  QStringLiteral("Warning!\r\n\r\nThere were %1 error(s) while uploading.\r\n\r\n"
                                                 "Please check radio configuration.")
                                      .arg(errors));
        }
    };

    // The writes in their order; each returns whether the radio took it.
    int channelCount = 0;
    std::vector<std::function<bool()>> writes = {
        [this] { return m_radio.Tavo_SetWorkMode(m_form.cbRadioMode.Index()); },
        [this] { return m_radio.Tavo_SetProtocol(m_form.cbProtocol.Index() + 1); },
        [this] { return m_radio.Tavo_SetFEC(m_form.cbFEC.Value()); },
        [this] { return m_radio.Tavo_SetTxPowerLevel(m_form.cbOutputPower.Text()); },
        [this] { return m_radio.Tavo_SetLinkRate(m_form.cbLinkRate.Index()); },
        [this] { return m_radio.Tavo_SetUARTRate(m_form.cbUARTRate.Index()); },
        [this] { return m_radio.Tavo_SetFCCID(m_form.eCallSign.Text()); },
        [this] { return m_radio.Tavo_SetFCCIDInterval(TolerantInt(m_form.eCallSignInterval.Text(), 15)); },
        [this] { return m_radio.Tavo_SetWarnVoltage(VoltageFromText(m_form.eWarningVoltage.Text(), 11.5)); },
        [this] { return m_radio.Tavo_SetTxDisableVoltage(VoltageFromText(m_form.eTxDisable.Text(), 10.5)); },
    };
    if (m_form.gbNetworkBridgeEnabled.Value()) {
        writes.insert(writes.end(), {
            [this] { return m_radio.Tavo_SetServerType(m_form.cbServerType.Index()); },
            [this] { return m_radio.Tavo_SetServerAddress(m_form.eServerAddress.Text()); },
            [this] { return m_radio.Tavo_SetServerPort(m_form.eServerPort.Text()); },
            [this] { return m_radio.Tavo_SetServerMountPoint(m_form.eServerMountPoint.Text()); },
            [this] { return m_radio.Tavo_SetServerUser(m_form.eUserName.Text()); },
            [this] { return m_radio.Tavo_SetServerPassword(m_form.ePassword.Text()); },
            [this] { return m_radio.Tavo_SetServerAgent(m_form.eAgentName.Text()); },
            [this] { return m_radio.Tavo_SetServerAPN(m_form.eAPN.Text()); },
        });
    }
    writes.insert(writes.end(), {
        [this, &channelCount] {
            channelCount = GridToChannels(m_form.Grid, m_form.Freqs);
            return channelCount <= 0 || m_radio.Tavo_SetChannels(m_form.Freqs, channelCount);
        },
        [this, &channelCount] {
            int channel = TolerantInt(m_form.eCurrentChannel.Text(), 1);
            if (channel > channelCount - 1)
                channel = channelCount - 1;
            if (channel < 0)
                channel = 0;
            return m_radio.Tavo_SetCurrentChannelNumber(channel);
        },
        [this] { return m_radio.Tavo_SaveSettings(); },
    });

    StartProgress(2 + static_cast<int>(writes.size()));
    try {
        if (!m_radio.COM_Open(m_form.cbCOM.Text(), m_form.cbBaud.Text())) {
            m_prompts.ShowMessage(MessageKind::Error, QStringLiteral("Unable to open the selected COM port!"));
            ++errors;
            report(false);
            return errors;
        }
        Step();
        if (!WakeRadio()) {
            ++errors;
            report(false);
            return errors;
        }
        Step();
        for (const std::function<bool()> &write : writes) {
            if (!write() && ++errors > kMaxFailedWrites)
                break;
            Step();
        }
    } catch (...) {
        // The interrupted step counts, no success is announced, and the user
        // sees the error itself after the report.
        ++errors;
        report(false);
        throw;
    }
    report(true);
    return errors;
}
