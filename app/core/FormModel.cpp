#include "app/core/FormModel.h"

#include "radio/ValueTables.h"

FormModel::FormModel(QObject *parent)
    : QObject(parent)
{
    cbBaud.SetItems(CableBaudItems(), 4);
    cbRadioMode.SetItems(WorkModeLabels());
    cbProtocol.SetItems(ProtocolLabels());
    cbOutputPower.SetItems(PowerLevelLabels());
    cbLinkRate.SetItems(LinkRateLabels());
    cbUARTRate.SetItems(UartRateLabels());
    cbServerType.SetItems(ServerTypeLabels(), 0);
    FillDefaultComPorts();
    cbRadioModeChange();
}

void FormModel::FillDefaultComPorts()
{
    QStringList items;
    items.reserve(256);
    for (int n = 1; n <= 256; ++n)
        items << QStringLiteral("COM %1").arg(n);
    cbCOM.SetItems(items, 0);
}

void FormModel::cbRadioModeChange()
{
    gbNetworkBridgeCaption.SetText(cbRadioMode.Index() == kWorkModeNetworkBridge
                                       ? QStringLiteral("Network Bridge")
                                       : QStringLiteral("Network Bridge: disabled by curent Radio Mode"));
}
