#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The values of the window's controls, free of widgets. Workflows, files and
// checks read and write these; the window binds a widget to each, both ways.
// Setters emit only on a real change, so a binding never loops.

class TextField : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const QString &Text() const { return m_text; }
    void SetText(const QString &text);

Q_SIGNALS:
    void Changed(const QString &text);

private:
    QString m_text;
};

class FlagField : public QObject {
    Q_OBJECT
public:
    explicit FlagField(bool initial = false, QObject *parent = nullptr)
        : QObject(parent)
        , m_value(initial)
    {
    }
    bool Value() const { return m_value; }
    void SetValue(bool value);

Q_SIGNALS:
    void Changed(bool value);

private:
    bool m_value;
};

// A drop-down list: its items and the selected position (-1 for none).
class ListField : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const QStringList &Items() const { return m_items; }
    // Replaces the items; the selection becomes `index` (-1 for none).
    void SetItems(const QStringList &items, int index = -1);
    int Index() const { return m_index; }
    // Out-of-range positions select nothing.
    void SetIndex(int index);
    // The selected item's text, or the empty text.
    QString Text() const;
    int Count() const { return static_cast<int>(m_items.size()); }

Q_SIGNALS:
    void ItemsChanged(const QStringList &items);
    void IndexChanged(int index);

private:
    QStringList m_items;
    int m_index = -1;
};
