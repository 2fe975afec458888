#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Every question and message the program puts to the user goes through this
// interface: the window passes Qt dialogs, the command-line tool answers from
// its options, tests pass a scripted one.
enum class MessageKind { Information, Warning, Error };

// The answer to "Save the changes … first?".
enum class SaveChoice { Save, Discard, Cancel };

struct FileDialogRequest {
    QString title;
    QString defaultExtension; // ".VexRadioConfig"; added when the name has none
    QString filter;           // "Label (*.ext)|*.ext|..." pairs, as the program's texts give them
    QString initialFolder;
    QString fileName;         // proposed name
};

// A table to choose one row from (File > Open Backup lists the backups so).
struct RowChoiceRequest {
    QString title;
    QString text;            // above the table
    QStringList headings;
    QList<QStringList> rows; // one text per heading
    QString acceptText;      // the button that takes the row, "Open"
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A modal box with an OK button.
    virtual void ShowMessage(MessageKind kind, const QString &text) = 0;
    // A modal box with Yes and No; true for Yes.
    virtual bool AskYesNo(MessageKind kind, const QString &text) = 0;
    // A question over a list too long for a box: `text` above the lines,
    // which are shown in a scrolled view, and `question` below them; Yes
    // and No, No the default. True for Yes.
    virtual bool AskYesNoOverList(const QString &text, const QStringList &lines, const QString &question) = 0;
    // Unsaved changes would be lost: Save, Discard or Cancel, Cancel being
    // the default.
    virtual SaveChoice AskSaveChanges(const QString &text) = 0;
    // File dialogs; no value when the user cancels.
    virtual std::optional<QString> OpenFileName(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> SaveFileName(const FileDialogRequest &request) = 0;
    // The row chosen; no value when the user cancels.
    virtual std::optional<int> ChooseRow(const RowChoiceRequest &request) = 0;
    // A one-line text input; no value when the user cancels.
    virtual std::optional<QString> InputText(const QString &caption, const QString &prompt,
                                             const QString &initial) = 0;
    // The self-closing notice; returns when it has closed.
    virtual void ShowDelayMessage(const QString &text) = 0;
};
