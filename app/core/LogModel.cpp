/*
 * Holds the log lines and the status text and emits a signal for every change, so views mirror it
 * by applying appends, removals from the front and clears in order.
 */
#include "app/core/LogModel.h"

#include <QRegularExpression>

QStringList SplitLogText(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

LogModel::LogModel(QObject *parent)
    : QObject(parent)
{
}

void LogModel::Log(const QString &text)
{
    // Trimming happens before the append, once the count passes kTrimAbove: at 516 lines, 16
    // oldest go, leaving 500, then the new lines follow.
    if (m_lines.size() > kTrimAbove) {
        const int excess = static_cast<int>(m_lines.size()) - kTrimTo;
        m_lines.erase(m_lines.begin(), m_lines.begin() + excess);
        Q_EMIT LinesRemovedFromFront(excess);
    }
    const QStringList added = SplitLogText(text);
    m_lines.append(added);
    Q_EMIT LinesAppended(added);
}

void LogModel::Stat(const QString &text)
{
    m_status = text;
    Q_EMIT StatusChanged(m_status);
}

void LogModel::LogStat(const QString &text)
{
    Log(text);
    Stat(text);
}

void LogModel::Clear()
{
    m_lines.clear();
    Q_EMIT Cleared();
}
