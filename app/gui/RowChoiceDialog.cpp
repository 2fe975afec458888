/*
 * Builds the row chooser as a read-only table that selects one whole row at a time, inside a
 * dialog held on the stack. It sizes the table so every column fits, runs it modally and returns
 * the current row index.
 */
#include "app/gui/RowChoiceDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

std::optional<int> ChooseRow(const RowChoiceRequest &request, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(request.title);
    auto *layout = new QVBoxLayout(&dialog);
    if (!request.text.isEmpty()) {
        auto *text = new QLabel(request.text);
        text->setWordWrap(true);
        layout->addWidget(text);
    }

    // One row per request row and one column per heading; a row with fewer cells leaves the rest
    // empty through value(), and cells beyond the headings are not shown.
    auto *table = new QTableWidget(static_cast<int>(request.rows.size()), static_cast<int>(request.headings.size()));
    table->setHorizontalHeaderLabels(request.headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    for (int row = 0; row < request.rows.size(); ++row) {
        const QStringList &cells = request.rows.at(row);
        for (int column = 0; column < request.headings.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells.value(column)));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    if (!request.rows.isEmpty())
        table->selectRow(0);
    layout->addWidget(table, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    if (!request.acceptText.isEmpty())
        buttons->button(QDialogButtonBox::Ok)->setText(request.acceptText);
    // With no rows, no row is preselected and accept stays disabled, so only cancel remains.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!request.rows.isEmpty());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);

    // Every column readable at once, as far as the screen allows.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    // Width is both frame edges, a vertical scroll bar, each column as sized to its contents and
    // the layout's side margins.
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    const QMargins margins = layout->contentsMargins();
    width += margins.left() + margins.right();
    // Uses the parent's screen when there is one, else the primary screen, else a 1024 by 768
    // area.
    const QScreen *screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                             : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The table is tall enough for 4 to 14 rows: 2 rows still get room for 4, and 30 rows show 14
    // and scroll.
    const int rowsShown = std::clamp(static_cast<int>(request.rows.size()), 4, 14);
    const int height = table->horizontalHeader()->sizeHint().height() + rowsShown * table->verticalHeader()->defaultSectionSize()
                       + 2 * table->frameWidth();
    table->setMinimumHeight(height);
    // Width is capped at nine tenths of the screen: on a 1920-pixel-wide area, a 2000-pixel table
    // gives 1728.
    dialog.resize(std::min(width, area.width() * 9 / 10), dialog.sizeHint().height());
    dialog.setMinimumWidth(std::min(width, area.width() * 9 / 10));

    // A double click also accepts; the check on the current row covers an accept with no row
    // current.
    if (dialog.exec() != QDialog::Accepted || table->currentRow() < 0)
        return std::nullopt;
    return table->currentRow();
}
