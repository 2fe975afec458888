#pragma once

#include "channels/GridTexts.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>

class ChannelGridModel;

// The undo history of the channel table. Every change of the texts is one
// named step; a step holds the grid before and after, so undoing it puts
// back the texts and the cursor exactly, whatever the change was.
class ChannelTableHistory : public QObject {
    Q_OBJECT
public:
    explicit ChannelTableHistory(ChannelGridModel &grid, QObject *parent = nullptr);

    QUndoStack &Stack() { return m_stack; }

    // Runs `change`; when it changed any text, that is one step named `name`.
    // A change that raises is recorded as far as it got, then the error goes
    // on to the caller. True when texts changed.
    bool Record(const QString &name, const std::function<void()> &change);

    // A change that already happened (typing in a cell): one step from
    // `before` to the grid as it is now, when the texts differ.
    bool RecordSince(const QString &name, const GridTexts &before);

    // The table was replaced as a whole (download, Open): nothing before
    // can be undone.
    void Clear() { m_stack.clear(); }

private:
    ChannelGridModel &m_grid;
    QUndoStack m_stack;
};
