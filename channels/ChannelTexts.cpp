#include "channels/ChannelTexts.h"

#include "channels/ChannelGridModel.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

bool IsWideBandwidthText(const QString &text)
{
    return FirstChar(TrimBlanks(text)) == QLatin1Char('2');
}

double FrequencyTextToMHz(const QString &text)
{
    return TolerantFloat(text, 0);
}

QString MHzToFrequencyText(double mhz)
{
    return FloatToGrouped(mhz, 6);
}

bool IsBlankRow(const ChannelGridModel &grid, int row)
{
    return TrimBlanks(grid.Cell(row, ChannelGridModel::kTxColumn)).isEmpty()
           && TrimBlanks(grid.Cell(row, ChannelGridModel::kRxColumn)).isEmpty();
}
