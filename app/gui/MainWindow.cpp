/*
 * Builds the main window's menus, control strip, configuration and log pages and status bar, and
 * wires their commands to the form model, the radio and its workflows. Handlers run through
 * RunGuarded, which turns a thrown error into an error message. Start-up work waits for the first
 * show (log handlers, settings, fitting on screen). Closing goes through closeEvent, which may ask
 * to stop a running transfer and then close again once TransferRunningChanged reports its end;
 * FormClose closes the radio and writes the settings, and the destructor drops the widgets and the
 * log and status handlers before the members they use.
 */
#include "app/gui/MainWindow.h"

#include "app/core/ConfigFileCommands.h"
#include "app/core/ConfigurationExport.h"
#include "app/core/FormRuns.h"
#include "app/core/LinkCheckCommand.h"
#include "app/core/LogFile.h"
#include "app/core/VersionText.h"
#include "app/core/WriteConfirmation.h"
#include "app/gui/ChannelGridView.h"
#include "app/gui/FitFormOnScreen.h"
#include "app/gui/ShowInFileManager.h"
#include "channels/ChannelEditing.h"
#include "app/core/UploadCheck.h"
#include "channels/GridCleanup.h"
#include "channels/UsaStandardChannels.h"
#include "files/SettingsFile.h"
#include "radio/ComPorts.h"
#include "app/gui/NetworkPortDialog.h"
#include "app/gui/PortListWatcher.h"
#include "radio/PortInfo.h"
#include "radio/AnyPort.h"
#include "util/Error.h"
#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QProgressBar>
#include <QShortcut>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QLabel>

#include <algorithm>
#include <exception>

namespace {
// The minimum is enforced by setMinimumSize and again when settings are applied: a stored width of
// 500 becomes 735.
constexpr int kMinWidth = 735;
constexpr int kMinHeight = 620;
// The design size holds only until ApplySettings places the window at first show.
constexpr int kDesignWidth = 860;
constexpr int kDesignHeight = 731;
} // namespace

// The initialisers use earlier members (m_activePrompts refers to m_prompts, m_workflows to the
// radio and active prompts), so they rely on the members being declared in this order.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(this)
    , m_activePrompts(m_prompts)
    , m_radio(std::make_unique<TavoRadio>(std::make_unique<AnyPort>()))
    , m_workflows(std::make_unique<Workflows>(*m_radio, m_activePrompts))
{
    ShowTitle();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    BuildMenus();
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildControlStrip());
    PageControl = new QTabWidget;
    PageControl->addTab(BuildConfigurationPage(), QStringLiteral("Radio Configuration"));
    PageControl->addTab(BuildLogPage(), QStringLiteral("Log"));
    layout->addWidget(PageControl, 1);
    setCentralWidget(central);

    StatusText = new QLabel;
    statusBar()->addWidget(StatusText, 1);
    // The status line shows whatever text the log model reports as status.
    connect(&m_log, &LogModel::StatusChanged, StatusText, &QLabel::setText);
    Progress = new QProgressBar;
    Progress->setMaximumWidth(200);
    Progress->setTextVisible(true);
    // The progress bar and Stop button stay hidden until the workflows report progress or a
    // running transfer.
    Progress->hide();
    statusBar()->addPermanentWidget(Progress);
    btStop = new QPushButton(QStringLiteral("Stop"));
    btStop->setToolTip(QStringLiteral("Stops the transfer after the exchange under way (Esc)."));
    btStop->hide();
    statusBar()->addPermanentWidget(btStop);
    connect(btStop, &QPushButton::clicked, this, [this] { m_workflows->RequestStop(); });
    // Only while a transfer runs, and only in this window: Esc keeps
    // cancelling dialogs and cell edits.
    m_stopShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_stopShortcut->setContext(Qt::WindowShortcut);
    // Starts off; TransferRunningChanged turns it on only while a transfer runs.
    m_stopShortcut->setEnabled(false);
    connect(m_stopShortcut, &QShortcut::activated, this, [this] { m_workflows->RequestStop(); });
    connect(m_workflows.get(), &Workflows::RunningChanged, this, &MainWindow::TransferRunningChanged);

    setMinimumSize(kMinWidth, kMinHeight);
    move(0, 0);
    resize(kDesignWidth, kDesignHeight);

    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    connect(btLoadValid, &QPushButton::clicked, this, [this] { RunGuarded([this] { btLoadValidClick(); }); });
    connect(&m_form.Port, &ListField::IndexChanged, this, &MainWindow::ShowPortDevice);
    m_portWatcher = new PortListWatcher(m_form.Port, *m_workflows, this);
    // After each port refresh the port list's descriptions are shown again for the new items.
    connect(m_portWatcher, &PortListWatcher::Refreshed, this, [this] { ShowPortDescriptions(*cbCOM); });
    connect(ShowAllPorts1, &QAction::toggled, m_portWatcher, &PortListWatcher::SetShowAll);
    connect(m_portWatcher, &PortListWatcher::NetworkPortWanted, this, [this] {
        RunGuarded([this] {
            // A cancelled dialog gives an empty optional, and nothing is added.
            if (const std::optional<PortAddress> server = AskForNetworkPort(ActivePrompts(), TargetOfForm(m_form).baud))
                m_portWatcher->AddNetworkPort(*server);
        });
    });
    connect(&m_form.Port, &ListField::IndexChanged, this, &MainWindow::ShowTransfersEnabled);
    connect(&m_form.UploadEnabled, &FlagField::Changed, this, &MainWindow::ShowTransfersEnabled);
    // Called once now so the transfer controls start out matching the current port and upload
    // flag.
    ShowTransfersEnabled();
    connect(&m_form.ExtendedLogging, &FlagField::Changed, m_radio.get(), &TavoRadio::SetExtendedLogging);
    ConnectChannelCommands();
    ConnectRadioAndFileCommands();
    ConnectDocumentCommands();
    ConnectCompareCommand();
    connect(ForceDeviceSN1, &QAction::triggered, this, [this] { RunGuarded([this] { ForceDeviceSN1Click(); }); });
}

MainWindow::~MainWindow()
{
    // The widgets must go before the models they show, which are members and
    // would otherwise die first.
    delete takeCentralWidget();
    // These handlers capture this window; clearing them keeps later logging from reaching a
    // destroyed window.
    SetLogHandler({});
    SetMainFormLog({});
    SetStatusHandler({});
}

// A VexrError shows its own message and any other std::exception its what() text read as local
// 8-bit; any other thrown type passes through.
void MainWindow::RunGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const VexrError &e) {
        ActivePrompts().ShowMessage(MessageKind::Error, e.Message());
    } catch (const std::exception &e) {
        ActivePrompts().ShowMessage(MessageKind::Error, QString::fromLocal8Bit(e.what()));
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown makes FormShow run only on the first show; later shows, such as after a restore,
    // skip it.
    if (!m_shown) {
        m_shown = true;
        RunGuarded([this] { FormShow(); });
    }
}

// No transfer: close at once. A stop already asked for: refuse silently and wait. Otherwise ask; a
// yes asks the run to stop and remembers to close, and TransferRunningChanged closes later; a no
// keeps the window open.
bool MainWindow::MayCloseNow()
{
    if (!m_workflows->Running())
        return true;
    if (m_closeAfterTransfer)
        return false;
    const bool stop = ActivePrompts().AskYesNo(
        MessageKind::Warning, QStringLiteral("A transfer with the radio is running. Stop it and close the window?"));
    // The transfer may have ended while the question was open.
    if (stop && !m_workflows->Running())
        return true;
    if (stop) {
        m_closeAfterTransfer = true;
        m_workflows->RequestStop();
    }
    return false;
}

void MainWindow::TransferRunningChanged(bool running)
{
    // The Stop button and Esc shortcut exist only while a transfer runs.
    btStop->setVisible(running);
    m_stopShortcut->setEnabled(running);
    if (running || !m_closeAfterTransfer)
        return;
    // Never closed under a running wait: the transfer's frames are still
    // unwinding when this is called.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // MaySetWorkAside is asked only until a close has been accepted, and FormClose runs at most
    // once however many close events follow.
    if (!MayCloseNow() || (!m_closed && !MaySetWorkAside())) {
        event->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    event->accept();
}

void MainWindow::FormShow()
{
    Stat(QStringLiteral("Initializing..."));
    // The handlers go in before ApplySettings so its log lines and messages reach this window's
    // log.
    SetLogHandler([this](const QString &text) { Log(text); });
    SetMainFormLog([this](const QString &text) { Log(text); });
    SetStatusHandler([this](const QString &text) { Stat(text); });
    LogLine(QStringLiteral("VexR_Programmer %1").arg(VersionText()));
    LogLine(QStringLiteral(" running from %1").arg(QApplication::applicationFilePath()));
    ApplySettings();
    m_form.DeviceInfo.WriteStartLabels();
    PageControl->setCurrentIndex(0);
    m_form.RadioModeChanged();
    // Fitting comes after ApplySettings has moved and resized the window from the stored values.
    FitFormOnScreen(*this);
    Stat(QStringLiteral("Ready..."));
}

void MainWindow::ApplySettings()
{
    // A missing key keeps what the window shows now.
    const bool firstStart = !QFileInfo::exists(SettingsFilePath());
    SettingsRecord defaults = CollectSettings();
    // Empty, so a file without a port key leaves no port named.
    defaults.COMPort = QString();
    defaults.LastConfigurationFile = DefaultConfigurationFile();
    QString problem;
    const SettingsRecord r = ReadSettings(defaults, &problem);
    // Remembered so FormClose does not report the same unreadable file again.
    m_settingsUnreadable = !problem.isEmpty();
    if (m_settingsUnreadable)
        ActivePrompts().ShowMessage(MessageKind::Error, problem);

    const QRect placed = PlacementFromSettings(r.Left, r.Top, qMax(r.Width, kMinWidth), qMax(r.Height, kMinHeight),
                                               ScreenRectForFitting());
    move(placed.topLeft());
    // Raised to the minimum both before and after fitting: a stored width of 600 becomes 735, and
    // on a 700-wide screen the fitted 700 is raised back to 735.
    resize(qMax(placed.width(), kMinWidth), qMax(placed.height(), kMinHeight));
    // The list shows the ports present; a port named but away is selected
    // when it comes. The very first start picks the first port there is.
    m_portWatcher->SetNetworkPorts(r.NetworkPorts);
    m_portWatcher->Choose(r.COMPort);
    // Only on the first start, with no port chosen, at least one item and the first item not the
    // network entry; later starts leave a missing port unselected.
    if (firstStart && m_form.Port.Index() < 0 && m_form.Port.Count() > 0
        && m_form.Port.Items().first() != kNetworkPortItem)
        m_form.Port.SetIndex(0);
    m_form.Baud.SetIndex(r.BAUDRate);
    m_form.LastConfigurationFile = r.LastConfigurationFile;
    m_form.ExtendedLogging.SetValue(r.ExtendedLogging);
    m_form.BackupBeforeUpload.SetValue(r.BackupBeforeUpload);
    m_form.VerifyAfterUpload.SetValue(r.VerifyAfterUpload);
    m_form.WriteEverySetting.SetValue(r.WriteEverySetting);
    m_form.ConfirmChanges.SetValue(r.ConfirmChanges);
    m_form.SaveCasterPassword.SetValue(r.SaveCasterPassword);
    try {
        // A rejected password is logged and reported but does not stop the start.
        m_radio->SetProgrammingPassword(r.ProgrammingPassword);
    } catch (const VexrError &e) {
        LogLine(QStringLiteral(" !ProgrammingPassword in the settings file ignored: %1").arg(e.Message()));
        ActivePrompts().ShowMessage(MessageKind::Error,
                                    QStringLiteral("The ProgrammingPassword in %1 is not used: %2\r\nThe factory "
                                                   "password is used instead.")
                                        .arg(QDir::toNativeSeparators(SettingsFilePath()), e.Message()));
    }
}

// Reads the window's geometry and the form's settings; ApplySettings also uses it as the defaults
// for missing keys.
SettingsRecord MainWindow::CollectSettings() const
{
    SettingsRecord r;
    r.Left = x();
    r.Top = y();
    r.Width = width();
    r.Height = height();
    r.COMPort = m_form.Port.Text();
    r.NetworkPorts = m_portWatcher->NetworkPorts();
    r.BAUDRate = m_form.Baud.Index();
    r.LastConfigurationFile = m_form.LastConfigurationFile;
    r.ExtendedLogging = m_form.ExtendedLogging.Value();
    r.BackupBeforeUpload = m_form.BackupBeforeUpload.Value();
    r.VerifyAfterUpload = m_form.VerifyAfterUpload.Value();
    r.WriteEverySetting = m_form.WriteEverySetting.Value();
    r.ConfirmChanges = m_form.ConfirmChanges.Value();
    r.SaveCasterPassword = m_form.SaveCasterPassword.Value();
    return r;
}

void MainWindow::FormClose()
{
    // The radio is closed before the settings are written, so a failing write still leaves it
    // closed.
    m_radio->Close();
    try {
        WriteSettings(CollectSettings());
    } catch (const VexrError &e) {
        // Called from closeEvent, so the box shows while the window is
        // still there. A file the start already reported as unreadable is
        // left alone on purpose: a second box would say nothing new.
        LogLine(QStringLiteral(" !Settings not saved: %1").arg(e.Message()));
        if (!m_settingsUnreadable) {
            ActivePrompts().ShowMessage(MessageKind::Error,
                                        QStringLiteral("Your settings could not be saved.\r\n%1").arg(e.Message()));
        }
    }
}

void MainWindow::ForceDeviceSN1Click()
{
    const std::optional<QString> sn =
        ActivePrompts().InputText(QStringLiteral("Serial Number Override"), QStringLiteral("New Serial Number"),
                                  m_form.DeviceInfo.Cell(InfoGridModel::SerialRow, 1));
    // A cancelled prompt changes nothing; otherwise the serial cell is overwritten and uploading
    // is turned on.
    if (!sn)
        return;
    m_form.DeviceInfo.SetCell(InfoGridModel::SerialRow, 1, *sn);
    m_form.UploadEnabled.SetValue(true);
}

void MainWindow::btClearLogClick()
{
    m_log.Clear();
}

void MainWindow::btSaveLogToFileClick()
{
    SaveLogToFile(m_log, ActivePrompts(), m_form.LastConfigurationFile);
}

void MainWindow::ConnectChannelCommands()
{
    ChannelGridModel &grid = m_form.Grid;
    // The name and change are copied into each slot, so the lambdas built below outlive this call.
    const auto onTrigger = [this](QAction *action, const QString &name, const std::function<void()> &change) {
        connect(action, &QAction::triggered, this, [this, name, change] { RunTableStep(name, change); });
    };
    onTrigger(MoveUp1, QStringLiteral("Move Up"), [&grid] { MoveChannelUp(grid); });
    onTrigger(MoveDown1, QStringLiteral("Move Down"), [&grid] { MoveChannelDown(grid); });
    onTrigger(ClearAll1, QStringLiteral("Clear All"), [&grid] { ClearAllChannels(grid); });
    onTrigger(InsertLine1, QStringLiteral("Insert Line"), [&grid] { InsertChannelRow(grid); });
    onTrigger(DeleteLine1, QStringLiteral("Delete Line"), [&grid] { DeleteChannelRow(grid); });
    onTrigger(CompactLines1, QStringLiteral("Compact Lines"), [&grid] { CompactGrid(grid); });
    onTrigger(USAStandard1, QStringLiteral("USA Standard"), [&grid] { FillUsaStandardChannels(grid); });
    connect(btForce125, &QPushButton::clicked, this,
            [this, &grid] { RunTableStep(QStringLiteral("Force 12.5 KHz BW"), [&grid] { ForceBandwidth12k5(grid); }); });
    connect(btForce25, &QPushButton::clicked, this,
            [this, &grid] { RunTableStep(QStringLiteral("Force 25 KHz BW"), [&grid] { ForceBandwidth25(grid); }); });
    connect(btFCCCheck, &QPushButton::clicked, this, [this] { RunGuarded([this] { btFCCCheckClick(); }); });
    connect(Grid, &ChannelGridView::FocusLeft, this, [this, &grid] {
        RunGuarded([this, &grid] {
            // The edit is finished first so the cell still being typed in is cleaned up too.
            Grid->FinishEditing();
            // Texts as a download or Open left them only take their normal
            // form: the same channels, nothing to undo or to save.
            if (m_history.Stack().isClean())
                CleanupGrid(grid);
            else
                m_history.Record(QStringLiteral("Clean Up"), [&grid] { CleanupGrid(grid); });
        });
    });
    // Each key released in a cell editor runs GridKeyUp on the grid's model.
    connect(Grid, &ChannelGridView::KeyReleased, this, [this, &grid] { RunGuarded([&grid] { GridKeyUp(grid); }); });
    ConnectTableEditing();
}

void MainWindow::btFCCCheckClick()
{
    VerifyFrequencies(m_form, ActivePrompts());
}

void MainWindow::btLoadValidClick()
{
    // The ports present, as the list shows them but checked one by one on
    // the status line.
    const QString chosen = m_form.Port.Text();
    const bool server = PortAddress::Parse(chosen, kHighestListedPort).IsNetwork();
    // A network address is not a COM port, so the scan gets no port to preselect and Choose
    // selects the address again afterwards.
    const ComPortScan scan = LoadComPorts(server ? QString() : chosen);
    // Show-all is turned off because the list now holds what this scan found.
    ShowAllPorts1->setChecked(false);
    m_form.Port.SetItems(m_portWatcher->WithNetworkPorts(scan.items), scan.selected);
    if (server)
        m_portWatcher->Choose(chosen);
    ShowPortDescriptions(*cbCOM);
    ShowPortDevice();
}

void MainWindow::ShowTransfersEnabled()
{
    // Download and Compare need only a chosen port; Upload also needs UploadEnabled, which
    // ForceDeviceSN1Click sets.
    const bool port = m_form.Port.Index() >= 0;
    btDownload->setEnabled(port);
    Download1->setEnabled(port);
    CompareWithRadio1->setEnabled(port);
    btUpload->setEnabled(port && m_form.UploadEnabled.Value());
    Upload1->setEnabled(port && m_form.UploadEnabled.Value());
}

// Linux has no COM ports: the hint tells which device the selection stands for.
void MainWindow::ShowPortDevice()
{
    QString hint = QStringLiteral("Enter the COM port number that is connected to the radio.");
    const PortAddress chosen =
        PortAddress::Parse(m_form.Port.Index() >= 0 ? m_form.Port.Text() : QString(), kHighestListedPort);
    // A server's address is shown whole; a port number needs the list's
    // usual width.
    constexpr int kPortNameLength = 7;
    // A COM port keeps a width of 7 characters; a server address longer than that widens the list
    // to fit it, for instance to 20 for a 20-character address.
    cbCOM->setMinimumContentsLength(chosen.IsNetwork() ? std::max<int>(kPortNameLength, chosen.Text().size())
                                                       : kPortNameLength);
    if (chosen.IsNetwork()) {
        cbCOM->setToolTip(hint + QLatin1Char('\n') + NetworkPortTip(chosen));
        return;
    }
    // Neither COM nor network gives 0, which leaves the hint without a device line.
    const int n = chosen.IsCom() ? chosen.ComNumber() : 0;
    const QString device = n > 0 ? ComPortDevice(n) : QString();
    if (!device.isEmpty())
        hint += QStringLiteral("\nCOM %1 is %2%3").arg(n).arg(QDir::toNativeSeparators(device),
                                                          ComPortExists(n) ? QString() : QStringLiteral(" (not present)"));
    const QString description = device.isEmpty() ? QString() : PortDescriptions().Of(device);
    if (!description.isEmpty())
        hint += QStringLiteral(": ") + description;
    cbCOM->setToolTip(hint);
}

void MainWindow::ConnectRadioAndFileCommands()
{
    // A window closing after a stopped run says nothing more.
    const auto show = [this](const RunOutcome &outcome) {
        if (!m_closeAfterTransfer)
            ShowRunOutcome(ActivePrompts(), outcome);
    };
    const auto download = [this, show] {
        RunGuarded([this, show] {
            // A download asked for while a run goes on is refused by the
            // run itself; only one that will replace the form asks first.
            if (!m_workflows->Running() && !MaySetWorkAside())
                return;
            const RunOutcome outcome = DownloadIntoForm(*m_workflows, m_form, ActivePrompts(), false);
            // The form now shows what the radio holds.
            if (outcome.ReadWhole())
                SetDocument(QString());
            show(outcome);
        });
    };
    const auto upload = [this, show] {
        RunGuarded([this, show] {
            // Options are read from the form at every upload, so a changed checkbox applies to the
            // next one.
            Workflows::UploadOptions options;
            options.backup = m_form.BackupBeforeUpload.Value();
            options.verify = m_form.VerifyAfterUpload.Value();
            options.writeEverySetting = m_form.WriteEverySetting.Value();
            m_workflows->SetUploadOptions(options);
            // With ConfirmChanges off an empty function is passed; with it on each planned write
            // list is shown in a yes/no question before writing.
            m_workflows->SetWriteConfirmation(
                m_form.ConfirmChanges.Value() ? Workflows::WriteConfirmation([this](const Workflows::PlannedWrites &planned) {
                    const WriteConfirmationTexts texts = WriteConfirmationTextsOf(planned);
                    return ActivePrompts().AskYesNoOverList(texts.text, texts.lines, texts.question);
                })
                                              : Workflows::WriteConfirmation());
            show(UploadFromForm(*m_workflows, m_form, ActivePrompts(), Workflows::FccAnswer::Ask, false));
        });
    };
    connect(btDownload, &QPushButton::clicked, this, download);
    connect(Download1, &QAction::triggered, this, download);
    connect(btUpload, &QPushButton::clicked, this, upload);
    connect(Upload1, &QAction::triggered, this, upload);
    connect(m_workflows.get(), &Workflows::ProgressChanged, this, [this](int done, int total) {
        // The bar shows only while total is above 0; the range's top is at least 1 because a 0..0
        // range makes QProgressBar show a busy indicator.
        Progress->setVisible(total > 0);
        // QProgressBar repaints at once on every new percentage; with
        // updates held back the change is drawn on the next event-loop turn
        // (setUpdatesEnabled(true) asks for it), as everything else is.
        Progress->setUpdatesEnabled(false);
        Progress->setRange(0, qMax(total, 1));
        Progress->setValue(done);
        Progress->setUpdatesEnabled(true);
    });

    connect(CheckLink1, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            // A cell still being typed in counts as the window shows it.
            Grid->FinishEditing();
            CheckLinkAgainstFile(m_form, m_log, ActivePrompts());
        });
    });
    connect(mExportConfiguration, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            // The listing is written through the prompts, and the callback then shows the written
            // file in the file manager.
            ExportListingAs(m_form, m_log, ActivePrompts(),
                                      [](const QString &file) { ShowInFileManager(file); });
        });
    });
}
