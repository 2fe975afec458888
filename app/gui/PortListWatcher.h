#pragma once

#include "radio/PortAddress.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class ListField;
class QComboBox;
class Workflows;

// The last item of the port list, which asks for a serial server's address.
inline const QString kNetworkPortItem = QStringLiteral("Network port\u2026");

// Keeps the port list in step with the adapters plugged in: a device node
// or a per-user port link that comes or goes rebuilds the list, without a
// click, while no transfer runs (a change during one waits for its end).
// The selected port stays selected while it is present, and comes back
// selected when it is plugged in again. Where the device folder cannot be
// watched, the list is polled once a second while the window is active.
// The serial servers the user added follow the ports, and the item
// kNetworkPortItem ends the list; choosing it keeps the selection as it was
// and asks for a server (NetworkPortWanted).
class PortListWatcher : public QObject {
    Q_OBJECT
public:
    PortListWatcher(ListField &ports, Workflows &workflows, QObject *parent = nullptr);

    // Rebuilds the list now when the ports present differ from it.
    void Refresh();
    // The port the user wants (the one Settings.ini names): selected now
    // when it is listed, else as soon as it comes. The empty text wants none.
    void Choose(const QString &portText);
    // Every number from 1 to kHighestListedPort instead of the ports present.
    void SetShowAll(bool all);
    bool ShowsAll() const { return m_showAll; }

    // The serial servers listed, in the order added, as address texts;
    // texts that are no server's address are left out.
    void SetNetworkPorts(const QStringList &addresses);
    QStringList NetworkPorts() const;
    // Lists the server (once) and selects it.
    void AddNetworkPort(const PortAddress &address);
    // The items of the list: `ports`, the servers, kNetworkPortItem.
    QStringList WithNetworkPorts(const QStringList &ports) const;

    // The folders watched; the device folder can be replaced for tests.
    void SetDeviceFolder(const QString &folder);
    QStringList WatchedFolders() const { return m_watcher.directories(); }

    // How long a burst of changes (udev makes several nodes and links for
    // one adapter) settles before the list is rebuilt.
    static constexpr int kSettleMs = 250;
    static constexpr int kPollMs = 1000;

Q_SIGNALS:
    // The list was looked at again; its items may be the same, what they
    // stand for may not.
    void Refreshed();
    // The user chose kNetworkPortItem; the selection is back where it was.
    void NetworkPortWanted();

private:
    void Watch();
    void Changed();
    void Poll();
    void OnChosen(int index);

    ListField &m_ports;
    Workflows &m_workflows;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QTimer m_poll;
    QString m_deviceFolder;
    QString m_wanted; // the port the user chose, while it is away
    QList<PortAddress> m_networkPorts;
    bool m_pending = false;
    bool m_showAll = false;
};

// Shows what each item of the port list stands for: beside it (the list's
// second column) ComPortListDescription, in its tooltip the device and what
// is known of the adapter; for a serial server which kind it is. The list
// opens wide enough for both columns.
void ShowPortDescriptions(QComboBox &combo);

// The tooltip of a serial server: which kind it is and what that means.
QString NetworkPortTip(const PortAddress &address);
