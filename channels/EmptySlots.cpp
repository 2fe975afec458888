/*
 * Builds the notice shown before an upload, listing the table's empty slots as runs of consecutive
 * channel numbers joined by ", ".
 */
#include "channels/EmptySlots.h"

#include <QStringList>

#include <algorithm>

QString EmptySlotsText(const ChannelTable &table)
{
    // The count is clamped to 0..200, so a bad count never reads outside the records.
    const int count = std::clamp(table.count, 0, kChannelCount);
    QStringList runs;
    int emptyCount = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsEmptySlot(table.records[size_t(i)]))
            continue;
        int last = i;
        // Extends the run while the next slot is empty. For example, empty slots 16, 17, 18, 19
        // and 22 give "16–19, 22" and an emptyCount of 5.
        while (last + 1 < count && IsEmptySlot(table.records[static_cast<size_t>(last) + 1]))
            ++last;
        runs << (last == i ? QString::number(i) : QStringLiteral("%1\u2013%2").arg(i).arg(last));
        emptyCount += last - i + 1;
        // Jumps to the end of the run; the loop's ++i then moves past it.
        i = last;
    }
    if (emptyCount == 0)
        return QString();
    if (emptyCount == 1)
        return QStringLiteral("Channel %1 is empty and is sent as an empty slot.").arg(runs.first());
    return QStringLiteral("Channels %1 are empty and are sent as empty slots.").arg(runs.join(QStringLiteral(", ")));
}
