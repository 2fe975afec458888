/*
 * Turns done/total pairs into progress output on stderr. A terminal gets a redrawn bar; anything
 * else gets step lines. SetActivity keeps the last non-blank status text to show beside the count.
 */
#include "cli/ProgressPrinter.h"

#include "cli/Console.h"

ProgressPrinter::ProgressPrinter(Console &console)
    : m_console(console)
{
}

void ProgressPrinter::SetActivity(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        m_activity = trimmed;
}

void ProgressPrinter::Update(int done, int total)
{
    // A repeat of the same pair draws nothing, so callers may report as often as they like.
    if (done == m_lastDone && total == m_lastTotal)
        return;
    m_lastDone = done;
    m_lastTotal = total;
    if (total <= 0) {
        m_console.EndBar();
        m_activity.clear();
        return;
    }
    // The done count is padded to the width of total, so 7 of 120 reads "  7/120" and the text
    // keeps its width.
    const QString count = QStringLiteral("%1/%2").arg(done, QString::number(total).size()).arg(total);
    if (m_console.ErrIsTerminal()) {
        // Clamped and computed in long long: with 30 cells, done 7 of 120 fills 30*7/120 = 1 cell
        // by integer division.
        const int filled = static_cast<int>(static_cast<long long>(kBarCells) * qBound(0, done, total) / total);
        const QString bar = QString(filled, QLatin1Char('#')) + QString(kBarCells - filled, QLatin1Char('-'));
        m_console.DrawBar(QStringLiteral("[%1] %2 %3").arg(bar, count, m_activity.left(kActivityWidth)));
        return;
    }
    // A log gets the steps, not the start.
    if (done > 0)
        m_console.Err(QStringLiteral("Step %1: %2").arg(count, m_activity));
}
