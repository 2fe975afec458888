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
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &PortListWatcher::Refresh);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &PortListWatcher::Changed);
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &PortListWatcher::Poll);
    connect(&m_workflows, &Workflows::ProgressChanged, this, [this](int, int total) {
        if (total == 0 && m_pending)
            m_settle.start();
    });
    connect(&m_ports, &ListField::IndexChanged, this, [this](int index) {
        if (index >= 0)
            m_wanted = m_ports.Text();
    });
    if (m_ports.Index() >= 0)
        m_wanted = m_ports.Text();
#ifdef Q_OS_WIN
    Q_UNUSED(m_deviceFolder);
    m_poll.start();
#else
    SetDeviceFolder(QStringLiteral("/dev"));
#endif
}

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
    for (const QString &folder : {m_deviceFolder, NearestExisting(ports)}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !m_watcher.directories().contains(folder))
            wanted << folder;
    }
    if (!wanted.isEmpty())
        m_watcher.addPaths(wanted);
    const bool devicesWatched = m_watcher.directories().contains(m_deviceFolder);
    if (!devicesWatched && !m_poll.isActive())
        m_poll.start();
    else if (devicesWatched && m_poll.isActive())
        m_poll.stop();
}

void PortListWatcher::Changed()
{
    Watch();
    m_settle.start();
}

void PortListWatcher::Poll()
{
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        Refresh();
}

void PortListWatcher::Choose(const QString &portText)
{
    m_wanted = ParsePortNumber(portText) > 0 ? portText : QString();
    const int index = FindComPortItem(m_ports.Items(), ParsePortNumber(m_wanted));
    m_ports.SetIndex(m_wanted.isEmpty() ? -1 : index);
    Refresh();
}

void PortListWatcher::SetShowAll(bool all)
{
    m_showAll = all;
    Refresh();
}

void PortListWatcher::Refresh()
{
    if (m_workflows.Running()) {
        m_pending = true;
        return;
    }
    m_pending = false;
    const QString selected = m_ports.Index() >= 0 ? m_ports.Text() : m_wanted;
    ComPortScan scan;
    if (m_showAll) {
        for (int n = 1; n <= kHighestListedPort; ++n)
            scan.items << ComPortItemText(n);
        scan.selected = ParsePortNumber(selected) > 0 ? FindComPortItem(scan.items, ParsePortNumber(selected)) : -1;
    } else {
        scan = PresentComPorts(selected);
    }
    if (scan.items == m_ports.Items()) {
        if (scan.selected >= 0 && m_ports.Index() < 0 && !m_wanted.isEmpty())
            m_ports.SetIndex(scan.selected);
    } else {
        // A port that was never chosen is not chosen for the user now.
        const int index = m_wanted.isEmpty() && m_ports.Index() < 0 ? -1 : scan.selected;
        m_ports.SetItems(scan.items, index);
    }
    Q_EMIT Refreshed();
}

void ShowPortDescriptions(QComboBox &combo)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo.model());
    const PortDescriptions descriptions;
    for (int i = 0; i < combo.count(); ++i) {
        const int n = ParsePortNumber(combo.itemText(i));
        const QString device = n > 0 ? ComPortDevice(n) : QString();
        if (device.isEmpty())
            continue;
        const bool present = ComPortExists(n);
        QString tip = QStringLiteral("COM %1 is %2").arg(n).arg(QDir::toNativeSeparators(device));
        if (!present)
            tip += QStringLiteral(" (not present)");
        const QString description = descriptions.Of(device);
        if (!description.isEmpty())
            tip += QStringLiteral(": ") + description;
        combo.setItemData(i, tip, Qt::ToolTipRole);
        if (model != nullptr) {
            auto *beside = new QStandardItem(present ? ComPortListDescription(n, descriptions) : QString());
            beside->setToolTip(tip);
            beside->setFlags(model->item(i, 0) != nullptr ? model->item(i, 0)->flags() : beside->flags());
            model->setItem(i, 1, beside);
        }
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
        view->setMinimumWidth(numbers + descriptions + 2 * padding + scrollBar + 2 * view->frameWidth());
    }
}
