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
    ListField Port;
    ListField Baud;

    // Radio settings.
    ListField RadioMode;
    TextField CurrentChannel;
    ListField Protocol;
    FlagField Fec;
    ListField OutputPower;
    ListField LinkRate;
    ListField UartRate;
    TextField CallSign;
    TextField CallSignInterval;
    TextField LowVoltageWarning;
    TextField TxDisableVoltage;

    // Network bridge: enabled, and shown, only in network-bridge mode; its
    // caption follows the mode.
    FlagField NetworkBridgeEnabled{false};
    TextField NetworkBridgeCaption;
    ListField ServerType;
    TextField ServerAddress;
    TextField ServerPort;
    TextField MountPoint;
    TextField UserName;
    TextField Password;
    TextField AgentName;
    TextField Apn;

    // Enabling that workflows change.
    FlagField UploadEnabled{false};
    FlagField ExportEnabled{false};

    // Log page.
    FlagField ExtendedLogging{false};
    FlagField BackupBeforeUpload{true};
    FlagField VerifyAfterUpload{true};
    // An upload writes only what differs from the radio unless this is on;
    // the window shows what it writes first unless ConfirmChanges is off.
    FlagField WriteEverySetting{false};
    FlagField ConfirmChanges{true};
    // File > Save writes the caster password only when this is on.
    FlagField SaveCasterPassword{false};

    InfoGridModel DeviceInfo;
    ChannelGridModel Grid;

    // Last configuration file name; the folder of every file dialog.
    QString LastConfigurationFile;

    // Fills the port list with "COM 1" … "COM 256".
    void FillDefaultComPorts();
    // The radio mode changed: the network bridge and its caption follow it.
    void RadioModeChanged();
};
