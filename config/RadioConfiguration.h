#pragma once

#include "config/Secret.h"
#include "config/Setting.h"
#include "radio/ChannelRecord.h"

#include <QString>

// The one model of a radio's configuration. Every edge converts to and from
// it once: the radio's registers, the window's fields and grid, the
// configuration file, the listing and the FCC check. List values are held
// as the radio's wire values.

struct RadioIdentity {
    Setting<QString> model;
    Setting<QString> serialNumber;
    Setting<QString> firmware;
    Setting<QString> hardware;
    Setting<QString> frequencyRange; // "{min} to {max} MHz", as the radio reports them
    Setting<int> supportedProtocols;

    bool operator==(const RadioIdentity &o) const
    {
        return model == o.model && serialNumber == o.serialNumber && firmware == o.firmware
               && hardware == o.hardware && frequencyRange == o.frequencyRange && supportedProtocols == o.supportedProtocols;
    }
};

struct RadioSettings {
    Setting<int> workMode;          // 0..4
    Setting<int> currentChannel;    // 0..199
    Setting<int> protocol;          // 1..10
    Setting<bool> fec;
    Setting<int> outputPower;       // 0..2
    Setting<int> linkRate;          // table index 0..4
    Setting<int> uartRate;          // table index 0..4
    Setting<QString> callSign;
    Setting<int> callSignInterval;  // minutes, 0..255
    Setting<int> lowVoltageWarning; // tenths of a volt, 0..999
    Setting<int> txDisableVoltage;  // tenths of a volt, 0..999

    bool operator==(const RadioSettings &o) const
    {
        return workMode == o.workMode && currentChannel == o.currentChannel && protocol == o.protocol
               && fec == o.fec && outputPower == o.outputPower && linkRate == o.linkRate && uartRate == o.uartRate
               && callSign == o.callSign && callSignInterval == o.callSignInterval
               && lowVoltageWarning == o.lowVoltageWarning && txDisableVoltage == o.txDisableVoltage;
    }
};

// The network bridge: read and written only while the window enables it.
struct NetworkBridge {
    bool enabled = false;
    Setting<int> serverType; // 0 TCP, 1 NTRIP
    Setting<QString> serverAddress;
    Setting<QString> serverPort;
    Setting<QString> mountPoint;
    Setting<QString> user;
    Setting<Secret> password;
    Setting<QString> agent;
    Setting<QString> apn;

    bool operator==(const NetworkBridge &o) const
    {
        return enabled == o.enabled && serverType == o.serverType && serverAddress == o.serverAddress
               && serverPort == o.serverPort
               && mountPoint == o.mountPoint && user == o.user && password == o.password && agent == o.agent
               && apn == o.apn;
    }
};

// The channels the radio gets: records 0..count-1 travel, the rest do not.
// A record inside the count without frequencies is an empty channel.
struct ChannelTable {
    ChannelRecords records{};
    int count = 0;

    bool operator==(const ChannelTable &o) const
    {
        if (count != o.count)
            return false;
        for (int i = 0; i < count; ++i) {
            if (records[i] != o.records[i])
                return false;
        }
        return true;
    }
    bool operator!=(const ChannelTable &o) const { return !(*this == o); }
};

struct RadioConfiguration {
    RadioIdentity identity;
    RadioSettings settings;
    NetworkBridge network;
    Setting<ChannelTable> channels;

    bool operator==(const RadioConfiguration &o) const
    {
        return identity == o.identity && settings == o.settings && network == o.network && channels == o.channels;
    }
};
