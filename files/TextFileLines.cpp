#include "files/TextFileLines.h"

#include <QIODevice>

QByteArray TextFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

QString OneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

TextLineReader::TextLineReader(QIODevice &in)
    : m_in(in)
{
}

bool TextLineReader::Next(QString &line)
{
    while (m_pending.empty()) {
        // No atEnd() first: a pipe or a terminal is "at end" whenever no
        // byte has arrived yet. Only an empty read is the end.
        QByteArray chunk = m_in.readLine();
        if (chunk.isEmpty())
            return false;
        m_lastEnded = chunk.endsWith('\n') || chunk.endsWith('\r');
        if (chunk.endsWith('\n'))
            chunk.chop(1);
        if (chunk.endsWith('\r'))
            chunk.chop(1);
        // What is left can still hold lone CRs, each one a line end.
        for (const QByteArray &part : chunk.split('\r'))
            m_pending.push_back(QString::fromLatin1(part));
    }
    line = m_pending.front();
    m_pending.pop_front();
    return true;
}
