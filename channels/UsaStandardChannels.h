#pragma once

#include <QString>

class ChannelGridModel;

// The fifteen standard USA data frequencies in MHz, comma-separated, in the
// order they fill the grid.
inline const QString kUsaStandardFrequencies = QStringLiteral(
    "461.025,461.050,461.100,461.150,462.125,462.375,462.400,464.500,464.550,464.600,464.625,464.650,"
    "464.700,464.725,464.750");

// Fills rows 1..15 with the standard list (TX = RX, 12.5 KHz), empties the
// frequencies of every other row and cleans the grid up.
void FillUsaStandardChannels(ChannelGridModel &grid);
