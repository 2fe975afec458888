#pragma once

#include <QString>

class Prompts;

// The end of "Verify Frequencies": logs the report (also when empty) and
// shows it in a box with an OK button; the box carries at most the first
// 1200 characters and then says that the log holds the rest.
void ShowFccReport(const QString &report, Prompts &prompts);
