#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>

// The device information grid: 7 rows of a label and a value, read only.
class InfoGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 2;
    // Row 5 stays empty on purpose: the grid keeps the radio maker's layout.
    enum Row { ModelRow = 0, SerialRow = 1, FirmwareRow = 2, HardwareRow = 3, RangeRow = 4, ProtocolRow = 6 };

    using QAbstractTableModel::QAbstractTableModel;

    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString &text);
    // Writes a label and its value.
    void SetRow(int row, const QString &label, const QString &value);
    // The labels of rows 0 to 4 that the window shows from the start.
    void WriteStartLabels();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::array<std::array<QString, kColumns>, kRows> m_cells;
};

QString InfoLabel(InfoGridModel::Row row);
