#pragma once

#include "util/Prompts.h"

#include <QStringList>

#include <optional>

class Console;

// The program's messages on the command line: every message goes to
// stderr. The tool calls the core's commands directly and decides their
// questions from its options beforehand, so a question that still reaches
// it is answered No (Cancel for unsaved changes) and a file dialog is
// cancelled.
class CliPrompts : public Prompts {
public:
    explicit CliPrompts(Console &console);

    void ShowMessage(MessageKind kind, const QString &text) override;
    bool AskYesNo(MessageKind kind, const QString &text) override;
    bool AskYesNoOverList(const QString &text, const QStringList &lines, const QString &question) override;
    SaveChoice AskSaveChanges(const QString &text) override;
    std::optional<QString> OpenFileName(const FileDialogRequest &request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest &request) override;
    std::optional<int> ChooseRow(const RowChoiceRequest &request) override;
    std::optional<QString> InputText(const QString &caption, const QString &prompt, const QString &initial) override;
    void ShowDelayMessage(const QString &text) override;

    // The error messages shown so far, for a run's machine-readable report.
    const QStringList &Errors() const { return m_errors; }

private:
    Console &m_console;
    QStringList m_errors;
};
