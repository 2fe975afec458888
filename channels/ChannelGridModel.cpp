/*
 * Holds a 201 x 4 grid of texts and presents it as a 200 x 3 Qt table model, with row 0 and column
 * 0 served as header data. Every write goes through SetCell, which skips unchanged texts and
 * passes the cell to NoteChanged. NoteChanged emits headerDataChanged or a single-cell
 * dataChanged, or, while a Batch is open, widens a dirty rectangle. EndBatch emits that rectangle
 * once the outermost Batch ends. The cell cursor is separate state, clamped to editable cells.
 */
#include "channels/ChannelGridModel.h"

#include "util/TextHelpers.h"

#include <algorithm>

ChannelGridModel::ChannelGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    m_cells[0] = {QStringLiteral("Channel"), QStringLiteral("TX Frequency"), QStringLiteral("RX Frequency"),
                  QStringLiteral("Bandwidth")};
    for (int row = kFirstChannelRow; row <= kLastChannelRow; ++row)
        m_cells[row][kLabelColumn] = QStringLiteral(" CH ") + IntToZeroPadded(row - 1, 3);
}

bool ChannelGridModel::IsInside(int row, int column)
{
    return row >= 0 && row < kRowCount && column >= 0 && column < kColumnCount;
}

QString ChannelGridModel::Cell(int row, int column) const
{
    return IsInside(row, column) ? m_cells[row][column] : QString();
}

void ChannelGridModel::SetCell(int row, int column, const QString &text)
{
    // An unchanged text emits nothing, so a redundant write inside a batch does not widen the
    // dirty rectangle.
    if (!IsInside(row, column) || m_cells[row][column] == text)
        return;
    m_cells[row][column] = text;
    NoteChanged(row, column);
}

ChannelRowTexts ChannelGridModel::RowTexts(int row) const
{
    return {Cell(row, kTxColumn), Cell(row, kRxColumn), Cell(row, kBandwidthColumn)};
}

void ChannelGridModel::SetRowTexts(int row, const ChannelRowTexts &texts)
{
    Batch batch(*this);
    SetCell(row, kTxColumn, texts.tx);
    SetCell(row, kRxColumn, texts.rx);
    SetCell(row, kBandwidthColumn, texts.bandwidth);
}

void ChannelGridModel::EmptyRow(int row)
{
    SetRowTexts(row, ChannelRowTexts());
}

void ChannelGridModel::SetCurrentRow(int row)
{
    SetCurrentCell(row, m_currentColumn);
}

void ChannelGridModel::SetCurrentCell(int row, int column)
{
    // Out-of-range values are pulled in rather than rejected: SetCurrentCell(0, 5) lands on row 1,
    // column 3.
    row = std::clamp(row, int(kFirstChannelRow), int(kLastChannelRow));
    column = std::clamp(column, int(kTxColumn), int(kBandwidthColumn));
    if (row == m_currentRow && column == m_currentColumn)
        return;
    m_currentRow = row;
    m_currentColumn = column;
    Q_EMIT CurrentCellChanged(row, column);
}

QModelIndex ChannelGridModel::IndexOfCell(int row, int column) const
{
    // Row 0 and column 0 have no model index and give an invalid QModelIndex. Grid (1,1) maps to
    // model (0,0).
    if (row < kFirstChannelRow || row > kLastChannelRow || column < kTxColumn || column > kBandwidthColumn)
        return QModelIndex();
    return index(row - 1, column - 1);
}

void ChannelGridModel::NoteChanged(int row, int column)
{
    if (row == 0 || column == kLabelColumn) {
        // Headings and labels live in the view's headers.
        if (row == 0 && column > kLabelColumn)
            Q_EMIT headerDataChanged(Qt::Horizontal, column - 1, column - 1);
        else if (row > 0)
            Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
        return;
    }
    // Outside any batch, each change is reported at once as one cell.
    if (m_batchDepth == 0) {
        const QModelIndex cell = IndexOfCell(row, column);
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
        return;
    }
    // The first change in a batch starts the rectangle at that cell, and later changes grow it.
    // For example, changes at (3,1) and (5,3) report rows 3..5 and columns 1..3, including cells
    // in between that did not change.
    if (!m_dirty) {
        m_dirty = true;
        m_dirtyTop = m_dirtyBottom = row;
        m_dirtyLeft = m_dirtyRight = column;
        return;
    }
    m_dirtyTop = std::min(m_dirtyTop, row);
    m_dirtyBottom = std::max(m_dirtyBottom, row);
    m_dirtyLeft = std::min(m_dirtyLeft, column);
    m_dirtyRight = std::max(m_dirtyRight, column);
}

ChannelGridModel::Batch::Batch(ChannelGridModel &model)
    : m_model(model)
{
    ++m_model.m_batchDepth;
}

ChannelGridModel::Batch::~Batch()
{
    m_model.EndBatch();
}

void ChannelGridModel::EndBatch()
{
    // Only the end of the outermost batch emits, and a batch with no cell changes emits nothing.
    // Header changes never set m_dirty, so they are never part of this signal.
    if (--m_batchDepth > 0 || !m_dirty)
        return;
    m_dirty = false;
    Q_EMIT dataChanged(IndexOfCell(m_dirtyTop, m_dirtyLeft), IndexOfCell(m_dirtyBottom, m_dirtyRight),
                       {Qt::DisplayRole, Qt::EditRole});
}

int ChannelGridModel::rowCount(const QModelIndex &parent) const
{
    // kLastChannelRow doubles as the number of channel rows, 200. The label column is not counted
    // among the columns.
    return parent.isValid() ? 0 : kLastChannelRow;
}

int ChannelGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount - 1;
}

QVariant ChannelGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // The model index is converted to grid addressing, so model (0,0) reads grid cell (1,1).
    return Cell(GridRow(index), GridColumn(index));
}

bool ChannelGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole writes are taken. The result is true even when the text was already the same.
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    SetCell(GridRow(index), GridColumn(index), value.toString());
    return true;
}

QVariant ChannelGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < kColumnCount - 1 ? QVariant(Cell(0, section + 1)) : QVariant();
    // Vertical section i shows the label of grid row i+1.
    return section < kLastChannelRow ? QVariant(Cell(section + 1, kLabelColumn)) : QVariant();
}

Qt::ItemFlags ChannelGridModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
