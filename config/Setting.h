#pragma once

#include <QString>

#include <utility>

// One value of a radio configuration in one of three states:
//  - absent: nobody said (a file without the key, a read that failed); a
//    window that shows the configuration keeps what it showed;
//  - known: a value the program can show and send;
//  - unreadable: the radio sent something the program cannot show (a list
//    value outside its list); the raw value is kept for the log, and an
//    upload refuses to write it.
template <typename T>
class Setting {
public:
    Setting() = default;
    // Implicit on purpose: `settings.fec = true` reads as what it means.
    Setting(T value) // NOLINT(google-explicit-constructor)
        : m_state(State::Known)
        , m_value(std::move(value))
    {
    }
    static Setting Unreadable(const QString &raw)
    {
        Setting s;
        s.m_state = State::Unreadable;
        s.m_raw = raw;
        return s;
    }

    bool IsKnown() const { return m_state == State::Known; }
    bool IsAbsent() const { return m_state == State::Absent; }
    bool IsUnreadable() const { return m_state == State::Unreadable; }
    // Only meaningful when known.
    const T &Value() const { return m_value; }
    T &Value() { return m_value; }
    // What the radio sent, when unreadable.
    const QString &Raw() const { return m_raw; }

    bool operator==(const Setting &o) const
    {
        return m_state == o.m_state && (m_state != State::Known || m_value == o.m_value) && m_raw == o.m_raw;
    }
    bool operator!=(const Setting &o) const { return !(*this == o); }

private:
    enum class State { Absent, Known, Unreadable };
    State m_state = State::Absent;
    T m_value{};
    QString m_raw;
};
