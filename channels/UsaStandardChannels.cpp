/*
 * Writes the standard USA list into the grid, the same frequency for TX and RX and the 12.5 KHz
 * text on every row, then runs CleanupGrid so the frequencies get the grouped form.
 */
#include "channels/UsaStandardChannels.h"

#include "channels/ChannelGridModel.h"
#include "channels/ChannelTexts.h"
#include "channels/GridCleanup.h"
#include "util/NumberFormat.h"

#include <QStringList>

void FillUsaStandardChannels(ChannelGridModel &grid)
{
    const QStringList list = kUsaStandardFrequencies.split(QLatin1Char(','));
    ChannelGridModel::Batch batch(grid);
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row) {
        QString mhz;
        // Rows past the list get an empty frequency but still the 12.5 KHz text; CleanupGrid gives
        // such blank rows the empty bandwidth text.
        if (row - 1 < list.size()) {
            // The list is written with a decimal point; the grid reads the
            // user's decimal separator.
            mhz = list.at(row - 1);
            mhz.replace(QLatin1Char('.'), CurrentNumberFormat().DS);
        }
        grid.SetRowTexts(row, {mhz, mhz, kBandwidth125Text});
    }
    // Runs while this function's batch is still held.
    CleanupGrid(grid);
}
