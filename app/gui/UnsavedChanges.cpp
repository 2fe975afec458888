/*
 * Tracks whether the configuration is modified by combining three tests: the undo stack away from
 * its clean index, the current readings of watched values differing from a snapshot, and any
 * registered condition being true. Each watched field's change signal and the stack's cleanChanged
 * signal run Recheck, which emits ModifiedChanged only when the answer flips.
 */
#include "app/gui/UnsavedChanges.h"

#include "app/core/FormFields.h"
#include "app/core/FormModel.h"
#include "app/core/FormSettingFields.h"

#include <QUndoStack>

UnsavedChanges::UnsavedChanges(QUndoStack &history, QObject *parent)
    : QObject(parent)
    , m_history(history)
{
    connect(&m_history, &QUndoStack::cleanChanged, this, &UnsavedChanges::Recheck);
}

void UnsavedChanges::Watch(TextField &field)
{
    Watch([&field] { return field.Text(); });
    connect(&field, &TextField::Changed, this, &UnsavedChanges::Recheck);
}

void UnsavedChanges::Watch(ListField &field)
{
    // The items of a list are fixed; a list that can lose its selection
    // differs by its position only.
    Watch([&field] { return QString::number(field.Index()); });
    connect(&field, &ListField::IndexChanged, this, &UnsavedChanges::Recheck);
}

void UnsavedChanges::Watch(FlagField &field)
{
    Watch([&field] { return field.Value() ? QStringLiteral("1") : QStringLiteral("0"); });
    connect(&field, &FlagField::Changed, this, &UnsavedChanges::Recheck);
}

// The value and its snapshot are appended side by side, so m_values and m_clean stay in the same
// order; a value watched later counts from its reading at that moment.
void UnsavedChanges::Watch(const std::function<QString()> &value)
{
    m_values.push_back(value);
    m_clean << value();
}

void UnsavedChanges::WatchCondition(const std::function<bool()> &modified)
{
    m_conditions.push_back(modified);
    Recheck();
}

QStringList UnsavedChanges::Values() const
{
    QStringList values;
    values.reserve(static_cast<qsizetype>(m_values.size()));
    for (const auto &value : m_values)
        values << value();
    return values;
}

void UnsavedChanges::MarkClean()
{
    // Recheck is also called directly because setClean emits cleanChanged only when the stack's
    // clean state actually changes.
    m_clean = Values();
    m_history.setClean();
    Recheck();
}

void UnsavedChanges::Recheck()
{
    bool modified = !m_history.isClean() || Values() != m_clean;
    for (const auto &condition : m_conditions)
        modified = modified || condition();
    if (modified == m_modified)
        return;
    m_modified = modified;
    Q_EMIT ModifiedChanged(modified);
}

void WatchConfigurationFields(UnsavedChanges &changes, FormModel &form)
{
    for (const SettingRow &row : SettingRows()) {
        const FormSettingField field = FormFieldOf(form, row.id);
        // A setting is taken as a list, else a text, else a flag field.
        if (field.list != nullptr)
            changes.Watch(*field.list);
        else if (field.text != nullptr)
            changes.Watch(*field.text);
        else
            changes.Watch(*field.flag);
    }
    InfoGridModel &info = form.DeviceInfo;
    // Only the serial cell counts, but any data change in the info grid triggers a recheck.
    changes.Watch([&info] { return info.Cell(InfoGridModel::SerialRow, 1); });
    QObject::connect(&info, &QAbstractItemModel::dataChanged, &changes, &UnsavedChanges::Recheck);
}
