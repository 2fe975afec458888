#pragma once

#include "util/Prompts.h"

#include <QList>
#include <QStringList>

#include <deque>

// Answers prompts from a script and records every one, for tests.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        MessageKind kind;
        QString text;
    };

    // Answers, taken front first; an empty queue answers No / cancel.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> textAnswers;

    QList<Shown> messages;  // ShowMessage and AskYesNo, in order
    QList<FileDialogRequest> fileRequests;
    QStringList delayMessages;

    void ShowMessage(MessageKind kind, const QString &text) override { messages.append({kind, text}); }
    bool AskYesNo(MessageKind kind, const QString &text) override
    {
        messages.append({kind, text});
        return Take(yesNoAnswers, false);
    }
    std::optional<QString> OpenFileName(const FileDialogRequest &request) override
    {
        fileRequests.append(request);
        return Take(fileAnswers, std::optional<QString>());
    }
    std::optional<QString> SaveFileName(const FileDialogRequest &request) override
    {
        fileRequests.append(request);
        return Take(fileAnswers, std::optional<QString>());
    }
    std::optional<QString> InputText(const QString &, const QString &, const QString &) override
    {
        return Take(textAnswers, std::optional<QString>());
    }
    void ShowDelayMessage(const QString &text) override { delayMessages.append(text); }

private:
    template <typename T>
    static T Take(std::deque<T> &queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};
