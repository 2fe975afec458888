/*
 * Bounds a current-channel number by the length of the channel table. It logs the change and tells
 * the user whenever it has to move the number.
 */
#include "channels/CurrentChannelInTable.h"

#include "util/LogSink.h"
#include "util/Prompts.h"

#include <algorithm>

int KeepCurrentChannelInTable(int current, const QString &shownText, int channelCount, Prompts &prompts)
{
    const int last = channelCount - 1;
    // With channelCount 10, the bound is 9, and a current channel of 12 becomes 9. With
    // channelCount 0, the bound is 0. A negative current passes unchanged.
    if (current <= std::max(last, 0))
        return current;
    // An empty table still has a channel 0 to point at; -1 would reach the
    // radio as 255.
    const int bounded = std::max(last, 0);
    const QString text = QString::number(bounded);
    LogToMainForm(QStringLiteral("!Forced CurrentChannel to ") + text);
    prompts.ShowMessage(MessageKind::Information,
                        QStringLiteral("The current channel selection:\r\n %1\r\nwas higher than the last "
                                       "channel.\r\nChanged to %2")
                            .arg(shownText, text));
    return bounded;
}
