#pragma once

#include "app/core/FormModel.h"
#include "app/core/LogModel.h"
#include "app/core/Workflows.h"
#include "app/gui/PromptsSwitch.h"
#include "app/gui/QtPrompts.h"
#include "app/gui/UnsavedChanges.h"
#include "channels/ChannelTableHistory.h"
#include "files/SettingsFile.h"
#include "radio/TavoRadio.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTableView;
class QTabWidget;
class LogView;
class ChannelGridView;

class PortListWatcher;

// The program's one window. It binds widgets to the form model and the log
// model and hands every command to the code that owns it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    FormModel &Form() { return m_form; }
    LogModel &LogBook() { return m_log; }
    // Replaces the dialogs, for tests.
    void SetPrompts(Prompts *prompts) { m_activePrompts.SetTarget(prompts ? *prompts : m_prompts); }
    Prompts &ActivePrompts() { return m_activePrompts; }
    TavoRadio &Radio() { return *m_radio; }
    Workflows &Transfers() { return *m_workflows; }
    ChannelTableHistory &History() { return m_history; }
    PortListWatcher &PortWatcher() { return *m_portWatcher; }
    UnsavedChanges &Unsaved() { return m_unsaved; }
    // The configuration file the window shows; empty after a download.
    const QString &DocumentFile() const { return m_documentFile; }

    void Log(const QString &text) { m_log.Log(text); }
    void Stat(const QString &text) { m_log.Stat(text); }
    void LogStat(const QString &text) { m_log.LogStat(text); }

    // Start-up and shut-down steps.
    void FormShow();
    void FormClose();

    void ForceDeviceSN1Click();
    void btClearLogClick();
    void btSaveLogToFileClick();
    void btFCCCheckClick();
    void btLoadValidClick();

    // Runs a handler; a raised error is shown in the standard error box and
    // the program goes on with the next event.
    void RunGuarded(const std::function<void()> &handler);

    // Widgets that tests and the screenshot look at.
    QComboBox *cbCOM = nullptr;
    QComboBox *cbBaud = nullptr;
    QPushButton *btLoadValid = nullptr;
    QPushButton *btDownload = nullptr;
    QPushButton *btUpload = nullptr;
    QTabWidget *PageControl = nullptr;
    QTableView *gInfo = nullptr;
    ChannelGridView *Grid = nullptr;
    QGroupBox *gbNetworkBridge = nullptr;
    QPushButton *btFCCCheck = nullptr;
    QPushButton *btForce125 = nullptr;
    QPushButton *btForce25 = nullptr;
    QCheckBox *cbExtendedLogging = nullptr;
    QCheckBox *cbBackupBeforeUpload = nullptr;
    QCheckBox *cbWriteEverySetting = nullptr;
    QCheckBox *cbVerifyAfterUpload = nullptr;
    QPushButton *btStop = nullptr;
    LogView *LogMemo = nullptr;
    QLabel *StatusText = nullptr;
    QProgressBar *Progress = nullptr;

    QAction *Open1 = nullptr;
    QAction *OpenBackup1 = nullptr;
    QAction *Save1 = nullptr;
    QAction *mExportConfiguration = nullptr;
    QAction *ImportChannels1 = nullptr;
    QAction *ExportChannels1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *Undo1 = nullptr;
    QAction *Redo1 = nullptr;
    QAction *Cut1 = nullptr;
    QAction *Copy1 = nullptr;
    QAction *Paste1 = nullptr;
    QAction *Delete1 = nullptr;
    QAction *MoveUp1 = nullptr;
    QAction *MoveDown1 = nullptr;
    QAction *ClearAll1 = nullptr;
    QAction *InsertLine1 = nullptr;
    QAction *DeleteLine1 = nullptr;
    QAction *CompactLines1 = nullptr;
    QAction *USAStandard1 = nullptr;
    QAction *Upload1 = nullptr;
    QAction *Download1 = nullptr;
    QAction *CompareWithRadio1 = nullptr;
    QAction *ForceDeviceSN1 = nullptr;
    QAction *CheckLink1 = nullptr;
    QAction *ShowAllPorts1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenus();
    QWidget *BuildControlStrip();
    QWidget *BuildConfigurationPage();
    QWidget *BuildLogPage();
    QGroupBox *BuildDeviceGroup();
    QGroupBox *BuildRadioSettingsGroup();
    QGroupBox *BuildNetworkBridgeGroup();
    // The bridge group adds rows: a window too short for them grows, as far
    // as the screen allows, rather than squeeze every field.
    void GrowToShowEveryField();
    QGroupBox *BuildChannelTableGroup();

    void ConnectChannelCommands();
    void ConnectTableEditing();
    // Finishes a cell edit, then runs `change` as one step of the history.
    void RunTableStep(const QString &name, const std::function<void()> &change);
    void ConnectRadioAndFileCommands();
    void ConnectDocumentCommands();
    void ConnectCompareCommand();
    // Reads the radio and shows how it differs from the window; the window
    // takes nothing of it unless asked, row by row.
    void CompareWithRadio();
    // Unsaved changes are about to be replaced: the user saves them,
    // discards them or cancels. True when the caller may go on.
    bool MaySetWorkAside();
    // Saves through the Save dialog; true when the file was written.
    bool SaveDocument();
    // The window now shows `path` as saved or opened (empty: as downloaded).
    void SetDocument(const QString &path);
    void ShowTitle();
    void ShowPortDevice();
    // Download and Upload need a port; Upload also a configuration to send.
    void ShowTransfersEnabled();
    // A close asked for while a transfer runs: the user decides whether to
    // stop it; the window then closes once the transfer has unwound.
    bool MayCloseNow();
    void TransferRunningChanged(bool running);
    void ApplySettings();
    SettingsRecord CollectSettings() const;

    FormModel m_form;
    LogModel m_log;
    ChannelTableHistory m_history{m_form.Grid};
    UnsavedChanges m_unsaved{m_history.Stack()};
    QString m_documentFile;
    QtPrompts m_prompts;
    PromptsSwitch m_activePrompts;
    std::unique_ptr<TavoRadio> m_radio;
    std::unique_ptr<Workflows> m_workflows;
    PortListWatcher *m_portWatcher = nullptr;
    bool m_shown = false;
    bool m_closed = false;
    bool m_closeAfterTransfer = false;
    QShortcut *m_stopShortcut = nullptr;
    // Settings.ini was there but could not be read; the box at start said so.
    bool m_settingsUnreadable = false;
};

