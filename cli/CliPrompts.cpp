/*
 * Answers the core's prompts on the command line without waiting for input. Messages and delay
 * notices go to the console's Err output. Questions print their text followed by the answer given:
 * "-> No" for yes/no and "-> Cancel" for unsaved changes. File dialogs, row choices and text input
 * return nullopt as if cancelled.
 */
#include "cli/CliPrompts.h"

#include "cli/Console.h"


CliPrompts::CliPrompts(Console &console)
    : m_console(console)
{
}

void CliPrompts::ShowMessage(MessageKind kind, const QString &text)
{
    // Error texts are kept without the "Error: " prefix, so the run's report lists them bare.
    if (kind == MessageKind::Error)
        m_errors << text;
    m_console.Err(kind == MessageKind::Error ? QStringLiteral("Error: ") + text : text);
}

bool CliPrompts::AskYesNo(MessageKind, const QString &text)
{
    m_console.Err(text + QStringLiteral("\n-> No"));
    return false;
}

bool CliPrompts::AskYesNoOverList(const QString &text, const QStringList &lines, const QString &question)
{
    m_console.Err(text);
    for (const QString &line : lines)
        m_console.Err(line);
    m_console.Err(question + QStringLiteral("\n-> No"));
    return false;
}

SaveChoice CliPrompts::AskSaveChanges(const QString &text)
{
    m_console.Err(text + QStringLiteral("\n-> Cancel"));
    return SaveChoice::Cancel;
}

std::optional<QString> CliPrompts::OpenFileName(const FileDialogRequest &)
{
    return std::nullopt;
}

std::optional<QString> CliPrompts::SaveFileName(const FileDialogRequest &)
{
    return std::nullopt;
}

std::optional<int> CliPrompts::ChooseRow(const RowChoiceRequest &)
{
    return std::nullopt;
}

std::optional<QString> CliPrompts::InputText(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}

void CliPrompts::ShowDelayMessage(const QString &text)
{
    m_console.Err(text);
}
