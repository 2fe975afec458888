#pragma once

#include "config/RadioConfiguration.h"

#include <QString>

// A configuration with every radio setting known, the plain values of a
// base radio; tests change what they are about. A new setting gets its
// value here once.
inline RadioConfiguration EverySettingKnown()
{
    RadioConfiguration c;
    RadioSettings &s = c.settings;
    s.workMode = 0;
    s.currentChannel = 0;
    s.protocol = 1;
    s.fec = false;
    s.outputPower = 2;
    s.linkRate = 2;
    s.uartRate = 4;
    s.callSign = QStringLiteral("KD2XYZ");
    s.callSignInterval = 15;
    s.lowVoltageWarning = 115;
    s.txDisableVoltage = 105;
    return c;
}

// Every network-bridge value of `c` known: an NTRIP caster by its address.
inline void WithEveryBridgeValue(RadioConfiguration &c)
{
    NetworkBridge &n = c.network;
    n.enabled = true;
    n.serverType = 1;
    n.serverAddress = QStringLiteral("192.0.2.10");
    n.serverPort = QStringLiteral("2101");
    n.mountPoint = QStringLiteral("RTCM3_NEAR");
    n.user = QStringLiteral("surveyor");
    n.password = Secret(QStringLiteral("pa=ss word"));
    n.agent = QStringLiteral("NTRIP TavoClient");
    n.apn = QStringLiteral("internet");
}

// Every setting and every bridge value known, the radio in bridge mode.
inline RadioConfiguration EverySettingKnownWithBridge()
{
    RadioConfiguration c = EverySettingKnown();
    c.settings.workMode = 4;
    WithEveryBridgeValue(c);
    return c;
}
