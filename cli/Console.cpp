#include "cli/Console.h"

#include <QFileDevice>
#include <QIODevice>
#include <QMutexLocker>

namespace {
// A lane line longer than the terminal would wrap, and the block would no
// longer be redrawn in place.
constexpr int kLaneWidth = 79;
} // namespace

QString PlainLines(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain;
}

Console::Console(QIODevice &out, QIODevice &err, bool errIsTerminal)
    : m_out(&out)
    , m_err(&err)
    , m_errIsTerminal(errIsTerminal)
{
}

Console::Console(Console &board, int lane, const QString &prefix)
    : m_board(&board)
    , m_lane(lane)
    , m_prefix(prefix)
{
}

void Console::Write(QIODevice &device, const QString &text)
{
    WriteBytes(device, text.toLocal8Bit());
}

void Console::WriteBytes(QIODevice &device, const QByteArray &bytes)
{
    device.write(bytes);
    // A person watches stderr as it happens, and a script may read stdout
    // line by line while the tool still runs.
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        file->flush();
}

bool Console::ErrIsTerminal() const
{
    return m_board != nullptr ? m_board->ErrIsTerminal() : m_errIsTerminal;
}

void Console::Out(const QString &text)
{
    if (m_board != nullptr) {
        m_board->LaneErr(m_prefix, text);
        return;
    }
    const QMutexLocker lock(&m_mutex);
    PrintLocked(*m_out, (PlainLines(text) + QLatin1Char('\n')).toLocal8Bit());
}

void Console::Err(const QString &text)
{
    if (m_board != nullptr) {
        m_board->LaneErr(m_prefix, text);
        return;
    }
    const QMutexLocker lock(&m_mutex);
    ErrLocked(text);
}

void Console::ErrLocked(const QString &text)
{
    PrintLocked(*m_err, (PlainLines(text) + QLatin1Char('\n')).toLocal8Bit());
}

void Console::PrintLocked(QIODevice &device, const QByteArray &bytes)
{
    EndBarLocked();
    EraseLanes();
    WriteBytes(device, bytes);
    DrawLanes();
}

void Console::LaneErr(const QString &prefix, const QString &text)
{
    // Blank lines space a message out for one reader; among several radios'
    // lines they only part a radio's message from its prefix.
    QStringList lines = PlainLines(text).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    if (lines.isEmpty())
        return;
    for (QString &line : lines)
        line.prepend(prefix);
    const QMutexLocker lock(&m_mutex);
    ErrLocked(lines.join(QLatin1Char('\n')));
}

void Console::DrawBar(const QString &text)
{
    if (m_board != nullptr) {
        m_board->DrawLane(m_lane, m_prefix + text);
        return;
    }
    const QMutexLocker lock(&m_mutex);
    if (!m_errIsTerminal)
        return;
    // Blanks wipe what a longer previous bar left behind.
    const int width = static_cast<int>(text.size());
    QString line = QLatin1Char('\r') + text;
    if (m_barWidth > width)
        line += QString(m_barWidth - width, QLatin1Char(' '));
    Write(*m_err, line);
    m_barWidth = qMax(width, 1);
}

void Console::EndBar()
{
    // A lane's line stays in the block: it shows how that radio ended.
    if (m_board != nullptr)
        return;
    const QMutexLocker lock(&m_mutex);
    EndBarLocked();
}

void Console::EndBarLocked()
{
    if (m_barWidth == 0)
        return;
    m_barWidth = 0;
    Write(*m_err, QStringLiteral("\n"));
}

void Console::OutBytes(const QByteArray &bytes)
{
    if (m_board != nullptr) {
        m_board->LaneErr(m_prefix, QString::fromLocal8Bit(bytes));
        return;
    }
    const QMutexLocker lock(&m_mutex);
    PrintLocked(*m_out, bytes);
}

void Console::OpenLanes(int count)
{
    const QMutexLocker lock(&m_mutex);
    EndBarLocked();
    m_lanes = QStringList(count, QString());
    m_shownLanes = 0;
}

void Console::CloseLanes()
{
    const QMutexLocker lock(&m_mutex);
    m_lanes.clear();
    m_shownLanes = 0;
}

void Console::DrawLane(int lane, const QString &text)
{
    const QMutexLocker lock(&m_mutex);
    if (!m_errIsTerminal || lane < 0 || lane >= m_lanes.size())
        return;
    m_lanes[lane] = text.left(kLaneWidth);
    EraseLanes();
    DrawLanes();
}

// The block's lines are above the cursor: up to its first line, and clear
// from there to the end of the screen.
void Console::EraseLanes()
{
    if (m_shownLanes == 0)
        return;
    Write(*m_err, QStringLiteral("\x1b[%1F\x1b[J").arg(m_shownLanes));
    m_shownLanes = 0;
}

void Console::DrawLanes()
{
    if (!m_errIsTerminal || m_lanes.isEmpty())
        return;
    QString block;
    for (const QString &line : std::as_const(m_lanes))
        block += line + QLatin1Char('\n');
    Write(*m_err, block);
    m_shownLanes = static_cast<int>(m_lanes.size());
}
