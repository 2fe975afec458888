#include "app/gui/LogView.h"

#include "app/core/LogModel.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

LogView::LogView(LogModel &model, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    // Where Courier New is missing the system's fixed-pitch face stands in;
    // the choice is left until the text is first drawn.
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    setFont(font);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &LogView::Flush);

    Append(model.Lines());
    connect(&model, &LogModel::LinesAppended, this, &LogView::Append);
    connect(&model, &LogModel::LinesRemovedFromFront, this, &LogView::RemoveFromFront);
    connect(&model, &LogModel::Cleared, this, &LogView::Clear);
}

void LogView::showEvent(QShowEvent *event)
{
    Flush();
    QPlainTextEdit::showEvent(event);
}

void LogView::Append(const QStringList &lines)
{
    m_pending += lines;
    if (isVisible() && !m_flushTimer.isActive())
        m_flushTimer.start();
}

void LogView::RemoveFromFront(int count)
{
    // The front is the text's oldest lines first, then the gathered ones.
    const int fromText = std::min(count, m_shownLines - m_dropFromText);
    m_dropFromText += fromText;
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::min<qsizetype>(count - fromText, m_pending.size()));
}

void LogView::Clear()
{
    m_flushTimer.stop();
    m_pending.clear();
    m_shownLines = 0;
    m_dropFromText = 0;
    clear();
}

void LogView::Flush()
{
    m_flushTimer.stop();
    if (m_dropFromText > 0) {
        if (m_dropFromText >= m_shownLines) {
            clear();
        } else {
            // Straight to the first kept line: stepping there line by line
            // would lay out every line on the way.
            QTextCursor cursor(document());
            cursor.setPosition(document()->findBlockByNumber(m_dropFromText).position(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        m_shownLines -= m_dropFromText;
        m_dropFromText = 0;
    }
    if (!m_pending.isEmpty()) {
        // One insertion for everything gathered keeps a full download cheap to show.
        appendPlainText(m_pending.join(QLatin1Char('\n')));
        m_shownLines += int(m_pending.size());
        m_pending.clear();
    }
}
