#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A caster's source table read as it streams in: the names of its first
// mount points kept, the others counted, every line bounded, so that a
// table of any length (or one that never ends) costs the same memory.
class SourceTableReader {
public:
    // `quote` makes a mount point's name fit to be shown.
    explicit SourceTableReader(std::function<QString(const QByteArray &)> quote);

    void Reset();
    // Takes the whole lines of `buffer` out of it; true once ENDSOURCETABLE came.
    bool Take(QByteArray &buffer);
    // The last line without its line end, when the connection ends.
    void TakeRest(QByteArray &buffer);

    const QStringList &MountPoints() const { return m_names; }
    qint64 MoreMountPoints() const { return m_more; }

private:
    bool TakeLine(const QByteArray &line);

    std::function<QString(const QByteArray &)> m_quote;
    QStringList m_names;
    qint64 m_more = 0;
    bool m_skippingLongLine = false;
};
