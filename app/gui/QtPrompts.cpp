/*
 * Shows the program's prompts as modal Qt dialogs parented to one widget, each call blocking in
 * exec() until the user answers and then mapping the answer to the Prompts result type. Plain
 * messages, yes/no questions and the save question use QMessageBox with a kind's icon and title.
 * The list question builds its own dialog, and file names go through one shared QFileDialog
 * helper. Row choice and the delayed notice hand off to their own free functions.
 */
#include "app/gui/QtPrompts.h"

#include "app/gui/RowChoiceDialog.h"
#include "app/gui/ShowDelay.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// Falls back to no icon for a value outside the three kinds; the title below falls back to an
// empty string the same way.
QMessageBox::Icon IconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QString TitleOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    }
    return QString();
}

// Open mode lets only an existing file be picked, save mode any name. The extension loses one
// leading dot because Qt's default suffix is given without it, so ".cfg" becomes "cfg". Gives no
// value on cancel or when nothing was selected, otherwise the first selected path.
std::optional<QString> RunFileDialog(QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title, request.initialFolder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(QtNameFilters(request.filter));
    QString suffix = request.defaultExtension;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
} // namespace

// Reads the string as label|patterns pairs: "Text|*.a;*.b" gives "Text (*.a *.b)", a label that
// already holds a parenthesis stays as it is, and a last label without patterns is dropped.
QStringList QtNameFilters(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &label = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (label.contains(QLatin1Char('(')) ? label : QStringLiteral("%1 (%2)").arg(label, patterns));
    }
    return filters;
}

QtPrompts::QtPrompts(QWidget *parent)
    : m_parent(parent)
{
}

void QtPrompts::ShowMessage(MessageKind kind, const QString &text)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtPrompts::AskYesNo(MessageKind kind, const QString &text)
{
    QMessageBox box(IconOf(kind), TitleOf(kind), text, QMessageBox::Yes | QMessageBox::No, m_parent);
    // No is the default so that Enter alone does not confirm.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtPrompts::AskYesNoOverList(const QString &text, const QStringList &lines, const QString &question)
{
    QDialog dialog(m_parent);
    dialog.setWindowTitle(TitleOf(MessageKind::Warning));
    // The label, list and buttons are parented through the layout to the dialog on the stack, so
    // they go when the dialog does.
    auto *layout = new QVBoxLayout(&dialog);
    auto *intro = new QLabel(text);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *list = new QPlainTextEdit(lines.join(QLatin1Char('\n')));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setObjectName(QStringLiteral("listedLines"));
    layout->addWidget(list, 1);
    auto *ask = new QLabel(question);
    ask->setWordWrap(true);
    layout->addWidget(ask);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No);
    QPushButton *no = buttons->button(QDialogButtonBox::No);
    // Enter lands on No: Yes is kept from being the automatic default, and No takes both the
    // default and the focus.
    buttons->button(QDialogButtonBox::Yes)->setAutoDefault(false);
    no->setDefault(true);
    no->setFocus();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    return dialog.exec() == QDialog::Accepted;
}

SaveChoice QtPrompts::AskSaveChanges(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Unsaved Changes"), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setInformativeText(QStringLiteral("Your changes will be lost if you do not save them."));
    // Enter and Escape both cancel; any other way the box closes also ends in Cancel through the
    // default branch.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

std::optional<QString> QtPrompts::OpenFileName(const FileDialogRequest &request)
{
    return RunFileDialog(m_parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::SaveFileName(const FileDialogRequest &request)
{
    return RunFileDialog(m_parent, request, QFileDialog::AcceptSave);
}

std::optional<int> QtPrompts::ChooseRow(const RowChoiceRequest &request)
{
    // The leading :: reaches the free function from RowChoiceDialog.h rather than this member,
    // which would otherwise call itself.
    return ::ChooseRow(request, m_parent);
}

std::optional<QString> QtPrompts::InputText(const QString &caption, const QString &prompt, const QString &initial)
{
    bool ok = false;
    // An accepted empty entry comes back as an empty string; only a cancel gives no value.
    const QString text = QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void QtPrompts::ShowDelayMessage(const QString &text)
{
    ::ShowDelayMessage(text, m_parent);
}
