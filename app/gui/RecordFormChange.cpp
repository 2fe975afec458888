#include "app/gui/RecordFormChange.h"

#include "app/core/FormModel.h"
#include "app/core/FormSettingFields.h"
#include "channels/GridTexts.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>
#include <vector>

namespace {

using FieldValues = std::vector<std::pair<SettingId, FormSettingValue>>;

FieldValues TakeFieldValues(FormModel &form)
{
    FieldValues values;
    values.reserve(SettingRows().size());
    for (const SettingRow &row : SettingRows())
        values.emplace_back(row.id, ValueOfField(FormFieldOf(form, row.id)));
    return values;
}

class FormStep : public QUndoCommand {
public:
    FormStep(FormModel &form, const QString &name, FieldValues before, FieldValues after, GridTexts gridBefore,
             GridTexts gridAfter)
        : QUndoCommand(name)
        , m_form(form)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_gridBefore(std::move(gridBefore))
        , m_gridAfter(std::move(gridAfter))
    {
    }

    // The first redo comes from push(), when the form already shows `after`.
    void redo() override
    {
        if (m_done)
            Restore(m_after, m_gridAfter);
        m_done = true;
    }
    void undo() override { Restore(m_before, m_gridBefore); }

private:
    void Restore(const FieldValues &values, const GridTexts &grid)
    {
        // Only the fields this step changed: what the user typed into
        // another since stays.
        bool modeChanged = false;
        for (const auto &[id, value] : values) {
            RestoreField(FormFieldOf(m_form, id), value);
            modeChanged = modeChanged || id == SettingId::WorkMode;
        }
        if (modeChanged)
            m_form.RadioModeChanged();
        if (!m_gridBefore.SameTexts(m_gridAfter))
            RestoreGridTexts(m_form.Grid, grid);
    }

    FormModel &m_form;
    FieldValues m_before;
    FieldValues m_after;
    GridTexts m_gridBefore;
    GridTexts m_gridAfter;
    bool m_done = false;
};

} // namespace

namespace {
// One step from `fieldsBefore` and `gridBefore` to the form as it is now,
// holding the fields that changed.
bool RecordSince(QUndoStack &history, FormModel &form, const QString &name, const FieldValues &fieldsBefore,
                 GridTexts gridBefore)
{
    const FieldValues fieldsAfter = TakeFieldValues(form);
    GridTexts gridAfter = TakeGridTexts(form.Grid);
    FieldValues changedBefore;
    FieldValues changedAfter;
    for (size_t i = 0; i < fieldsBefore.size(); ++i) {
        if (fieldsBefore[i].second != fieldsAfter[i].second) {
            changedBefore.push_back(fieldsBefore[i]);
            changedAfter.push_back(fieldsAfter[i]);
        }
    }
    if (changedBefore.empty() && gridBefore.SameTexts(gridAfter))
        return false;
    history.push(new FormStep(form, name, std::move(changedBefore), std::move(changedAfter), std::move(gridBefore),
                              std::move(gridAfter)));
    return true;
}
} // namespace

bool RecordFormChange(QUndoStack &history, FormModel &form, const QString &name, const std::function<void()> &change)
{
    const FieldValues fieldsBefore = TakeFieldValues(form);
    GridTexts gridBefore = TakeGridTexts(form.Grid);
    // A change that raises is recorded as far as it got, as the grid's
    // own steps are.
    try {
        change();
    } catch (...) {
        RecordSince(history, form, name, fieldsBefore, std::move(gridBefore));
        throw;
    }
    return RecordSince(history, form, name, fieldsBefore, std::move(gridBefore));
}
