/*
 * Copies, clears and pastes rectangles of the channel grid as clipboard text. Copying writes each
 * cell as spreadsheets read it. Pasting splits the text into rows and cells and writes them with
 * SetCell. Clearing and pasting both make their changes while one ChannelGridModel::Batch is
 * alive, and pasting checks the whole block's size before it changes anything.
 */
#include "channels/CellBlock.h"

#include "channels/ChannelGridModel.h"
#include "channels/ChannelTexts.h"
#include "radio/ChannelRecord.h"
#include "config/ValueText.h"
#include "util/TextHelpers.h"

#include <QStringList>

#include <algorithm>

namespace {

QString UnquotedCell(const QString &cell)
{
    QString text = TrimBlanks(cell);
    // A cell is unquoted only when it both opens and closes with a quote, and doubled quotes
    // inside become one: "a""b" gives a"b. A lone quote stays as it is.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        text = text.mid(1, text.size() - 2);
        text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return text;
}

QList<QStringList> PastedCells(const QString &text, QChar decimalSeparator)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Spreadsheets end the last line too; that is no empty row.
    if (normalised.endsWith(QLatin1Char('\n')))
        normalised.chop(1);
    QList<QStringList> rows;
    if (normalised.isEmpty())
        return rows;
    const bool tabs = normalised.contains(QLatin1Char('\t'));
    // With a comma as decimal separator, a comma is part of a number. Text without tabs is then
    // not split at all: each line becomes one cell, and "461,025" stays whole.
    const bool commas = !tabs && decimalSeparator != QLatin1Char(',');
    for (const QString &line : normalised.split(QLatin1Char('\n'))) {
        QStringList cells;
        if (tabs)
            cells = line.split(QLatin1Char('\t'));
        else if (commas)
            cells = line.split(QLatin1Char(','));
        else
            cells = QStringList{line};
        for (QString &cell : cells)
            cell = UnquotedCell(cell);
        rows << cells;
    }
    return rows;
}

QString CellName(const ChannelGridModel &grid, int row, int column)
{
    // The row's label, with its blanks trimmed, followed by the column's heading from row 0.
    return TrimBlanks(grid.Cell(row, ChannelGridModel::kLabelColumn)) + QLatin1Char(' ') + grid.Cell(0, column);
}

QString PlainNumber(quint64 whole, quint64 millionths, QChar decimalSeparator)
{
    QString text = QString::number(whole);
    if (millionths == 0)
        return text;
    QString fraction = QStringLiteral("%1").arg(millionths, 6, 10, QLatin1Char('0'));
    // Millionths are padded to six digits and their trailing zeros cut: 461 and 25000 give
    // "025000", then "461.025". Zero millionths give the whole number alone.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return text + decimalSeparator + fraction;
}

QString PlainCellText(const QString &cell, int column, const NumberFormat &format)
{
    const QString trimmed = TrimBlanks(cell);
    // Blank cells, and any text that does not read as a bandwidth or a frequency, are returned
    // untouched, blanks included.
    if (trimmed.isEmpty())
        return cell;
    if (column == ChannelGridModel::kBandwidthColumn) {
        const quint8 code = BandwidthCodeOfText(trimmed);
        if (!IsKnownBandwidthCode(code))
            return cell;
        return code == kBandwidthCode25 ? QStringLiteral("25") : PlainNumber(12, 500000, format.DS);
    }
    quint64 hz = 0;
    if (!ReadMHz(trimmed, format, hz))
        return cell;
    return PlainNumber(hz / 1000000, hz % 1000000, format.DS);
}

} // namespace

QString CopyCellBlock(const ChannelGridModel &grid, const CellBlock &block, const NumberFormat &format)
{
    QString text;
    for (int row = block.top; row <= block.bottom; ++row) {
        QStringList cells;
        for (int column = block.left; column <= block.right; ++column)
            cells << PlainCellText(grid.Cell(row, column), column, format);
        // Every row ends with CR LF, the last one included; an empty block gives an empty text.
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

void ClearCellBlock(ChannelGridModel &grid, const CellBlock &block)
{
    ChannelGridModel::Batch batch(grid);
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column)
            grid.SetCell(row, column, QString());
    }
}

QString PasteCellText(ChannelGridModel &grid, int row, int column, const QString &text, QChar decimalSeparator)
{
    const QList<QStringList> rows = PastedCells(text, decimalSeparator);
    if (rows.isEmpty())
        return QStringLiteral("The clipboard holds no text to paste.");
    int width = 0;
    for (const QStringList &cells : rows)
        width = std::max(width, int(cells.size()));
    const int height = int(rows.size());
    const int lastRow = row + height - 1;
    const int lastColumn = column + width - 1;
    // Only the far corner is checked, against the last channel row and the bandwidth column: three
    // rows pasted at row 199 end at row 201 and are refused. When both limits are passed, the
    // message names the column.
    if (lastRow > ChannelGridModel::kLastChannelRow || lastColumn > ChannelGridModel::kBandwidthColumn) {
        const QString where = lastColumn > ChannelGridModel::kBandwidthColumn
                                  ? QStringLiteral("past the %1 column").arg(grid.Cell(0, ChannelGridModel::kBandwidthColumn))
                                  : QStringLiteral("past the last channel");
        return QStringLiteral("The clipboard holds %1 row(s) of %2 cell(s); pasted at %3 they would run %4.\r\n"
                              "Nothing was pasted.")
            .arg(height)
            .arg(width)
            .arg(CellName(grid, row, column), where);
    }
    // This is reached only after the bounds check, so a refused paste changes no cell.
    ChannelGridModel::Batch batch(grid);
    for (int i = 0; i < height; ++i) {
        const QStringList &cells = rows[i];
        for (int j = 0; j < cells.size(); ++j)
            grid.SetCell(row + i, column + j, cells[j]);
    }
    return QString();
}
