#pragma once

#include "config/SettingsCatalogue.h"

// Names one value of a configuration, whatever surface shows it: a setting,
// a channel's TX, RX or bandwidth, the channel table as a whole, or an item
// of the identity. Differences, read-back results and change lists carry
// it, so that what they are about is never read back out of a text.
enum class ChannelColumn { Tx, Rx, Bandwidth };
enum class IdentityItem { Model, SerialNumber, Firmware, Hardware, FrequencyRange, SupportedProtocols };

struct FieldKey {
    enum class Kind { Setting, Channel, ChannelTable, Identity };
    Kind kind = Kind::ChannelTable;
    SettingId setting = SettingId::WorkMode;     // Kind::Setting
    int channel = 0;                             // Kind::Channel: 0 to 199
    ChannelColumn column = ChannelColumn::Tx;    // Kind::Channel
    IdentityItem identity = IdentityItem::Model; // Kind::Identity

    static FieldKey Of(SettingId id)
    {
        FieldKey key;
        key.kind = Kind::Setting;
        key.setting = id;
        return key;
    }
    static FieldKey OfChannel(int channel, ChannelColumn column)
    {
        FieldKey key;
        key.kind = Kind::Channel;
        key.channel = channel;
        key.column = column;
        return key;
    }
    static FieldKey OfTable() { return FieldKey{}; }
    static FieldKey OfIdentity(IdentityItem item)
    {
        FieldKey key;
        key.kind = Kind::Identity;
        key.identity = item;
        return key;
    }

    bool IsSetting() const { return kind == Kind::Setting; }
    bool IsChannel() const { return kind == Kind::Channel; }

    bool operator==(const FieldKey &o) const
    {
        if (kind != o.kind)
            return false;
        switch (kind) {
        case Kind::Setting:
            return setting == o.setting;
        case Kind::Channel:
            return channel == o.channel && column == o.column;
        case Kind::ChannelTable:
            return true;
        case Kind::Identity:
            return identity == o.identity;
        }
        return false;
    }
    bool operator!=(const FieldKey &o) const { return !(*this == o); }
};
