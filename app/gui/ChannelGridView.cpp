#include "app/gui/ChannelGridView.h"

#include "channels/ChannelGridModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {
// The row labels ("CH 001" to "CH 200") have a fixed width; measuring all of
// them for a size hint, as a plain header does whenever the grid lays out,
// took a fifth of the window's start-up.
class RowLabelHeader : public QHeaderView {
public:
    explicit RowLabelHeader(int width)
        : QHeaderView(Qt::Vertical)
        , m_width(width)
    {
    }

    QSize sizeHint() const override { return {m_width, length()}; }

private:
    int m_width;
};

// Commits every keystroke, so the model holds what the user sees while typing.
class LiveEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            connect(edit, &QLineEdit::textEdited, this, [this, edit] {
                const_cast<LiveEditDelegate *>(this)->commitData(edit);
            });
        }
        return editor;
    }
};
} // namespace

ChannelGridView::ChannelGridView(ChannelGridModel &model, QWidget *parent)
    : QTableView(parent)
    , m_model(model)
{
    setVerticalHeader(new RowLabelHeader(ChannelGridModel::kColumnWidths[0]));
    setModel(&model);
    setItemDelegate(new LiveEditDelegate(this));
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    verticalHeader()->setDefaultSectionSize(ChannelGridModel::kRowHeight);
    verticalHeader()->setMinimumSectionSize(ChannelGridModel::kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(ChannelGridModel::kColumnWidths[0]);
    for (int c = 1; c < ChannelGridModel::kColumnCount; ++c)
        setColumnWidth(c - 1, ChannelGridModel::kColumnWidths[c] + 18);
    horizontalHeader()->setStretchLastSection(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The corner cell carries the label column's heading.
    if (auto *corner = findChild<QAbstractButton *>()) {
        auto *cornerLayout = new QHBoxLayout(corner);
        cornerLayout->setContentsMargins(3, 0, 0, 0);
        cornerLayout->addWidget(new QLabel(model.Cell(0, 0)));
    }

    setCurrentIndex(model.IndexOfCell(model.CurrentRow(), model.CurrentColumn()));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_model.SetCurrentCell(ChannelGridModel::GridRow(current), ChannelGridModel::GridColumn(current));
    });
    connect(&model, &ChannelGridModel::CurrentCellChanged, this, [this](int row, int column) {
        const QModelIndex index = m_model.IndexOfCell(row, column);
        if (index != currentIndex())
            setCurrentIndex(index);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (Contains(old) && !Contains(now))
            Q_EMIT FocusLeft();
    });
    qApp->installEventFilter(this);
}

ChannelGridView::~ChannelGridView()
{
    qApp->removeEventFilter(this);
}

bool ChannelGridView::Contains(const QWidget *widget) const
{
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

bool ChannelGridView::eventFilter(QObject *watched, QEvent *event)
{
    // Key releases reach the cell editor, not the view; watch both.
    // A release the editor ignores travels on to its parents: count it once,
    // where it started.
    if (event->type() == QEvent::KeyRelease && watched == QApplication::focusWidget()
        && Contains(static_cast<QWidget *>(watched)) && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        Q_EMIT KeyReleased();
    }
    return QTableView::eventFilter(watched, event);
}
