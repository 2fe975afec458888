#include "cli/Console.h"

#include <QFileDevice>
#include <QIODevice>

QString PlainLines(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain;
}

Console::Console(QIODevice &out, QIODevice &err, bool errIsTerminal)
    : m_out(out)
    , m_err(err)
    , m_errIsTerminal(errIsTerminal)
{
}

void Console::Write(QIODevice &device, const QString &text)
{
    device.write(text.toLocal8Bit());
    // A person watches stderr as it happens, and a script may read stdout
    // line by line while the tool still runs.
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        file->flush();
}

void Console::Out(const QString &text)
{
    EndBar();
    Write(m_out, PlainLines(text) + QLatin1Char('\n'));
}

void Console::Err(const QString &text)
{
    EndBar();
    Write(m_err, PlainLines(text) + QLatin1Char('\n'));
}

void Console::DrawBar(const QString &text)
{
    if (!m_errIsTerminal)
        return;
    // Blanks wipe what a longer previous bar left behind.
    const int width = static_cast<int>(text.size());
    QString line = QLatin1Char('\r') + text;
    if (m_barWidth > width)
        line += QString(m_barWidth - width, QLatin1Char(' '));
    Write(m_err, line);
    m_barWidth = qMax(width, 1);
}

void Console::EndBar()
{
    if (m_barWidth == 0)
        return;
    m_barWidth = 0;
    Write(m_err, QStringLiteral("\n"));
}

void Console::OutBytes(const QByteArray &bytes)
{
    EndBar();
    m_out.write(bytes);
    if (auto *file = qobject_cast<QFileDevice *>(&m_out))
        file->flush();
}
