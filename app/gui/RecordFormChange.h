#pragma once

#include <QString>

#include <functional>

class FormModel;
class QUndoStack;

// Runs `change` on the form as one named step of the window's history, the
// undo stack the channel table's edits go on: undoing it puts back the
// settings' fields it changed and the channel grid's texts, redoing it
// their values after the change. True when anything changed; no step
// otherwise.
bool RecordFormChange(QUndoStack &history, FormModel &form, const QString &name, const std::function<void()> &change);
