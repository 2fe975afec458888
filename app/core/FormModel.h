#pragma once

#include "app/core/FormFields.h"
#include "app/core/InfoGridModel.h"
#include "channels/ChannelGridModel.h"

#include <QObject>
#include <QString>

// The radio configuration as the window shows it: every control's value, the
// device information grid, the channel grid and the channel records. Member
// names follow the controls they stand for.
class FormModel : public QObject {
    Q_OBJECT
public:
    explicit FormModel(QObject *parent = nullptr);

    // Port strip.
    ListField cbCOM;
    ListField cbBaud;

    // Radio settings.
    ListField cbRadioMode;
    TextField eCurrentChannel;
    ListField cbProtocol;
    FlagField cbFEC;
    ListField cbOutputPower;
    ListField cbLinkRate;
    ListField cbUARTRate;
    TextField eCallSign;
    TextField eCallSignInterval;
    TextField eWarningVoltage;
    TextField eTxDisable;

    // Network bridge: created disabled and hidden; its caption follows the mode.
    FlagField gbNetworkBridgeEnabled{false};
    TextField gbNetworkBridgeCaption;
    ListField cbServerType;
    TextField eServerAddress;
    TextField eServerPort;
    TextField eServerMountPoint;
    TextField eUserName;
    TextField ePassword;
    TextField eAgentName;
    TextField eAPN;

    // Enabling that workflows change.
    FlagField btUploadEnabled{false};
    FlagField mExportConfigurationEnabled{false};

    // Log page.
    FlagField cbExtendedLogging{false};

    InfoGridModel gInfo;
    ChannelGridModel Grid;

    // Last configuration file name; the folder of every file dialog.
    QString SettingsFN;

    // Fills the port list with "COM 1" … "COM 256".
    void FillDefaultComPorts();
    // The radio mode changed: the network bridge caption follows it.
    void cbRadioModeChange();
};
