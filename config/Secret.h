#pragma once

#include <QString>

// A password on its way between the radio and the window. It has no
// conversion to text on purpose: every place that shows or stores it must
// ask for it by name, so it cannot slip into a log line or a file.
class Secret {
public:
    Secret() = default;
    explicit Secret(QString text)
        : m_text(std::move(text))
    {
    }
    const QString &Reveal() const { return m_text; }
    bool operator==(const Secret &o) const { return m_text == o.m_text; }
    bool operator!=(const Secret &o) const { return !(*this == o); }

private:
    QString m_text;
};
