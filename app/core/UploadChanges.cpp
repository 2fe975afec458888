#include "app/core/UploadChanges.h"

#include "config/ConfigurationCheck.h"
#include "config/SettingsCatalogue.h"

QStringList UploadChanges::Lines() const
{
    QStringList lines;
    for (const ConfigurationDifference &d : differences)
        lines << DifferenceLine(d);
    return lines;
}

namespace {
int ChannelCountOf(const RadioConfiguration &c)
{
    return c.channels.IsKnown() ? c.channels.Value().count : -1;
}

std::optional<QString> ChannelCountText(int count)
{
    if (count < 0)
        return std::nullopt;
    return QStringLiteral("%1 channels").arg(count);
}
} // namespace

UploadChanges ChangesOfUpload(const RadioConfiguration &held, const RadioConfiguration &sent)
{
    UploadChanges changes;
    changes.writes.everything = false;
    const bool tableSent = sent.channels.IsKnown() && sent.channels.Value().count > 0;
    for (const ConfigurationDifference &d : DiffConfigurations(held, sent, false)) {
        if (d.key.IsSetting()) {
            const SettingRow &row = SettingRowOf(d.key.setting);
            if ((row.bridge && !sent.network.enabled) || !IsWrittenByUpload(row, SlotOf(sent, row)))
                continue;
            changes.differences.append(d);
            changes.writes.settings.push_back(row.id);
        } else if (tableSent && d.key.IsChannel()) {
            changes.differences.append(d);
            changes.writes.table = true;
        }
    }
    // A comparison counts a password only where both sides give one; an
    // upload that gives one writes it unless the radio is known to hold it.
    const SettingRow &password = SettingRowOf(SettingId::Password);
    if (sent.network.enabled && sent.network.password.IsKnown() && !held.network.password.IsKnown()) {
        const SettingSlot slot = SlotOf(held, password);
        changes.differences.append({QString::fromLatin1(password.fileKey),
                                    slot.IsUnreadable() ? UnreadableValueText(slot.Raw()) : HiddenValueText(),
                                    NewHiddenValueText(), true, FieldKey::Of(SettingId::Password)});
        changes.writes.settings.push_back(password.id);
    }
    // Empty channels past the end of a table look alike in a comparison;
    // the count the radio keeps does not.
    if (tableSent && !changes.writes.table && ChannelCountOf(held) != ChannelCountOf(sent)) {
        changes.differences.append({FieldNameOf(FieldKey::OfTable()), ChannelCountText(ChannelCountOf(held)),
                                    ChannelCountText(ChannelCountOf(sent)), false, FieldKey::OfTable()});
        changes.writes.table = true;
    }
    return changes;
}
