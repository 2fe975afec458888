// The configuration as a document: its file, the title bar, and the question
// before unsaved changes are replaced.
#include "app/core/BackupList.h"
#include "app/core/ConfigFileCommands.h"
#include "app/core/UploadBackup.h"
#include "app/core/VersionText.h"
#include "app/gui/ChannelGridView.h"
#include "app/gui/MainWindow.h"
#include "util/Error.h"

#include <QAction>
#include <QFileInfo>

void MainWindow::ConnectDocumentCommands()
{
    WatchConfigurationFields(m_unsaved, m_form);
    m_unsaved.WatchCondition([this] { return Grid->HasUnrecordedEdit(); });
    connect(&m_form.Grid, &QAbstractItemModel::dataChanged, &m_unsaved, &UnsavedChanges::Recheck);
    connect(&m_unsaved, &UnsavedChanges::ModifiedChanged, this, &QWidget::setWindowModified);

    connect(Open1, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            if (!MaySetWorkAside())
                return;
            if (const std::optional<QString> opened = OpenConfigurationFile(m_form, m_log, ActivePrompts()))
                SetDocument(*opened);
        });
    });
    connect(OpenBackup1, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            // With no backup to open there is nothing to set aside: the
            // command only says so.
            if (!ListBackups(BackupFolder()).isEmpty() && !MaySetWorkAside())
                return;
            if (const std::optional<QString> opened = OpenBackupFile(m_form, m_log, ActivePrompts()))
                SetDocument(*opened);
        });
    });
    connect(Save1, &QAction::triggered, this, [this] { RunGuarded([this] { SaveDocument(); }); });
}

bool MainWindow::SaveDocument()
{
    // The history then holds what is saved, so the saved state is its clean step.
    Grid->FinishEditing();
    const std::optional<QString> saved = SaveConfigurationFile(m_form, m_log, ActivePrompts());
    if (saved)
        SetDocument(*saved);
    return saved.has_value();
}

bool MainWindow::MaySetWorkAside()
{
    Grid->FinishEditing();
    if (!m_unsaved.IsModified())
        return true;
    const QString name = m_documentFile.isEmpty() ? QStringLiteral("the configuration")
                                                  : QFileInfo(m_documentFile).fileName();
    switch (ActivePrompts().AskSaveChanges(QStringLiteral("Save the changes to %1 first?").arg(name))) {
    case SaveChoice::Save:
        // Also reached from closeEvent, where no handler's guard runs.
        try {
            return SaveDocument();
        } catch (const VexrError &e) {
            ActivePrompts().ShowMessage(MessageKind::Error, e.Message());
            return false;
        }
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void MainWindow::SetDocument(const QString &path)
{
    m_documentFile = path;
    m_unsaved.MarkClean();
    ShowTitle();
}

void MainWindow::ShowTitle()
{
    const QString program = QStringLiteral("VexRadio Programmer (%1)").arg(VersionText());
    if (m_documentFile.isEmpty())
        setWindowTitle(program + QStringLiteral("[*]"));
    else
        setWindowTitle(QStringLiteral("%1[*] - %2").arg(QFileInfo(m_documentFile).fileName(), program));
    setWindowModified(m_unsaved.IsModified());
}
