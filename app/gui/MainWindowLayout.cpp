// The window's widgets: control strip, the two tabs, menus and status bar,
// each bound to the form model.
#include "app/gui/CasterTestButton.h"
#include "app/gui/ChannelGridView.h"
#include "app/gui/FieldBinding.h"
#include "app/gui/FitFormOnScreen.h"
#include "app/gui/LogView.h"
#include "app/gui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Builds an empty combo box with only its tooltip set; it has no parent until a layout or form row
// takes it, and that layout's widget then owns it.
QComboBox *Combo(const QString &hint)
{
    auto *combo = new QComboBox;
    combo->setToolTip(hint);
    return combo;
}

// The line-edit counterpart of Combo: empty, tooltip only, owned by whatever layout it is added
// to.
QLineEdit *Edit(const QString &hint)
{
    auto *edit = new QLineEdit;
    edit->setToolTip(hint);
    return edit;
}

// An edit with a unit label behind it.
QWidget *WithUnit(QWidget *field, const QString &unit)
{
    // The row is a plain container, so the returned widget, not `field`, is what a form row holds.
    // A label made by QFormLayout for that row would be buddied to the container, which is why
    // callers pair it with BuddyLabel.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // Zero margins keep the field's left edge flush with the unwrapped fields in the same form
    // column.
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the field all extra width; the unit label stays at its size hint, for
    // example "minutes" or "Volts".
    layout->addWidget(field, 1);
    layout->addWidget(new QLabel(unit));
    return row;
}

// A secret's edit, masked, with a "Show" button beside it that reveals the
// text while it is down; the button is reached with Tab like any field.
QWidget *MaskedWithShowToggle(QLineEdit *edit)
{
    // The edit starts masked; only a checked Show button unmasks it.
    edit->setEchoMode(QLineEdit::Password);
    auto *show = new QToolButton;
    show->setText(QStringLiteral("Show"));
    show->setCheckable(true);
    show->setToolTip(QStringLiteral("Shows the password while pressed in."));
    show->setAccessibleName(QStringLiteral("Show password"));
    // The edit is the connection's context, so the connection goes away with the edit. Each toggle
    // sets the mode from the checked state, so unchecking always masks the text again.
    QObject::connect(show, &QToolButton::toggled, edit, [edit](bool shown) {
        edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(show);
    return row;
}

// A label whose Alt accelerator (the letter after "&") focuses `field`.
QLabel *BuddyLabel(const QString &text, QWidget *field)
{
    // Setting the buddy on the edit itself matters when the edit sits inside a wrapper row: Alt
    // plus the letter after "&" then focuses the edit rather than the container, which takes no
    // focus.
    auto *label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

// Installs the form on `parent` and returns it. Labels are right-aligned against the fields, every
// field that is not fixed-size widens with the column, and rows are 3 pixels apart to keep the
// groups compact.
QFormLayout *RightAlignedForm(QWidget *parent)
{
    auto *form = new QFormLayout(parent);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(3);
    return form;
}
} // namespace

// The top strip holds the logo, the port and baud boxes, and the transfer buttons. Its fixed
// 47-pixel height stops it from taking any vertical space when the window grows.
QWidget *MainWindow::BuildControlStrip()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("gbControl"));
    strip->setFixedHeight(47);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 4, 4, 4);

    auto *logo = new QLabel;
    // A finished bitmap: drawing the lettering at start-up would load a
    // second, bold font face before the window could show.
    logo->setPixmap(QPixmap(QStringLiteral(":/vexr/logo.png")));
    // The size is fixed at 84 by 36, so the strip's layout does not depend on the pixmap. If the
    // resource does not load, the pixmap is null and the label keeps its place empty.
    logo->setFixedSize(84, 36);
    row->addWidget(logo);

    // The buddy for this label's Alt+T is set below, once cbCOM exists.
    auto *portLabel = new QLabel(QStringLiteral("COM Por&t"));
    row->addWidget(portLabel);
    cbCOM = Combo(QStringLiteral("Enter the COM port number that is connected to the radio."));
    // Seven characters of width are reserved, whatever port names the list holds.
    cbCOM->setMinimumContentsLength(7);
    // Sized by that length, not by measuring all 256 port names.
    cbCOM->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The placeholder shows while the box has no current entry, for example when the port list is
    // empty.
    cbCOM->setPlaceholderText(QStringLiteral("No port"));
    // The open list shows what each port is in a second column.
    auto *portView = new QTreeView;
    portView->setHeaderHidden(true);
    portView->setRootIsDecorated(false);
    portView->setItemsExpandable(false);
    portView->setUniformRowHeights(true);
    portView->setAllColumnsShowFocus(true);
    cbCOM->setView(portView);
    Bind(cbCOM, m_form.Port);
    portLabel->setBuddy(cbCOM);
    row->addWidget(cbCOM);

    btLoadValid = new QPushButton(QStringLiteral("Load COMs"));
    row->addWidget(btLoadValid);

    auto *baudLabel = new QLabel(QStringLiteral("B&AUD"));
    row->addWidget(baudLabel);
    cbBaud = Combo(QStringLiteral("Enter the Baud rate that the radio is configured to."));
    Bind(cbBaud, m_form.Baud);
    baudLabel->setBuddy(cbBaud);
    row->addWidget(cbBaud);

    // The stretch pushes Download and Upload to the strip's right edge, away from the port
    // controls.
    row->addStretch(1);
    btDownload = new QPushButton(QStringLiteral("Download from Radio"));
    btDownload->setToolTip(QStringLiteral("Download (read) the current configuration from the radio."));
    row->addWidget(btDownload);
    btUpload = new QPushButton(QStringLiteral("Upload to Radio"));
    btUpload->setToolTip(QStringLiteral("Upload any configuration changes to the radio."));
    row->addWidget(btUpload);
    return strip;
}

QGroupBox *MainWindow::BuildDeviceGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Device Information"));
    auto *layout = new QVBoxLayout(group);
    // A read-only, headerless table of the model's device information, sized so that every row
    // shows without scrolling.
    gInfo = new QTableView;
    gInfo->setModel(&m_form.DeviceInfo);
    gInfo->horizontalHeader()->hide();
    gInfo->verticalHeader()->hide();
    // The default and minimum row heights are both 18, so rows can neither grow nor shrink away
    // from the height worked out below.
    gInfo->verticalHeader()->setDefaultSectionSize(18);
    gInfo->verticalHeader()->setMinimumSectionSize(18);
    gInfo->setColumnWidth(0, 108);
    gInfo->horizontalHeader()->setStretchLastSection(true);
    // With no edit triggers and no focus, Tab passes over the table and the user cannot change its
    // cells.
    gInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gInfo->setFocusPolicy(Qt::NoFocus);
    gInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each of the model's kRows rows takes 18 pixels, plus the frame on top and bottom. With a
    // 1-pixel frame that is 18 per row plus 2, so the vertical scroll bar, which is off anyway, is
    // never needed.
    gInfo->setFixedHeight(18 * InfoGridModel::kRows + 2 * gInfo->frameWidth());
    // The width is 108 for the fixed first column plus 122 for the value column, which stretches
    // into any extra width.
    gInfo->setMinimumWidth(108 + 122 + 2 * gInfo->frameWidth());
    layout->addWidget(gInfo);
    return group;
}

QGroupBox *MainWindow::BuildRadioSettingsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Radio Settings"));
    QFormLayout *form = RightAlignedForm(group);

    auto *mode = Combo(QStringLiteral(
        "Select the radio mode from Tx only, Rx only, Tx&Rx, Repeater and Network Bridge modes."));
    Bind(mode, m_form.RadioMode);
    // Connected to the field's own signal rather than the combo box's, so RadioModeChanged runs
    // whenever the field reports a new index.
    connect(&m_form.RadioMode, &ListField::IndexChanged, this, [this] { m_form.RadioModeChanged(); });
    // The string form of addRow makes the label and buddies it to the combo box, so Alt+M focuses
    // the mode box directly.
    form->addRow(QStringLiteral("Radio &Mode"), mode);

    auto *channel = Edit(QStringLiteral("Selects the current operating channel from the frequency list."));
    Bind(channel, m_form.CurrentChannel);
    form->addRow(QStringLiteral("Current Radio C&hannel"), channel);

    auto *protocol = Combo(QStringLiteral("Select the transmit and receive protocol."));
    Bind(protocol, m_form.Protocol);
    form->addRow(QStringLiteral("Over-the-Air &Protocol"), protocol);

    auto *fec = new QCheckBox;
    fec->setToolTip(QStringLiteral("Enable Forward Error Correction"));
    Bind(fec, m_form.Fec);
    form->addRow(QStringLiteral("FEC (Forward Error Correctio&n)"), fec);

    auto *power = Combo(QStringLiteral("Select the radio transmit power"));
    Bind(power, m_form.OutputPower);
    form->addRow(QStringLiteral("&Output Power"), power);

    auto *link = Combo(QStringLiteral("The radio broadcast and receive link rate in bits-per-second."));
    Bind(link, m_form.LinkRate);
    form->addRow(QStringLiteral("Over-the-Air Lin&k Rate"), link);

    auto *uart = Combo(QStringLiteral("Set the Baud rate for the radio serial connection, this is the baud rate "
                                      "over the cable, not the over-the-air broadcast."));
    Bind(uart, m_form.UartRate);
    form->addRow(QStringLiteral("UART (Cable) &baud Rate"), uart);

    auto *callSign = Edit(QStringLiteral(
        "Enter your FCC Call Sign. The FCC requires that your Call Sign be broadcast in Morse Code once every 15 "
        "minutes when a radio is used in the USA."));
    Bind(callSign, m_form.CallSign);
    form->addRow(QStringLiteral("Call &Sign (CW Morse Code)"), callSign);

    auto *interval = Edit(QStringLiteral(
        "Set the broadcast interval. The FCC requires that your Call Sign be broadcast at least once every "
        "15-minutes. While the Call Sign is transmitted, the radio won\u2019t receive, transmit or repeat "
        "corrections."));
    Bind(interval, m_form.CallSignInterval);
    // BuddyLabel is used because the edit sits inside a WithUnit row, and a label made by addRow
    // would be buddied to that row instead.
    form->addRow(BuddyLabel(QStringLiteral("Call Sign &Interval (default 15)"), interval),
                 WithUnit(interval, QStringLiteral("minutes")));

    auto *warn = Edit(QStringLiteral(
        "Set the voltage which will cause a front panel warning if the power supply / battery falls below. "
        "Typically this is set to 11.0 volts."));
    Bind(warn, m_form.LowVoltageWarning);
    form->addRow(BuddyLabel(QStringLiteral("Low Voltage &Warning"), warn), WithUnit(warn, QStringLiteral("Volts")));

    auto *disable = Edit(QStringLiteral(
        "Set the voltage which will cause the radio to stop transmitting if the power supply / battery falls "
        "below. Typically, this is set to 10.5 volts."));
    Bind(disable, m_form.TxDisableVoltage);
    form->addRow(BuddyLabel(QStringLiteral("Low Voltage Tx &Disable"), disable),
                 WithUnit(disable, QStringLiteral("Volts")));
    return group;
}

QGroupBox *MainWindow::BuildNetworkBridgeGroup()
{
    // The title is taken from the caption field now and then follows each Changed signal it sends.
    gbNetworkBridge = new QGroupBox(m_form.NetworkBridgeCaption.Text());
    connect(&m_form.NetworkBridgeCaption, &TextField::Changed, gbNetworkBridge, &QGroupBox::setTitle);
    BindEnabled(gbNetworkBridge, m_form.NetworkBridgeEnabled);
    // The group's visibility is set once from the current value, because the Changed connection
    // below only covers later changes.
    gbNetworkBridge->setVisible(m_form.NetworkBridgeEnabled.Value());
    connect(&m_form.NetworkBridgeEnabled, &FlagField::Changed, gbNetworkBridge, &QWidget::setVisible);
    // Only a show needs more room. A zero-delay single shot runs GrowToShowEveryField once control
    // returns to the event loop, after the layout has laid out the newly visible group. Hiding the
    // group never shrinks the window.
    connect(&m_form.NetworkBridgeEnabled, &FlagField::Changed, this, [this](bool shown) {
        // After the layout has taken the shown group in.
        if (shown)
            QTimer::singleShot(0, this, &MainWindow::GrowToShowEveryField);
    });
    QFormLayout *form = RightAlignedForm(gbNetworkBridge);

    auto *type = Combo(QStringLiteral(
        "Choose the network server mode. The most common mode is NTRIP which typically requires a User Name and "
        "Password. TCP / DIP is also used for public networks, it is simpler and does not require a login."));
    Bind(type, m_form.ServerType);
    form->addRow(QStringLiteral("Server T&ype"), type);

    // Sixteen letters are free of the menus and of Alt+X, C, L and U, one
    // short of the radio settings, the port strip and the bridge together:
    // the bridge's fields differ among themselves, and where one shares a
    // letter with a radio setting, Alt+letter moves between the two.
    struct EditRow {
        // A Latin-1 literal, including its "&" accelerator, converted with fromLatin1 when the row
        // is added.
        const char *label;
        // Points into m_form, which lives as long as the window, so the pointer stays valid while
        // Bind uses it.
        TextField *field;
        QString hint;
        // Only the Password row sets this; a secret row is masked and gets a Show button.
        bool secret;
    };
    // One entry per bridge text field, added in this order, which is also the Tab order down the
    // group.
    const EditRow rows[] = {
        {"Ser&ver IP Address", &m_form.ServerAddress,
         QStringLiteral("Enter the V4 dotted IP address of the server to connect to. The address must be shorter "
                        "than 50 characters."),
         false},
        {"ServerP&ort", &m_form.ServerPort,
         QStringLiteral("Enter the Port of the internet server. For NTRIP servers this often is 2101."), false},
        {"Server &Mount Point", &m_form.MountPoint,
         QStringLiteral("Enter the \u2018Mount Point\u2019 for the NTRIP server. The name is limited to 20 "
                        "characters!"),
         false},
        {"User &Name", &m_form.UserName,
         QStringLiteral("Enter the \u2018User Name\u2019 for the NTRIP server, not used for IP / DIP. The "
                        "\u2018User Name\u2019 must be 15-characters or less."),
         false},
        {"&Password", &m_form.Password,
         QStringLiteral("Enter the \u2018Password\u2019 for the NTRIP server, not used for IP / DIP. The Password "
                        "must be 10 characters or less."),
         true},
        {"Client A&gent Name", &m_form.AgentName,
         QStringLiteral("Enter the \u2018Client Agent\u2019 name that should be sent to the remote NTRIP server. The "
                        "name must be 10 characters or less."),
         false},
        {"Cellular Modem &APN", &m_form.Apn,
         QStringLiteral("Enter the APN (Access Point Name) of the SIM card in the cellular modem, for example "
                        "\u2018broadband\u2019, \u2018vzwinternet\u2019 or \u2018fast.t-mobile.com\u2019. The APN "
                        "must be 10 characters or less."),
         false},
    };
    for (const EditRow &row : rows) {
        QLineEdit *edit = Edit(row.hint);
        Bind(edit, *row.field);
        if (row.secret) {
            // The placeholder appears only while the password edit is empty.
            edit->setPlaceholderText(QStringLiteral("not given: the radio keeps its own"));
            // The edit is wrapped together with its Show button, so the label needs BuddyLabel to
            // point Alt+P at the edit itself.
            form->addRow(BuddyLabel(QString::fromLatin1(row.label), edit), MaskedWithShowToggle(edit));
        } else {
            form->addRow(QString::fromLatin1(row.label), edit);
        }
    }
    auto *includePassword = new QCheckBox(QStringLiteral("Include the caster password"));
    includePassword->setToolTip(QStringLiteral("File > Save writes the caster password into the file only when this "
                                               "is checked. Backups always keep it, in a folder only you can read."));
    Bind(includePassword, m_form.SaveCasterPassword);
    // An empty label puts the check box in the field column, lined up with the edits above it.
    form->addRow(QString(), includePassword);
    // ActivePrompts returns the window's prompt switch, not a fixed dialog set, so prompts swapped
    // in later with SetPrompts also reach this button.
    form->addRow(QString(), new CasterTestButton(m_form, ActivePrompts()));
    return gbNetworkBridge;
}

// Does nothing until the window is visible; before that, no group has a real height to compare
// with its hint.
void MainWindow::GrowToShowEveryField()
{
    if (!isVisible())
        return;
    // The page's own size hint is taken from squeezed rows, so the groups of
    // the settings column say what they lack.
    QWidget *column = gbNetworkBridge->parentWidget();
    // Adds up, over each visible group box that is a direct child of the page, how far its height
    // falls short of its size hint. For example, a hint of 300 against a height of 260 adds 40,
    // and a group taller than its hint adds 0.
    int lacking = 0;
    for (QGroupBox *group : column->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (group->isVisible())
            lacking += qMax(0, group->sizeHint().height() - group->height());
    }
    // No group is squeezed, so the window keeps its size.
    if (lacking == 0)
        return;
    // Asks for the current height plus the shortfall at the current position, for example 600 + 40
    // = 640. The window keeps its width and takes whatever height the fitted rectangle allows on
    // the screen.
    const QRect fitted = FitRectOnScreen(QRect(pos(), QSize(width(), height() + lacking)), ScreenRectForFitting());
    resize(width(), fitted.height());
}

QGroupBox *MainWindow::BuildChannelTableGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Channel Table"));
    auto *layout = new QVBoxLayout(group);
    auto *buttons = new QHBoxLayout;
    // Unlike the two bandwidth buttons, Verify Frequencies has no tooltip.
    btFCCCheck = new QPushButton(QStringLiteral("Verify Frequencies"));
    btForce125 = new QPushButton(QStringLiteral("Force 12.5 KHz BW"));
    btForce125->setToolTip(QStringLiteral(
        "Set the bandwidth of all channels to 12.5 KHz. This is required for operation in the USA for most FCC "
        "licenses."));
    btForce25 = new QPushButton(QStringLiteral("Force 25 KHz BW"));
    btForce25->setToolTip(QStringLiteral(
        "Set the bandwidth of all channels to 25 KHz (wideband). This is not allowed in the USA for most FCC "
        "licenses."));
    buttons->addWidget(btFCCCheck);
    buttons->addWidget(btForce125);
    buttons->addWidget(btForce25);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The grid view is given both the channel model and the window's history, the same history
    // that the Compare dialog's changes are recorded into.
    Grid = new ChannelGridView(m_form.Grid, m_history);
    layout->addWidget(Grid, 1);
    return group;
}

QWidget *MainWindow::BuildConfigurationPage()
{
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(BuildDeviceGroup());
    left->addWidget(BuildRadioSettingsGroup());
    left->addWidget(BuildNetworkBridgeGroup());
    left->addStretch(1);
    // The settings column has stretch 0 and the channel table stretch 1, so extra width goes only
    // to the table. The addStretch above keeps the groups packed at the top of the column.
    columns->addLayout(left, 0);
    columns->addWidget(BuildChannelTableGroup(), 1);
    return page;
}

QWidget *MainWindow::BuildLogPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *buttons = new QHBoxLayout;
    auto *clear = new QPushButton(QStringLiteral("Clear Log"));
    // Clear Log and Save Log are connected here, each through RunGuarded, so an error from either
    // is shown in the error box instead of escaping the event handler.
    connect(clear, &QPushButton::clicked, this, [this] { RunGuarded([this] { btClearLogClick(); }); });
    cbExtendedLogging = new QCheckBox(QStringLiteral("Extended Logging"));
    Bind(cbExtendedLogging, m_form.ExtendedLogging);
    auto *save = new QPushButton(QStringLiteral("Save Log to File"));
    connect(save, &QPushButton::clicked, this, [this] { RunGuarded([this] { btSaveLogToFileClick(); }); });
    buttons->addWidget(clear);
    buttons->addWidget(cbExtendedLogging);
    cbBackupBeforeUpload = new QCheckBox(QStringLiteral("Backup before upload"));
    cbBackupBeforeUpload->setToolTip(QStringLiteral("Reads the radio into a file in the backups folder before an "
                                                    "upload writes anything."));
    Bind(cbBackupBeforeUpload, m_form.BackupBeforeUpload);
    cbVerifyAfterUpload = new QCheckBox(QStringLiteral("Verify after upload"));
    cbVerifyAfterUpload->setToolTip(QStringLiteral("Reads back what an upload wrote; the radio saves it only when "
                                                   "every value matches."));
    Bind(cbVerifyAfterUpload, m_form.VerifyAfterUpload);
    cbWriteEverySetting = new QCheckBox(QStringLiteral("Write every setting"));
    cbWriteEverySetting->setToolTip(QStringLiteral("An upload writes every setting and the whole channel table, not "
                                                   "only what differs from what the radio holds."));
    Bind(cbWriteEverySetting, m_form.WriteEverySetting);
    // The row order is Clear, Extended Logging, Backup, Write every setting, Verify, Save. Verify
    // is created before Write every setting but placed after it.
    buttons->addWidget(cbBackupBeforeUpload);
    buttons->addWidget(cbWriteEverySetting);
    buttons->addWidget(cbVerifyAfterUpload);
    buttons->addWidget(save);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    LogMemo = new LogView(m_log);
    layout->addWidget(LogMemo, 1);
    return page;
}

void MainWindow::BuildMenus()
{
    // Each action gets an application-wide shortcut context, so its key works while any window of
    // the program is active, not only while this one has focus.
    const auto add = [](QMenu *menu, const QString &text, const QKeySequence &shortcut) {
        QAction *action = menu->addAction(text);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::ApplicationShortcut);
        return action;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    Open1 = add(file, QStringLiteral("&Open..."), QKeySequence(QStringLiteral("Ctrl+O")));
    // Open Backup is added straight to the menu: it has no shortcut and keeps Qt's default window
    // context.
    OpenBackup1 = file->addAction(QStringLiteral("Open &Backup..."));
    Save1 = add(file, QStringLiteral("&Save..."), QKeySequence(QStringLiteral("Ctrl+S")));
    mExportConfiguration =
        add(file, QStringLiteral("&Export Configuration..."), QKeySequence(QStringLiteral("Ctrl+E")));
    BindEnabled(mExportConfiguration, m_form.ExportEnabled);
    file->addSeparator();
    // An empty key sequence leaves the import and export commands without a shortcut.
    ImportChannels1 = add(file, QStringLiteral("&Import Channels (CSV)..."), QKeySequence());
    ExportChannels1 = add(file, QStringLiteral("Export &Channels (CSV)..."), QKeySequence());
    file->addSeparator();
    Exit1 = add(file, QStringLiteral("E&xit"), QKeySequence(QStringLiteral("Alt+X")));

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // The cell being typed in stays open, and Undo names its typing.
    connect(edit, &QMenu::aboutToShow, this, [this] { Grid->RecordEditSoFar(); });
    Undo1 = add(edit, QStringLiteral("Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
    Redo1 = add(edit, QStringLiteral("Redo"), QKeySequence(QStringLiteral("Ctrl+Y")));
    // This replaces the single shortcut set by add. Ctrl+Y stays first, so it is the one the menu
    // shows, and Ctrl+Shift+Z also works.
    Redo1->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    edit->addSeparator();
    // These act on the grid only while it has the focus; elsewhere the keys
    // belong to the control that has it.
    const auto addGridOnly = [&add, edit](const QString &text, const QKeySequence &shortcut) {
        QAction *action = add(edit, text, shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return action;
    };
    Cut1 = addGridOnly(QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")));
    Copy1 = addGridOnly(QStringLiteral("C&opy"), QKeySequence(QStringLiteral("Ctrl+C")));
    Paste1 = addGridOnly(QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
    // The platform's standard Delete key rather than a fixed key name.
    Delete1 = addGridOnly(QStringLiteral("Delete"), QKeySequence(QKeySequence::Delete));
    edit->addSeparator();
    MoveUp1 = add(edit, QStringLiteral("Move &Up"), QKeySequence(QStringLiteral("F2")));
    MoveDown1 = add(edit, QStringLiteral("Move &Down"), QKeySequence(QStringLiteral("F3")));
    ClearAll1 = add(edit, QStringLiteral("&Clear All"), QKeySequence(QStringLiteral("Alt+C")));
    InsertLine1 = add(edit, QStringLiteral("&Insert Line"), QKeySequence(QStringLiteral("Ctrl+Ins")));
    DeleteLine1 = add(edit, QStringLiteral("D&elete Line"), QKeySequence(QStringLiteral("Ctrl+Del")));
    CompactLines1 = add(edit, QStringLiteral("Compact Lines"), QKeySequence(QStringLiteral("Alt+L")));
    USAStandard1 = add(edit, QStringLiteral("&USA Standard"), QKeySequence(QStringLiteral("Alt+U")));

    QMenu *radio = menuBar()->addMenu(QStringLiteral("&Radio"));
    Upload1 = add(radio, QStringLiteral("&Upload"), QKeySequence(QStringLiteral("Ctrl+U")));
    Download1 = add(radio, QStringLiteral("&Download"), QKeySequence(QStringLiteral("Ctrl+D")));
    // Compare, Force Device SN and Check Link have no shortcuts, so they run only from the menu.
    CompareWithRadio1 = radio->addAction(QStringLiteral("&Compare with Radio..."));
    ForceDeviceSN1 = radio->addAction(QStringLiteral("Force Device SN"));
    CheckLink1 = radio->addAction(QStringLiteral("Check &Link Against..."));
    CheckLink1->setToolTip(QStringLiteral("Checks whether the radio this window shows and the one a configuration "
                                          "file describes can hear each other."));
    radio->addSeparator();
    // Beside the port list there is no room left at the window's narrowest.
    ShowAllPorts1 = radio->addAction(QStringLiteral("Show &All Port Numbers"));
    // Checkable, so each trigger flips the checked state that says whether every port number is
    // listed.
    ShowAllPorts1->setCheckable(true);
    ShowAllPorts1->setToolTip(QStringLiteral("Lists COM 1 to COM 256, present or not, instead of the ports that are "
                                             "there."));
}
