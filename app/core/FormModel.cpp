#include "app/core/FormModel.h"

#include "radio/ValueTables.h"

FormModel::FormModel(QObject *parent)
    : QObject(parent)
{
    Baud.SetItems(CableBaudItems(), 4);
    RadioMode.SetItems(WorkModeLabels());
    Protocol.SetItems(ProtocolLabels());
    OutputPower.SetItems(PowerLevelLabels());
    LinkRate.SetItems(LinkRateLabels());
    UartRate.SetItems(UartRateLabels());
    ServerType.SetItems(ServerTypeLabels(), 0);
    FillDefaultComPorts();
    RadioModeChanged();
}

void FormModel::FillDefaultComPorts()
{
    QStringList items;
    items.reserve(256);
    for (int n = 1; n <= 256; ++n)
        items << QStringLiteral("COM %1").arg(n);
    Port.SetItems(items, 0);
}

void FormModel::RadioModeChanged()
{
    // The bridge's fields are the radio's only in network-bridge mode; there
    // they are shown, checked, saved and sent with the rest.
    NetworkBridgeEnabled.SetValue(RadioMode.Index() == kWorkModeNetworkBridge);
    NetworkBridgeCaption.SetText(RadioMode.Index() == kWorkModeNetworkBridge
                                       ? QStringLiteral("Network Bridge")
                                       // "curent" is the radio maker's spelling, kept on purpose.
                                       : QStringLiteral("Network Bridge: disabled by curent Radio Mode"));
}
