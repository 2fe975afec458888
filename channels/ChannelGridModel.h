#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>

// The three editable texts of one channel row.
struct ChannelRowTexts {
    QString tx;
    QString rx;
    QString bandwidth;

    bool operator==(const ChannelRowTexts &other) const
    {
        return tx == other.tx && rx == other.rx && bandwidth == other.bandwidth;
    }
    bool operator!=(const ChannelRowTexts &other) const { return !(*this == other); }
};

// The channel grid: the working copy of the channel table, 201 rows by 4
// columns of texts, and the cell cursor.
//
// Two ways of addressing it:
//  - Grid addressing, used by every channel operation: Cell(row, column) with
//    row 0 the headings, rows 1..200 the channels 0..199 (grid row r holds
//    channel r-1), column 0 the " CH nnn" labels and columns 1..3 the TX, RX
//    and bandwidth texts.
//  - Qt addressing, used by the QTableView: the model has 200 rows and 3
//    columns, model row i = grid row i+1 and model column j = grid column j+1.
//    The headings of columns 1..3 are the horizontal header, the labels the
//    vertical header, so both stay fixed while the view scrolls. The corner
//    heading "Channel" (grid cell 0,0) is not part of the Qt model; a view that
//    wants it takes it from Cell(0, 0).
//
// Every change emits dataChanged (or headerDataChanged for row 0 / column 0).
// Operations that change many cells open a Batch so that the view sees one
// dataChanged over the rectangle of cells that really changed.
class ChannelGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kRowCount = 201;
    static constexpr int kColumnCount = 4;
    static constexpr int kFirstChannelRow = 1;
    static constexpr int kLastChannelRow = 200;
    static constexpr int kLabelColumn = 0;
    static constexpr int kTxColumn = 1;
    static constexpr int kRxColumn = 2;
    static constexpr int kBandwidthColumn = 3;
    // Pixel sizes for the view.
    static constexpr std::array<int, kColumnCount> kColumnWidths{64, 79, 78, 56};
    static constexpr int kRowHeight = 20;

    explicit ChannelGridModel(QObject *parent = nullptr);

    // Grid addressing. Cells outside 201 x 4 read as the empty text and
    // ignore writes.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString &text);
    ChannelRowTexts RowTexts(int row) const;
    void SetRowTexts(int row, const ChannelRowTexts &texts);
    void EmptyRow(int row);

    // The cell cursor, always on an editable cell: rows 1..200, columns 1..3.
    // It starts on row 1, column 1; values outside are pulled to the nearest
    // editable cell.
    int CurrentRow() const { return m_currentRow; }
    int CurrentColumn() const { return m_currentColumn; }
    void SetCurrentRow(int row);
    void SetCurrentCell(int row, int column);

    // Says that the table was replaced as a whole (a download, Open), so
    // that no earlier change can be undone into it.
    void NoteReloaded() { Q_EMIT Reloaded(); }

    // Conversions between the two addressings.
    QModelIndex IndexOfCell(int row, int column) const;
    static int GridRow(const QModelIndex &index) { return index.row() + 1; }
    static int GridColumn(const QModelIndex &index) { return index.column() + 1; }

    // Collects the changes of a multi-cell operation into one dataChanged.
    class Batch {
    public:
        explicit Batch(ChannelGridModel &model);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ChannelGridModel &m_model;
    };

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void CurrentCellChanged(int row, int column);
    void Reloaded();

private:
    static bool IsInside(int row, int column);
    void NoteChanged(int row, int column);
    void EndBatch();

    std::array<std::array<QString, kColumnCount>, kRowCount> m_cells;
    int m_currentRow = kFirstChannelRow;
    int m_currentColumn = kTxColumn;

    int m_batchDepth = 0;
    bool m_dirty = false;
    int m_dirtyTop = 0;
    int m_dirtyBottom = 0;
    int m_dirtyLeft = 0;
    int m_dirtyRight = 0;
};
