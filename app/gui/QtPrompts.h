/*
 * Declares the Qt implementation of the Prompts interface and the helper that turns pipe-separated
 * filter pairs into Qt name filters.
 */
#pragma once

#include "util/Prompts.h"

class QWidget;

// Prompts as modal Qt dialogs over the main window.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget *parent);

    void ShowMessage(MessageKind kind, const QString &text) override;
    bool AskYesNo(MessageKind kind, const QString &text) override;
    bool AskYesNoOverList(const QString &text, const QStringList &lines, const QString &question) override;
    SaveChoice AskSaveChanges(const QString &text) override;
    std::optional<QString> OpenFileName(const FileDialogRequest &request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest &request) override;
    std::optional<int> ChooseRow(const RowChoiceRequest &request) override;
    std::optional<QString> InputText(const QString &caption, const QString &prompt, const QString &initial) override;
    void ShowDelayMessage(const QString &text) override;

private:
    // Parent of every dialog these prompts open, held but not deleted here; it is also the widget
    // whose screen sizes the row dialog.
    QWidget *m_parent;
};

// "Label (*.a)|*.a|Other (*.b)|*.b" as a Qt name filter list.
QStringList QtNameFilters(const QString &pairs);
