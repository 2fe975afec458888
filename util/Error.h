#pragma once

#include <QString>

#include <stdexcept>

// A raised error: a port that cannot be opened, a file that cannot be
// written, a value out of range. Carries the text the user is shown; it
// unwinds through the workflow's clean-up and is caught at the top of every
// window handler and in the command-line tool's main.
class VexrError : public std::runtime_error {
public:
    explicit VexrError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};
