#pragma once

#include <QString>

class Prompts;

// Pulls a current channel beyond the last channel that the table sends back
// to that channel, or to 0 when the table sends none: logs "!Forced
// CurrentChannel to {new}" and tells the user, quoting `shownText`, the
// value as the window showed it. Returns the channel to use, the one the
// radio will get.
int KeepCurrentChannelInTable(int current, const QString &shownText, int channelCount, Prompts &prompts);
