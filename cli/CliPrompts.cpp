#include "cli/CliPrompts.h"

#include "cli/Console.h"

#include <QDir>
#include <QFileInfo>

CliPrompts::CliPrompts(Console &console)
    : m_console(console)
{
}

void CliPrompts::ShowMessage(MessageKind kind, const QString &text)
{
    if (kind == MessageKind::Error) {
        ++m_errorsShown;
        m_console.Err(QStringLiteral("Error: ") + text);
        return;
    }
    m_console.Err(text);
}

bool CliPrompts::AskYesNo(MessageKind, const QString &text)
{
    const Answer answer = m_question.value_or(Answer{});
    m_question.reset();
    if (!answer.quiet) {
        QString line = text + QLatin1Char('\n') + (answer.yes ? QStringLiteral("-> Yes") : QStringLiteral("-> No"));
        if (!answer.note.isEmpty())
            line += QStringLiteral(" (") + answer.note + QLatin1Char(')');
        m_console.Err(line);
    }
    return answer.yes;
}

std::optional<QString> CliPrompts::TakeFileAnswer(const FileDialogRequest &request)
{
    if (!m_file)
        return std::nullopt;
    const QString path = m_file->isEmpty() ? request.fileName : *m_file;
    m_file.reset();
    // The full path, as a dialog gives it: files record and report it.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::optional<QString> CliPrompts::OpenFileName(const FileDialogRequest &request)
{
    return TakeFileAnswer(request);
}

std::optional<QString> CliPrompts::SaveFileName(const FileDialogRequest &request)
{
    return TakeFileAnswer(request);
}

std::optional<QString> CliPrompts::InputText(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}

void CliPrompts::ShowDelayMessage(const QString &text)
{
    m_console.Err(text);
}
