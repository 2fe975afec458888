#pragma once

#include "util/Prompts.h"

#include <optional>

class QWidget;

// A modal dialog that lists rows under headings, wide enough to read every
// column, the first row chosen; a double click or the accept button takes
// the row. No value when the user cancels.
std::optional<int> ChooseRow(const RowChoiceRequest &request, QWidget *parent);
