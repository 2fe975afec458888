#pragma once

#include "config/FieldKey.h"
#include "config/RadioConfiguration.h"
#include "files/ConfigurationFileKeys.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// One value in which two configurations differ. The values are the texts
// the configuration file writes (frequencies in MHz with six decimals,
// bandwidths "12.5"/"25.0", list settings by their labels); nullopt where a
// configuration does not give the value. A value the radio sent but the
// program cannot show is "(unreadable: {raw})"; a password is never shown,
// only "(hidden)" for the one held and "(hidden, new)" for the one that
// replaces it.
struct ConfigurationDifference {
    ConfigurationDifference() = default;
    ConfigurationDifference(QString fieldName, std::optional<QString> aValue, std::optional<QString> bValue,
                            bool isSecret = false, FieldKey fieldKey = {})
        : field(std::move(fieldName))
        , a(std::move(aValue))
        , b(std::move(bValue))
        , secret(isSecret)
        , key(fieldKey)
    {
    }

    QString field; // "MODE", "CH 004 TX", "SN", ...
    std::optional<QString> a;
    std::optional<QString> b;
    bool secret = false; // a password: its texts say only that it changes
    FieldKey key;        // what `field` names, for code that acts on it

    bool operator==(const ConfigurationDifference &o) const { return field == o.field && a == o.a && b == o.b; }
};

// The fields in which `a` and `b` differ, in this order: the identity
// (MODEL, SN, FIRMWARE, HARDWARE, FREQRANGE, PROTOCOLS) when `withIdentity`,
// the settings by their file keys in the file's order, the network bridge
// by its file keys (NETTYPE, NETPORT, NETADDRESS, NETMOUNT, NETUSER,
// NETPASSWORD, NETAPN, NETAGENT), then CH 000 to CH 199 each with TX, RX and
// BW.
//
// A side without bridge values does not give them. The password counts only
// when both sides give one (a file saved without it leaves the radio's as it
// is), and shows as "(hidden)" -> "(hidden, new)". A channel beyond a table's
// count is empty (0 Hz); an empty channel has no bandwidth, so its BW is not
// given.
QList<ConfigurationDifference> DiffConfigurations(const RadioConfiguration &a, const RadioConfiguration &b,
                                                  bool withIdentity);

// A value of a difference as the comparison shows it to a person: "(none)"
// where a configuration does not give it, "\"\"" for the empty text (so the
// two are told apart), anything else with the characters a terminal or a
// table cell would not show as themselves escaped: values come from files
// and radios.
QString DifferenceValueText(const std::optional<QString> &value);

// The name a comparison gives a channel, "CH 004" for the fifth; its fields
// are "CH 004 TX", "CH 004 RX" and "CH 004 BW".
QString ChannelFieldName(int channel);
// The name a comparison gives the value `key` names: the file key of a
// setting or identity item, "CH 004 TX" for a channel's value, "Channel
// table" for the table as a whole.
QString FieldNameOf(const FieldKey &key);

// "{field}: {a} -> {b}", as `diff` prints a difference: a value not given is
// "(none)", an empty one "\"\"", and nothing in a value can move the
// terminal's cursor or start a line of its own.
QString DifferenceLine(const ConfigurationDifference &difference);

// What a password shows as: "(hidden)".
QString HiddenValueText();
// What a password that replaces another shows: "(hidden, new)".
QString NewHiddenValueText();
// What a value the program cannot show shows as: "(unreadable: {raw})".
QString UnreadableValueText(const QString &raw);

// A setting's value as a comparison gives it: the file's text when known,
// "(unreadable: {raw})" when the radio sent what the program cannot show,
// nullopt when the configuration does not give it.
std::optional<QString> ComparedValue(const FileSetting &setting);
