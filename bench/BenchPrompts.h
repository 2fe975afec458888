#pragma once

#include "util/Prompts.h"

#include <QStringList>

// Answers every question Yes and keeps every message, so a measured run never
// waits for a person or a self-closing notice. The messages tell afterwards
// whether the run went through cleanly.
class BenchPrompts : public Prompts {
public:
    QStringList messages;

    void ShowMessage(MessageKind, const QString &text) override { messages << text; }
    bool AskYesNo(MessageKind, const QString &) override { return true; }
    bool AskYesNoOverList(const QString &, const QStringList &, const QString &) override { return true; }
    // A measured run goes on; nothing it shows is worth keeping.
    SaveChoice AskSaveChanges(const QString &) override { return SaveChoice::Discard; }
    std::optional<QString> OpenFileName(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> SaveFileName(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<int> ChooseRow(const RowChoiceRequest &) override { return std::nullopt; }
    std::optional<QString> InputText(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    void ShowDelayMessage(const QString &) override {}
};
