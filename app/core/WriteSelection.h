#pragma once

#include "config/SettingsCatalogue.h"

#include <algorithm>
#include <vector>

// Which parts of a configuration an upload writes: all of it, or only the
// settings and the channel table that differ from what the radio holds. A
// table written is always followed by the current channel, as a radio may
// reset its channel with a new table.
struct WriteSelection {
    bool everything = true;
    std::vector<SettingId> settings; // when not everything
    bool table = false;              // when not everything

    bool WritesTable() const { return everything || table; }
    bool Writes(SettingId id) const
    {
        if (everything || (id == SettingId::CurrentChannel && table))
            return true;
        return std::find(settings.cbegin(), settings.cend(), id) != settings.cend();
    }
    bool WritesNothing() const { return !everything && !table && settings.empty(); }
};
