/*
 * Records channel-table edits as QUndoStack steps. Each step holds a full snapshot of the grid
 * texts from before and after the edit. Record takes the before snapshot and runs the change.
 * RecordSince then compares against the grid as it is now and pushes a GridStep only when the
 * texts differ. Undo and redo restore whole snapshots, so a step's effect does not depend on what
 * kind of edit made it.
 */
#include "channels/ChannelTableHistory.h"

#include <QUndoCommand>

namespace {

class GridStep : public QUndoCommand {
public:
    GridStep(ChannelGridModel &grid, const QString &name, GridTexts before, GridTexts after)
        : QUndoCommand(name)
        , m_grid(grid)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }

    // The first redo comes from push(), when the grid already shows `after`.
    void redo() override
    {
        if (m_done) {
            // push() calls redo at once while the grid already shows `after`, so only later redos
            // restore it.
            RestoreGridTexts(m_grid, m_after);
        }
        m_done = true;
    }
    void undo() override { RestoreGridTexts(m_grid, m_before); }

private:
    ChannelGridModel &m_grid;
    GridTexts m_before;
    GridTexts m_after;
    bool m_done = false;
};

} // namespace

ChannelTableHistory::ChannelTableHistory(ChannelGridModel &grid, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
{
}

bool ChannelTableHistory::Record(const QString &name, const std::function<void()> &change)
{
    const GridTexts before = TakeGridTexts(m_grid);
    try {
        change();
    } catch (...) {
        // A change that throws still becomes an undoable step for whatever it changed, so the
        // history matches the grid before the error is rethrown.
        RecordSince(name, before);
        throw;
    }
    return RecordSince(name, before);
}

bool ChannelTableHistory::RecordSince(const QString &name, const GridTexts &before)
{
    GridTexts after = TakeGridTexts(m_grid);
    // An edit that changed no text leaves no step, so no undo is a no-op.
    if (after.SameTexts(before))
        return false;
    m_stack.push(new GridStep(m_grid, name, before, std::move(after)));
    return true;
}
