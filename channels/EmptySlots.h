#pragma once

#include "config/RadioConfiguration.h"

#include <QString>

// The empty slots inside a channel table (records without frequencies below
// the last channel) travel to the radio as all-zero records. Before an upload
// the user is told which: "Channels 16–19 are empty and are sent as empty
// slots." Channels are numbered as the grid labels them, from 0. Empty when
// the table has none.
QString EmptySlotsText(const ChannelTable &table);
