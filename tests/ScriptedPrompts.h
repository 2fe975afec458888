/*
 * Stands in for the user in tests: each dialog method logs what it was asked in a public list,
 * then answers from a queue the test filled. When a queue is empty it gives a refusal (false,
 * Cancel or nullopt). Several methods share one queue or one log, so answers are consumed in call
 * order across them.
 */
#pragma once

#include "util/Prompts.h"

#include <QList>
#include <QStringList>

#include <deque>

// Answers prompts from a script and records every one, for tests.
class ScriptedPrompts : public Prompts {
public:
    // One logged message: its kind and its text.
    struct Shown {
        MessageKind kind;
        QString text;
    };

    // Answers, taken front first; an empty queue answers No / cancel.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> textAnswers;
    // An empty queue answers Cancel.
    std::deque<SaveChoice> saveAnswers;
    std::deque<std::optional<int>> rowAnswers;

    // Shared by the two methods, so a test sees notices and questions interleaved in the order
    // they came.
    QList<Shown> messages;  // ShowMessage and AskYesNo, in order
    QStringList saveQuestions; // AskSaveChanges, in order
    QList<FileDialogRequest> fileRequests;
    QList<RowChoiceRequest> rowRequests;
    QStringList delayMessages;
    QStringList inputPrompts; // InputText, caption and prompt, in order

    void ShowMessage(MessageKind kind, const QString &text) override { messages.append({kind, text}); }
    // Logged before answering, so a question with no scripted answer still shows up.
    bool AskYesNo(MessageKind kind, const QString &text) override
    {
        messages.append({kind, text});
        if (yesNoAnswers.empty())
            return false;
        const bool yes = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return yes;
    }
    // AskYesNoOverList's text, lines and question, answered from yesNoAnswers.
    struct ListQuestion {
        QString text;
        QStringList lines;
        QString question;
    };
    QList<ListQuestion> listQuestions;
    // Logged in listQuestions, not messages. It takes from the same queue as AskYesNo, so scripted
    // answers go to whichever of the two asks next.
    bool AskYesNoOverList(const QString &text, const QStringList &lines, const QString &question) override
    {
        listQuestions.append({text, lines, question});
        if (yesNoAnswers.empty())
            return false;
        const bool yes = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return yes;
    }
    SaveChoice AskSaveChanges(const QString &text) override
    {
        saveQuestions.append(text);
        if (saveAnswers.empty())
            return SaveChoice::Cancel;
        const SaveChoice choice = saveAnswers.front();
        saveAnswers.pop_front();
        return choice;
    }
    // Open and save dialogs share fileAnswers and fileRequests: a test scripts both in one call
    // order.
    std::optional<QString> OpenFileName(const FileDialogRequest &request) override
    {
        fileRequests.append(request);
        return TakeAnswer(fileAnswers);
    }
    std::optional<QString> SaveFileName(const FileDialogRequest &request) override
    {
        fileRequests.append(request);
        return TakeAnswer(fileAnswers);
    }
    // A queued nullopt is a cancelled choice that still uses up its entry.
    std::optional<int> ChooseRow(const RowChoiceRequest &request) override
    {
        rowRequests.append(request);
        if (rowAnswers.empty())
            return std::nullopt;
        const std::optional<int> row = rowAnswers.front();
        rowAnswers.pop_front();
        return row;
    }
    // Caption and prompt are joined with a newline into one entry; the third argument is ignored.
    std::optional<QString> InputText(const QString &caption, const QString &prompt, const QString &) override
    {
        inputPrompts.append(caption + QLatin1Char('\n') + prompt);
        return TakeAnswer(textAnswers);
    }
    void ShowDelayMessage(const QString &text) override { delayMessages.append(text); }

private:
    // A queued nullopt reads as cancel, like an empty queue, but it uses up its entry. The text is
    // copied before pop_front destroys the front element.
    static std::optional<QString> TakeAnswer(std::deque<std::optional<QString>> &queue)
    {
        if (queue.empty())
            return std::nullopt;
        const bool given = queue.front().has_value();
        const QString text = given ? *queue.front() : QString();
        queue.pop_front();
        if (!given)
            return std::nullopt;
        return text;
    }
};
