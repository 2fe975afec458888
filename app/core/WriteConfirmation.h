#pragma once

#include "app/core/Workflows.h"

#include <QString>
#include <QStringList>

// What the user is shown before an upload's first write: a text, the
// changes one per line ("{field}: {radio's value} -> {new value}", the
// password hidden) and the question. The window asks it; the command line
// prints the text and the lines.
struct WriteConfirmationTexts {
    QString text;
    QStringList lines;
    QString question; // "Write these {n} changes to {model} {serial}?" ...
};
WriteConfirmationTexts WriteConfirmationTextsOf(const Workflows::PlannedWrites &planned);
