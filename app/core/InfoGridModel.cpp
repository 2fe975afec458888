/*
 * Backs the read-only device information grid with a fixed 7 by 2 array of strings, offered to Qt
 * views as a flat table. Setters write into the array and emit dataChanged for the one cell, so
 * views repaint only what changed; InfoLabel gives each row's fixed label.
 */
#include "app/core/InfoGridModel.h"

QString InfoLabel(InfoGridModel::Row row)
{
    switch (row) {
    case InfoGridModel::ModelRow:
        return QStringLiteral("Radio Model");
    case InfoGridModel::SerialRow:
        return QStringLiteral("Serial Number");
    case InfoGridModel::FirmwareRow:
        return QStringLiteral("Firmware Version");
    case InfoGridModel::HardwareRow:
        return QStringLiteral("Hardware Version");
    case InfoGridModel::RangeRow:
        return QStringLiteral("Frequency Range");
    case InfoGridModel::ProtocolRow:
        return QStringLiteral("Support Protocol");
    }
    // Reached only for a value outside the enum, such as row 5, which has no label.
    return QString();
}

QString InfoGridModel::Cell(int row, int column) const
{
    // Coordinates outside the grid read as an empty string instead of indexing past the array.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return QString();
    return m_cells[row][column];
}

void InfoGridModel::SetCell(int row, int column, const QString &text)
{
    // An unchanged text returns early, so writing the same value twice emits no dataChanged.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns || m_cells[row][column] == text)
        return;
    m_cells[row][column] = text;
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

void InfoGridModel::SetRow(int row, const QString &label, const QString &value)
{
    SetCell(row, 0, label);
    SetCell(row, 1, value);
}

void InfoGridModel::WriteStartLabels()
{
    // ProtocolRow is left out, so its label cell stays empty until SetRow or SetCell fills it.
    for (Row row : {ModelRow, SerialRow, FirmwareRow, HardwareRow, RangeRow})
        SetCell(row, 0, InfoLabel(row));
}

int InfoGridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for children, and a flat table has none.
    return parent.isValid() ? 0 : kRows;
}

int InfoGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant InfoGridModel::data(const QModelIndex &index, int role) const
{
    // The edit role gives the same text as the display role; an invalid index or any other role
    // gives an empty QVariant.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return Cell(index.row(), index.column());
}
