/*
 * Checks EmptySlotsText, which names the records inside a table's count whose frequencies are
 * zero. Runs of adjacent channels are joined with an en dash, the wording changes between one
 * channel and several, and the result is empty when no record is empty or the count is zero.
 */
#include "channels/EmptySlots.h"

#include <gtest/gtest.h>

#include <QList>

namespace {
// A table of `count` channels, each filled except the empty ones.
ChannelTable Table(int count, const QList<int> &empty)
{
    // Filled records share one nonzero frequency pair, and empty ones get zero frequencies with
    // the same bandwidth code.
    ChannelTable table;
    table.count = count;
    for (int i = 0; i < count; ++i)
        table.records[size_t(i)] = ChannelRecord{461025000, 461025000, 1};
    for (const int i : empty)
        table.records[size_t(i)] = ChannelRecord{0, 0, 1};
    return table;
}
} // namespace

TEST(EmptySlots, TheEmptySlotsInsideTheTableAreNamedAsTheGridNumbersThem)
{
    const struct {
        int count;
        QList<int> empty;
        QString text;
    } table[] = {
        {21, {16, 17, 18, 19}, QStringLiteral("Channels 16\u201319 are empty and are sent as empty slots.")},
        {10, {3}, QStringLiteral("Channel 3 is empty and is sent as an empty slot.")},
        {10, {0, 3, 4, 7}, QStringLiteral("Channels 0, 3\u20134, 7 are empty and are sent as empty slots.")},
        {10, {}, QString()},
        {0, {}, QString()},
    };
    for (const auto &c : table)
        EXPECT_EQ(EmptySlotsText(Table(c.count, c.empty)), c.text) << c.text.toStdString();
}
