#include "app/gui/LogView.h"

#include "app/core/LogModel.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

LogView::LogView(LogModel &model, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(font);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Append(model.Lines());
    connect(&model, &LogModel::LinesAppended, this, &LogView::Append);
    connect(&model, &LogModel::LinesRemovedFromFront, this, &LogView::RemoveFromFront);
    connect(&model, &LogModel::Cleared, this, &QPlainTextEdit::clear);
}

void LogView::Append(const QStringList &lines)
{
    // One insertion per logged text keeps a full download cheap to show.
    if (!lines.isEmpty())
        appendPlainText(lines.join(QLatin1Char('\n')));
}

void LogView::RemoveFromFront(int count)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, count);
    cursor.removeSelectedText();
}
