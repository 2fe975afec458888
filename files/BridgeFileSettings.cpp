/*
 * Maps the network bridge to and from configuration-file entries, walking the BridgeFields table
 * so both directions share one key order. Writing turns each field into a FileSetting. Reading
 * finds the field by its key and stores the value through the field's member pointer.
 */
#include "files/BridgeFileSettings.h"

#include "config/BridgeFields.h"
#include "files/ComboMatch.h"
#include "radio/ValueTables.h"

namespace {
FileSetting Entry(const BridgeField &field, const NetworkBridge &n)
{
    FileSetting entry;
    entry.key = QLatin1String(field.fileKey);
    // A field that is neither known nor unreadable keeps the state FileSetting default-constructs
    // and an empty text.
    switch (field.kind) {
    case BridgeValue::ServerType:
        if (n.serverType.IsKnown()) {
            entry.state = FileSetting::State::Known;
            // The value indexes the label list directly; a value with no label falls back to its
            // number.
            entry.text = ServerTypeLabels().value(n.serverType.Value(), QString::number(n.serverType.Value()));
        } else if (n.serverType.IsUnreadable()) {
            entry.state = FileSetting::State::Unreadable;
            entry.raw = n.serverType.Raw();
        }
        return entry;
    case BridgeValue::Password:
        // Only the state is recorded, never the text, and an unreadable password stays at the
        // default state.
        if (n.password.IsKnown())
            entry.state = FileSetting::State::Known;
        return entry;
    case BridgeValue::Port:
    case BridgeValue::Address:
    case BridgeValue::Text:
        break;
    }
    const Setting<QString> &text = n.*field.text;
    if (text.IsKnown()) {
        entry.state = FileSetting::State::Known;
        entry.text = text.Value();
    } else if (text.IsUnreadable()) {
        entry.state = FileSetting::State::Unreadable;
        entry.raw = text.Raw();
    }
    return entry;
}
} // namespace

QList<FileSetting> BridgeFileSettings(const NetworkBridge &bridge)
{
    QList<FileSetting> entries;
    for (const BridgeField &field : BridgeFields())
        entries << Entry(field, bridge);
    return entries;
}

bool ApplyBridgeSetting(NetworkBridge &bridge, const QString &key, const QString &value)
{
    const BridgeField *field = BridgeFieldByKey(key);
    if (field == nullptr)
        return false;
    // This is set before the value is looked at, so even a server type that matches no label marks
    // the bridge as given.
    bridge.enabled = true;
    switch (field->kind) {
    case BridgeValue::ServerType: {
        const int index = SelectComboItem(ServerTypeLabels(), -1, value);
        if (index >= 0)
            bridge.serverType = index;
        return true;
    }
    case BridgeValue::Password:
        bridge.password = Secret(value);
        return true;
    case BridgeValue::Port:
    case BridgeValue::Address:
    case BridgeValue::Text:
        break;
    }
    bridge.*field->text = value;
    return true;
}

QStringList BridgeFileKeys()
{
    QStringList keys;
    for (const BridgeField &field : BridgeFields())
        keys << QLatin1String(field.fileKey);
    return keys;
}
