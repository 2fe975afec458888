/*
 * Shows a RadioComparison as a read-only, three-column table (field, window value, radio value)
 * under a summary, with a button that takes the radio's value of the selected rows into the form.
 * The constructor builds the widgets, fills them through ShowRows, then sizes the dialog from the
 * filled columns. ShowRows refills the summary and table from the comparison and refreshes the
 * button through ShowTakeEnabled, which also runs on every selection change. TakeSelected hands
 * the selected rows to the comparison inside the recorder, compares again against the form and
 * refills, so the table shows only what still differs.
 */
#include "app/gui/CompareDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// The values double as indexes into the per-row texts array in ShowRows and as the table's column
// count, three.
enum Column { FieldColumn, WindowColumn, RadioColumn, ColumnCount };

// The table's minimum height fits the row count clamped to 6..16 rows: 2 rows reserve room for 6,
// 10 for 10 and 40 for 16, so the rest scroll.
constexpr int kFewestRowsShown = 6;
// Wide enough for the summary to read as sentences when the values are short.
constexpr int kNarrowest = 480;
constexpr int kMostRowsShown = 16;

// Shown while at least one selected row can be taken; ShowTakeEnabled appends the first refusal
// when others cannot.
const QString kTakeTip =
    QStringLiteral("Puts the radio's value of each selected row into the window, as if typed there; Edit > Undo "
                   "takes it back.");
// Shown while no row is selected, when the button is off.
const QString kSelectTip = QStringLiteral("Select the rows whose value the window should take from the radio.");
} // namespace

// The comparison is moved into the dialog and changed by it; the form is held by reference and
// must outlive the dialog.
CompareDialog::CompareDialog(RadioComparison comparison, FormModel &form, const QString &port,
                             const QString &serialNumber, Recorder record, QWidget *parent)
    : QDialog(parent)
    , m_comparison(std::move(comparison))
    , m_form(form)
    , m_port(port)
    , m_serialNumber(serialNumber)
    , m_record(std::move(record))
{
    setWindowTitle(QStringLiteral("Compare with Radio"));
    auto *layout = new QVBoxLayout(this);
    m_summary = new QLabel;
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    // The table starts without rows; ShowRows sets the row count from the comparison.
    m_table = new QTableWidget(0, ColumnCount);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Window"), QStringLiteral("Radio")});
    m_table->verticalHeader()->hide();
    // Cells are never edited here; clicking only selects whole rows.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // An ActionRole button neither accepts nor rejects, so the dialog stays open for more takes.
    m_take = buttons->addButton(QStringLiteral("&Use Radio's Value"), QDialogButtonBox::ActionRole);
    // Enter must never change the window unasked.
    m_take->setAutoDefault(false);
    // The Close button is the default, so Enter closes instead of taking values.
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_take, &QPushButton::clicked, this, &CompareDialog::TakeSelected);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CompareDialog::ShowTakeEnabled);
    layout->addWidget(buttons);

    // Must run before the width below is summed: its resizeColumnsToContents sets the column
    // widths.
    ShowRows();

    // Every column readable at once, as far as the screen allows.
    int width = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < ColumnCount; ++column)
        width += m_table->columnWidth(column);
    const QMargins margins = layout->contentsMargins();
    width += margins.left() + margins.right();
    // Falls back to the primary screen when there is no parent or it has no screen, and to a fixed
    // 1024x768 area when there is no screen at all.
    const QScreen *screen =
        parent != nullptr && parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int rowsShown = std::clamp(m_table->rowCount(), kFewestRowsShown, kMostRowsShown);
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height()
                              + rowsShown * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth());
    // Width is at least kNarrowest but at most nine tenths of the area: columns summing 1500 on a
    // 1280-wide area give 1152, and 300 gives 480; the cap wins on a very narrow screen.
    resize(std::min(std::max(width, kNarrowest), area.width() * 9 / 10), sizeHint().height());
}

void CompareDialog::ShowRows()
{
    const QList<ComparisonRow> &rows = m_comparison.Rows();
    QString summary = m_comparison.Sentence(m_port);
    // The serial number is mentioned only when one is known.
    if (!m_serialNumber.isEmpty())
        summary += QStringLiteral(" The radio's serial number is %1.").arg(m_serialNumber);
    // The instruction line appears only when there are rows to take.
    if (!rows.isEmpty())
        summary += QStringLiteral("\nSelect rows and press Use Radio's Value to take the radio's value into the window.");
    m_summary->setText(summary);

    m_table->clearSelection();
    m_table->setRowCount(static_cast<int>(rows.size()));
    // The disabled text colour greys the radio value of rows that cannot be taken.
    const QColor untakeable = palette().color(QPalette::Disabled, QPalette::Text);
    for (int i = 0; i < m_table->rowCount(); ++i) {
        const ComparisonRow &row = rows.at(i);
        // Ordered to match the Column enum.
        const QString texts[ColumnCount] = {row.field, row.window, row.radio};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            // Every cell of an untakeable row carries its reason as a tooltip; only the radio cell
            // is greyed.
            if (!row.Takeable()) {
                item->setToolTip(row.untakeable);
                if (column == RadioColumn)
                    item->setForeground(untakeable);
            }
            m_table->setItem(i, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    ShowTakeEnabled();
}

// With row selection, selectedRows gives one index per selected row in selection order; sorting
// makes it ascending, so rows picked 5 then 2 give {2, 5}.
QList<int> CompareDialog::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Takeable rows enable the button; the tooltip tells apart no selection, nothing takeable (the
// refusal), a mix (take tip plus refusal) and all takeable. Only the lowest untakeable row's
// reason is quoted.
void CompareDialog::ShowTakeEnabled()
{
    const QList<int> selected = SelectedRows();
    QString refusal;
    int takeable = 0;
    for (const int i : selected) {
        // Table rows index Rows() directly because ShowRows makes one table row per comparison
        // row, in order.
        const ComparisonRow &row = m_comparison.Rows().at(i);
        if (row.Takeable())
            ++takeable;
        else if (refusal.isEmpty())
            refusal = QStringLiteral("%1: %2").arg(row.field, row.untakeable);
    }
    m_take->setEnabled(takeable > 0);
    if (selected.isEmpty())
        m_take->setToolTip(kSelectTip);
    else if (takeable == 0)
        m_take->setToolTip(refusal);
    else if (!refusal.isEmpty())
        m_take->setToolTip(kTakeTip + QStringLiteral("\nNot taken: ") + refusal);
    else
        m_take->setToolTip(kTakeTip);
}

void CompareDialog::TakeSelected()
{
    const QList<int> rows = SelectedRows();
    // All selected rows go into one recorded change, so one press is one history step however many
    // rows it takes.
    m_record([this, &rows] { m_comparison.Take(m_form, rows); });
    // What the window now holds decides what still differs.
    m_comparison.Compare(m_form);
    // Refilling clears the selection, so the button goes off until rows are chosen again.
    ShowRows();
}
