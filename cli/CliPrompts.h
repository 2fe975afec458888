#pragma once

#include "util/Prompts.h"

#include <optional>

class Console;

// Answers the program's questions and dialogs from the command line: each
// command says beforehand how the next question and the next file dialog
// are to be answered. A question nobody prepared an answer for gets No, a
// dialog nobody prepared gets Cancel, a text input always Cancel. Every
// message goes to stderr.
class CliPrompts : public Prompts {
public:
    explicit CliPrompts(Console &console);

    struct Answer {
        bool yes = false;
        QString note;       // why, printed after the answer
        bool quiet = false; // neither question nor answer is printed
    };
    void AnswerNextQuestion(const Answer &answer) { m_question = answer; }
    // The next open or save dialog chooses `path`; an empty path chooses the
    // name the dialog proposes, in the current folder.
    void AnswerNextFileDialog(const QString &path) { m_file = path; }

    // Error messages shown so far.
    int ErrorsShown() const { return m_errorsShown; }

    void ShowMessage(MessageKind kind, const QString &text) override;
    bool AskYesNo(MessageKind kind, const QString &text) override;
    std::optional<QString> OpenFileName(const FileDialogRequest &request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest &request) override;
    std::optional<QString> InputText(const QString &caption, const QString &prompt, const QString &initial) override;
    void ShowDelayMessage(const QString &text) override;

private:
    std::optional<QString> TakeFileAnswer(const FileDialogRequest &request);

    Console &m_console;
    std::optional<Answer> m_question;
    std::optional<QString> m_file;
    int m_errorsShown = 0;
};
