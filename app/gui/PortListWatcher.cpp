/*
 * Keeps a ListField of ports in step with the device folder and the per-user port links, and holds
 * the serial servers listed after them. File-system changes go through Changed to the single-shot
 * m_settle timer, while m_poll drives Poll where the device folder is not watched; both paths end
 * in Refresh. During a workflow Refresh only sets m_pending, and the ProgressChanged handler
 * restarts the settle timer when the total drops to zero. m_wanted remembers the user's port while
 * it is absent, so Refresh can select it again. ShowPortDescriptions fills in tooltips and a
 * second column for a combo box that holds such a list.
 */
#include "app/gui/PortListWatcher.h"

#include "app/core/FormFields.h"
#include "app/core/Workflows.h"
#include "radio/ComPorts.h"
#include "radio/PortInfo.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

PortListWatcher::PortListWatcher(ListField &ports, Workflows &workflows, QObject *parent)
    : QObject(parent)
    , m_ports(ports)
    , m_workflows(workflows)
{
    // Single shot: each restart from Changed pushes the rebuild back, so a burst of changes gives
    // a single Refresh kSettleMs after the last one.
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &PortListWatcher::Refresh);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &PortListWatcher::Changed);
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &PortListWatcher::Poll);
    // A total of zero is taken as the end of the workflow; a rebuild that Refresh put off during
    // the run then follows through the settle timer.
    connect(&m_workflows, &Workflows::ProgressChanged, this, [this](int, int total) {
        if (total == 0 && m_pending)
            m_settle.start();
    });
    connect(&m_ports, &ListField::IndexChanged, this, &PortListWatcher::OnChosen);
    if (m_ports.Index() >= 0)
        m_wanted = m_ports.Text();
#ifdef Q_OS_WIN
    // No folder is watched here, so polling runs from the start.
    Q_UNUSED(m_deviceFolder);
    m_poll.start();
#else
    SetDeviceFolder(QStringLiteral("/dev"));
#endif
}

// Watch adds the new folder at once, and stops polling when the folder comes under watch.
void PortListWatcher::SetDeviceFolder(const QString &folder)
{
    m_deviceFolder = folder;
    Watch();
}

namespace {
// The folder itself when it exists, else its nearest existing ancestor,
// whose change tells that the folder has been made.
QString NearestExisting(QString folder)
{
    // Climbs through parents until one is a folder: for "/a/b/c" where only "/a" exists, the
    // result is "/a". absolutePath of a root returns the root itself, which ends the loop with an
    // empty result.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return {};
        folder = parent;
    }
    return folder;
}
} // namespace

void PortListWatcher::Watch()
{
    // A folder removed and made again drops out of the watch; each change
    // adds back what exists by then.
    const QString ports = QFileInfo(ComPortLinkPath(1)).absolutePath();
    QStringList wanted;
    // Only folders that exist and are not watched yet are added.
    for (const QString &folder : {m_deviceFolder, NearestExisting(ports)}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !m_watcher.directories().contains(folder))
            wanted << folder;
    }
    if (!wanted.isEmpty())
        m_watcher.addPaths(wanted);
    // Polling runs exactly while the device folder is not under watch, for example when it is
    // missing or could not be added.
    const bool devicesWatched = m_watcher.directories().contains(m_deviceFolder);
    if (!devicesWatched && !m_poll.isActive())
        m_poll.start();
    else if (devicesWatched && m_poll.isActive())
        m_poll.stop();
}

// Restarts the settle timer rather than refreshing, so that many changes in a row lead to one
// rebuild.
void PortListWatcher::Changed()
{
    Watch();
    m_settle.start();
}

// Rescans only while the application is active, so an inactive window does not read the ports
// every second.
void PortListWatcher::Poll()
{
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        Refresh();
}

namespace {
// The item that names `wanted` ("COM 7", "rfc2217://mast-3:4001"), or -1.
int IndexOfPort(const QStringList &items, const QString &wanted)
{
    // Compares parsed addresses rather than texts, so two spellings of the same port match; a text
    // that reads as no port never matches.
    const PortAddress port = PortAddress::Parse(wanted, kHighestListedPort);
    if (port.IsNone())
        return -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (PortAddress::Parse(items.at(i), kHighestListedPort) == port)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace

// A real port chosen becomes m_wanted at once. Choosing kNetworkPortItem is handled by a queued
// call, which runs after the list's own IndexChanged handling. That call does nothing if the
// selection has already moved off the item; otherwise it selects m_wanted again, or nothing (-1)
// when m_wanted is not listed, and then emits NetworkPortWanted.
void PortListWatcher::OnChosen(int index)
{
    if (index < 0)
        return;
    if (m_ports.Text() != kNetworkPortItem) {
        m_wanted = m_ports.Text();
        return;
    }
    // Put back after the list's own signal has run its course, then ask.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_ports.Text() != kNetworkPortItem)
                return;
            m_ports.SetIndex(IndexOfPort(m_ports.Items(), m_wanted));
            Q_EMIT NetworkPortWanted();
        },
        Qt::QueuedConnection);
}

void PortListWatcher::Choose(const QString &portText)
{
    // Empty or unreadable text leaves m_wanted empty and clears the selection to -1. A server is
    // appended first, so that the Refresh below lists it.
    const PortAddress port = PortAddress::Parse(portText, kHighestListedPort);
    // A server named only as the chosen port is listed all the same.
    if (port.IsNetwork() && !m_networkPorts.contains(port))
        m_networkPorts.append(port);
    m_wanted = port.IsNone() ? QString() : port.Text();
    m_ports.SetIndex(m_wanted.isEmpty() ? -1 : IndexOfPort(m_ports.Items(), m_wanted));
    Refresh();
}

void PortListWatcher::SetNetworkPorts(const QStringList &addresses)
{
    // Replaces the whole list, dropping texts that are no server's address and any duplicates, and
    // keeping the order in which each address was first seen.
    m_networkPorts.clear();
    for (const QString &text : addresses) {
        const PortAddress port = PortAddress::Parse(text, kHighestListedPort);
        if (port.IsNetwork() && !m_networkPorts.contains(port))
            m_networkPorts.append(port);
    }
    Refresh();
}

QStringList PortListWatcher::NetworkPorts() const
{
    QStringList texts;
    for (const PortAddress &port : m_networkPorts)
        texts << port.Text();
    return texts;
}

void PortListWatcher::AddNetworkPort(const PortAddress &address)
{
    // Anything other than a server is ignored, without a refresh. Refresh runs before the lookup
    // so the new server is among the items.
    if (!address.IsNetwork())
        return;
    if (!m_networkPorts.contains(address))
        m_networkPorts.append(address);
    Refresh();
    m_ports.SetIndex(IndexOfPort(m_ports.Items(), address.Text()));
}

QStringList PortListWatcher::WithNetworkPorts(const QStringList &ports) const
{
    // kNetworkPortItem always comes last, after the ports and the servers.
    return ports + NetworkPorts() + QStringList{kNetworkPortItem};
}

void PortListWatcher::SetShowAll(bool all)
{
    m_showAll = all;
    Refresh();
}

void PortListWatcher::Refresh()
{
    // While a workflow runs, the list is left as it is and the rebuild is only marked as pending.
    if (m_workflows.Running()) {
        m_pending = true;
        return;
    }
    m_pending = false;
    // With nothing selected, the remembered port is the one sought, so an adapter that is plugged
    // in again is selected again.
    const QString selected = m_ports.Index() >= 0 ? m_ports.Text() : m_wanted;
    QStringList ports;
    if (m_showAll) {
        for (int n = 1; n <= kHighestListedPort; ++n)
            ports << ComPortItemText(n);
    } else {
        ports = PresentComPorts(selected).items;
    }
    const QStringList items = WithNetworkPorts(ports);
    const int found = IndexOfPort(items, selected);
    // When the items are unchanged, nothing is rebuilt; an unselected list only gets selected when
    // a wanted port is now found. Refreshed is emitted in both cases.
    if (items == m_ports.Items()) {
        if (found >= 0 && m_ports.Index() < 0 && !m_wanted.isEmpty())
            m_ports.SetIndex(found);
    } else {
        // A port that was never chosen is not chosen for the user now.
        const int index = m_wanted.isEmpty() && m_ports.Index() < 0 ? -1 : found;
        m_ports.SetItems(items, index);
    }
    Q_EMIT Refreshed();
}

QString NetworkPortTip(const PortAddress &address)
{
    // Only Rfc2217 gets the COM-port-control text; every other kind gets the raw TCP text.
    if (address.GetKind() == PortAddress::Kind::Rfc2217) {
        return QStringLiteral("%1 is a serial server with COM-port control (RFC 2217): the baud rate is set on the "
                              "server's port.")
            .arg(address.Text());
    }
    return QStringLiteral("%1 is a serial server passing raw TCP: the server's own line rate applies.")
        .arg(address.Text());
}

namespace {
// Beside a serial server in the list: its kind.
QString NetworkPortKind(const PortAddress &address)
{
    return address.GetKind() == PortAddress::Kind::Rfc2217 ? QStringLiteral("RFC 2217") : QStringLiteral("raw TCP");
}

void SetBeside(QStandardItemModel *model, int row, const QString &text, const QString &tip)
{
    // Null when the combo's model is not a QStandardItemModel; no second column is set then.
    if (model == nullptr)
        return;
    auto *beside = new QStandardItem(text);
    beside->setToolTip(tip);
    // Copies the flags of the column-0 item so both cells of a row behave alike; defaults are kept
    // when the row has no item.
    beside->setFlags(model->item(row, 0) != nullptr ? model->item(row, 0)->flags() : beside->flags());
    model->setItem(row, 1, beside);
}
} // namespace

void ShowPortDescriptions(QComboBox &combo)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo.model());
    const PortDescriptions descriptions;
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemText(i) == kNetworkPortItem) {
            const QString tip = QStringLiteral("Adds a radio on a serial server: rfc2217://HOST:PORT (COM-port "
                                               "control) or tcp://HOST:PORT (raw TCP).");
            combo.setItemData(i, tip, Qt::ToolTipRole);
            SetBeside(model, i, QString(), tip);
            continue;
        }
        const PortAddress server = PortAddress::Parse(combo.itemText(i), 0);
        if (server.IsNetwork()) {
            combo.setItemData(i, NetworkPortTip(server), Qt::ToolTipRole);
            SetBeside(model, i, NetworkPortKind(server), NetworkPortTip(server));
            continue;
        }
        // Items that are not servers are read as COM numbers; an item with no number or no device
        // gets no tooltip.
        const int n = ParsePortNumber(combo.itemText(i));
        const QString device = n > 0 ? ComPortDevice(n) : QString();
        if (device.isEmpty())
            continue;
        // For port 3 with device D absent, the tip reads "COM 3 is D (not present)", and a known
        // description follows after ": ".
        const bool present = ComPortExists(n);
        QString tip = QStringLiteral("COM %1 is %2").arg(n).arg(QDir::toNativeSeparators(device));
        if (!present)
            tip += QStringLiteral(" (not present)");
        const QString description = descriptions.Of(device);
        if (!description.isEmpty())
            tip += QStringLiteral(": ") + description;
        combo.setItemData(i, tip, Qt::ToolTipRole);
        // Only a present port gets a description beside it; the tooltip is set either way.
        SetBeside(model, i, present ? ComPortListDescription(n, descriptions) : QString(), tip);
    }
    // Measured from the texts: a view that has not been shown yet has no
    // column widths to go by.
    if (auto *view = qobject_cast<QTreeView *>(combo.view())) {
        const QFontMetrics metrics(view->font());
        const int padding = 3 * metrics.averageCharWidth();
        int numbers = 0;
        int descriptions = 0;
        for (int i = 0; i < combo.count(); ++i) {
            numbers = std::max(numbers, metrics.horizontalAdvance(combo.itemText(i)));
            const QStandardItem *beside = model != nullptr ? model->item(i, 1) : nullptr;
            if (beside != nullptr)
                descriptions = std::max(descriptions, metrics.horizontalAdvance(beside->text()));
        }
        view->setColumnWidth(0, numbers + padding);
        const int scrollBar = view->verticalScrollBar()->sizeHint().width();
        // Two paddings, one per column, plus the scroll bar and a frame on each side: with numbers
        // 60, descriptions 200, padding 21, scroll bar 16 and frame 1, the result is
        // 60+200+42+16+2 = 320.
        view->setMinimumWidth(numbers + descriptions + 2 * padding + scrollBar + 2 * view->frameWidth());
    }
}
