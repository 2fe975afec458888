#pragma once

#include "util/Prompts.h"

#include <optional>

class Console;

// The program's messages on the command line: every message goes to
// stderr. The tool calls the core's commands directly and decides their
// questions from its options beforehand, so a question that still reaches
// it is answered No and a file dialog is cancelled.
class CliPrompts : public Prompts {
public:
    explicit CliPrompts(Console &console);

    void ShowMessage(MessageKind kind, const QString &text) override;
    bool AskYesNo(MessageKind kind, const QString &text) override;
    std::optional<QString> OpenFileName(const FileDialogRequest &request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest &request) override;
    std::optional<QString> InputText(const QString &caption, const QString &prompt, const QString &initial) override;
    void ShowDelayMessage(const QString &text) override;

private:
    Console &m_console;
};
