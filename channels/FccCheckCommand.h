#pragma once

#include "channels/FccRuleCheck.h"

class ChannelGridModel;
class Prompts;

// The highest channel number whose TX text is not blank; -1 for none.
int LastChannel(const ChannelGridModel &grid);

// Pulls a current channel beyond the last channel back to the last channel:
// logs "!Forced CurrentChannel to {new}" and tells the user. Returns true
// when it changed `currentChannel`. The upload runs it before its check too.
bool KeepCurrentChannelInTable(const ChannelGridModel &grid, QString &currentChannel, Prompts &prompts);

// "Verify Frequencies": keeps the current channel in the table, runs the
// check, logs the report (also when empty) and shows it; the message carries
// at most the first 1200 characters of the report.
void btFCCCheckClick(const ChannelGridModel &grid, FccFormValues &form, Prompts &prompts);
