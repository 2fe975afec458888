#pragma once

class FormModel;
class LogModel;
class Prompts;

// Radio > Check Link Against...: whether the radio the window shows and the
// one a configuration file describes can hear each other. The user picks
// the file, then says whether the window's radio transmits (the first
// choice) or receives; the findings, or that there are none, are shown in
// a box and logged. A file that cannot be read is named with the reason, and
// texts of the window that cannot be read as values are named instead of
// checking with them left out. Empty edits get their documented defaults
// first, as for any command that uses them.
void CheckLinkAgainstFile(FormModel &form, LogModel &log, Prompts &prompts);
