/*
 * Setters for the widget-free field values: each stores a value and emits only when it differs
 * from the one held. ListField clamps every selection to its items.
 */
#include "app/core/FormFields.h"

void TextField::SetText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT Changed(m_text);
}

void FlagField::SetValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT Changed(m_value);
}

void ListField::SetItems(const QStringList &items, int index)
{
    m_items = items;
    // SetItems always emits both signals, even with unchanged items, so a bound widget refills its
    // list.
    m_index = index >= 0 && index < m_items.size() ? index : -1;
    Q_EMIT ItemsChanged(m_items);
    Q_EMIT IndexChanged(m_index);
}

void ListField::SetIndex(int index)
{
    const int bounded = index >= 0 && index < m_items.size() ? index : -1;
    if (bounded == m_index)
        return;
    m_index = bounded;
    Q_EMIT IndexChanged(m_index);
}

QString ListField::Text() const
{
    return m_index >= 0 ? m_items.at(m_index) : QString();
}
