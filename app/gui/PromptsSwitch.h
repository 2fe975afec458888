/*
 * Forwards every Prompts call to the object that m_target points at and returns its answer
 * unchanged. SetTarget repoints the switch, so code that was given the switch earlier reaches the
 * new target on its next call. The switch keeps only a pointer and owns nothing, so each target
 * must outlive its use here.
 */
#pragma once

#include "util/Prompts.h"

// Hands every prompt to the prompts currently chosen, so the window's
// dialogs can be swapped (for tests) after the workflows were made.
class PromptsSwitch : public Prompts {
public:
    explicit PromptsSwitch(Prompts &target)
        : m_target(&target)
    {
    }
    void SetTarget(Prompts &target) { m_target = &target; }
    Prompts &Target() const { return *m_target; }

    void ShowMessage(MessageKind kind, const QString &text) override { m_target->ShowMessage(kind, text); }
    bool AskYesNo(MessageKind kind, const QString &text) override { return m_target->AskYesNo(kind, text); }
    bool AskYesNoOverList(const QString &text, const QStringList &lines, const QString &question) override
    {
        return m_target->AskYesNoOverList(text, lines, question);
    }
    SaveChoice AskSaveChanges(const QString &text) override { return m_target->AskSaveChanges(text); }
    std::optional<QString> OpenFileName(const FileDialogRequest &request) override
    {
        return m_target->OpenFileName(request);
    }
    std::optional<QString> SaveFileName(const FileDialogRequest &request) override
    {
        return m_target->SaveFileName(request);
    }
    std::optional<int> ChooseRow(const RowChoiceRequest &request) override { return m_target->ChooseRow(request); }
    std::optional<QString> InputText(const QString &caption, const QString &prompt, const QString &initial) override
    {
        return m_target->InputText(caption, prompt, initial);
    }
    void ShowDelayMessage(const QString &text) override { m_target->ShowDelayMessage(text); }

private:
    // A pointer rather than a reference so that SetTarget can reseat it; it is only ever set from
    // references.
    Prompts *m_target;
};
