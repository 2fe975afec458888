#pragma once

#include <QString>

// The radio the benchmark talks to: the simulator's own identity and
// settings with a full table of 200 channels, as register values in the
// simulator's state-file form.
QString FullRadioStateText();
