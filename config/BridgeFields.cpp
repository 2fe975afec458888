/*
 * Builds the single table of the eight bridge fields and answers lookups and absence tests from
 * it. The table is a function-local static built on the first call, so the references and pointers
 * handed out stay valid for the rest of the program. Absence of the server type and of the
 * password is read from their own members. The other kinds are reached through the row's member
 * pointer, which is why only those rows carry one.
 */
#include "config/BridgeFields.h"

#include "config/ConfigurationCheck.h"

const std::array<BridgeField, kBridgeFieldCount> &BridgeFields()
{
    static const std::array<BridgeField, kBridgeFieldCount> fields = {{
        {"NETTYPE", FieldName::kServerType, RegisterId::ServerType, BridgeValue::ServerType, nullptr},
        {"NETPORT", FieldName::kServerPort, RegisterId::ServerPort, BridgeValue::Port, &NetworkBridge::port},
        {"NETADDRESS", FieldName::kServerAddress, RegisterId::ServerAddress, BridgeValue::Address,
         &NetworkBridge::address},
        {"NETMOUNT", FieldName::kMountPoint, RegisterId::MountPoint, BridgeValue::Text, &NetworkBridge::mountPoint},
        {"NETUSER", FieldName::kUser, RegisterId::NtripUser, BridgeValue::Text, &NetworkBridge::user},
        {"NETPASSWORD", FieldName::kPassword, RegisterId::NtripPassword, BridgeValue::Password, nullptr},
        {"NETAPN", FieldName::kApn, RegisterId::CellularApn, BridgeValue::Text, &NetworkBridge::apn},
        {"NETAGENT", FieldName::kAgent, RegisterId::ClientAgent, BridgeValue::Text, &NetworkBridge::agent},
    }};
    return fields;
}

const BridgeField *BridgeFieldByKey(const QString &fileKey)
{
    for (const BridgeField &field : BridgeFields()) {
        // The match is exact and case-sensitive; an unknown key gives null.
        if (fileKey == QLatin1String(field.fileKey))
            return &field;
    }
    return nullptr;
}

bool BridgeValueAbsent(const NetworkBridge &n, const BridgeField &field)
{
    // The server type and the password return from the switch, so the null member pointer in their
    // rows is never dereferenced.
    switch (field.kind) {
    case BridgeValue::ServerType:
        return n.serverType.IsAbsent();
    case BridgeValue::Password:
        return n.password.IsAbsent();
    case BridgeValue::Port:
    case BridgeValue::Address:
    case BridgeValue::Text:
        break;
    }
    // Port, Address and Text rows all carry a non-null member pointer in the table above.
    return (n.*field.text).IsAbsent();
}

bool HasBridgeValues(const NetworkBridge &n)
{
    // Stops at the first field that is given, whether known or unreadable.
    for (const BridgeField &field : BridgeFields()) {
        if (!BridgeValueAbsent(n, field))
            return true;
    }
    return false;
}
