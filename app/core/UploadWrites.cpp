#include "app/core/UploadWrites.h"

#include "config/ConfigurationCheck.h"
#include "config/SettingsCatalogue.h"
#include "radio/TavoRadio.h"

// Every value here has passed the upload checks: each register gets the
// value as the user saw it, nothing is defaulted or cut on the way. The
// save command is not among them: it comes after the read-back.
std::vector<UploadWrite> UploadWrites(TavoRadio &radio, const RadioConfiguration &c, const WriteSelection &selection)
{
    std::vector<UploadWrite> steps;
    const auto write = [&](SettingId id) {
        const SettingRow &row = SettingRowOf(id);
        const SettingSlot slot = SlotOf(c, row);
        if (!IsWrittenByUpload(row, slot) || !selection.Writes(id))
            return;
        steps.push_back({row.label, [&radio, &row, slot] {
                             return slot.HoldsText() ? radio.WriteValue(row.registerId, slot.WireText())
                                                     : radio.WriteValue(row.registerId, slot.WireNumber());
                         }});
    };
    for (SettingId id : WriteOrder())
        write(id);
    if (c.network.enabled) {
        for (SettingId id : BridgeOrder())
            write(id);
    }
    // The current channel goes after the table: it must be one of the
    // table's channels, and a radio may reset it with a new table.
    const ChannelTable &table = c.channels.Value();
    if (table.count > 0 && selection.WritesTable())
        steps.push_back({FieldName::kChannelTable, [&] { return radio.WriteChannelTable(table.records, table.count); }});
    write(SettingId::CurrentChannel);
    return steps;
}
