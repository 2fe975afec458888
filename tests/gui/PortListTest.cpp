// The port list follows the plugs: a port link made or removed while the
// window is open shows up in the list and leaves it, without a click.
#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/gui/PortListWatcher.h"
#include "radio/ComPorts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QAction>
#include <QCoreApplication>

#include <pty.h>
#include <unistd.h>

namespace {
// How long the port list may take to notice a link come or go.
constexpr int kWatcherTimeoutMs = 5000;

struct Pty {
    Pty() { ok = openpty(&master, &slave, name, nullptr, nullptr) == 0; }
    ~Pty()
    {
        if (ok) {
            ::close(master);
            ::close(slave);
        }
    }
    QString Path() const { return QString::fromLocal8Bit(name); }
    int master = -1;
    int slave = -1;
    char name[256] = {};
    bool ok = false;
};
} // namespace

class PortListTest : public WindowFixture {
protected:
    bool Listed(int n) { return window->Form().Port.Items().contains(ComPortItemText(n)); }
};

TEST_F(PortListTest, ALinkMadeAndRemovedComesAndGoesWithoutAClick)
{
    Pty first;
    Pty second;
    ASSERT_TRUE(first.ok && second.ok);
    MainWindow &w = Start();
    ListField &ports = w.Form().Port;
    // The list holds the ports present, never every number.
    ASSERT_FALSE(Listed(250));

    // The ports folder does not exist yet: making it and the link is seen.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ComPortLinkPath(201)).absolutePath()));
    ASSERT_TRUE(QFile::link(first.Path(), ComPortLinkPath(201)));
    ASSERT_TRUE(WaitFor([&] { return Listed(201); }, kWatcherTimeoutMs));
    ports.SetIndex(static_cast<int>(ports.Items().indexOf(ComPortItemText(201))));

    // A second adapter leaves the selection where it was.
    ASSERT_TRUE(QFile::link(second.Path(), ComPortLinkPath(202)));
    ASSERT_TRUE(WaitFor([&] { return Listed(202); }, kWatcherTimeoutMs));
    EXPECT_EQ(ports.Text(), ComPortItemText(201));

    // Each item tells its device.
    QComboBox *combo = w.cbCOM;
    const int item = combo->findText(ComPortItemText(202));
    ASSERT_GE(item, 0);
    EXPECT_TRUE(combo->itemData(item, Qt::ToolTipRole).toString().startsWith(
        QStringLiteral("COM 202 is %1").arg(second.Path())));

    // Unplugged, the selected port leaves the list; plugged in again, it is
    // selected again.
    ASSERT_TRUE(QFile::remove(ComPortLinkPath(201)));
    ASSERT_TRUE(WaitFor([&] { return !Listed(201); }, kWatcherTimeoutMs));
    EXPECT_EQ(ports.Index(), -1);
    ASSERT_TRUE(QFile::link(first.Path(), ComPortLinkPath(201)));
    ASSERT_TRUE(WaitFor([&] { return Listed(201); }, kWatcherTimeoutMs));
    EXPECT_EQ(ports.Text(), ComPortItemText(201));

    ASSERT_TRUE(QFile::remove(ComPortLinkPath(202)));
    EXPECT_TRUE(WaitFor([&] { return !Listed(202); }, kWatcherTimeoutMs));
}

TEST_F(PortListTest, LinksComeFirstEachDescribedBesideItsNumber)
{
    Pty simulated;
    Pty plain;
    ASSERT_TRUE(simulated.ok && plain.ok);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ComPortLinkPath(1)).absolutePath()));
    ASSERT_TRUE(QFile::link(simulated.Path(), ComPortLinkPath(130)));
    QFile note(ComPortLinkPath(130) + QStringLiteral(".txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("Simulated radio\nsecond line is not shown\n");
    note.close();
    ASSERT_TRUE(QFile::link(plain.Path(), ComPortLinkPath(7)));
    // A link to a device that is not there is no port to list.
    ASSERT_TRUE(QFile::link(devices.filePath(QStringLiteral("gone")), ComPortLinkPath(9)));
    WriteSettingsFile("[OPTIONS]\nCOMPort=COM 130\n");

    MainWindow &w = Start();
    const QStringList items = w.Form().Port.Items();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.mid(0, 2), (QStringList{QStringLiteral("COM 7"), QStringLiteral("COM 130")}));
    EXPECT_FALSE(Listed(9));
    // Whatever follows is a device of the fixed table, rising, and last
    // the entry that adds a serial server.
    EXPECT_EQ(items.last(), QStringLiteral("Network port\u2026"));
    for (int i = 2; i + 1 < items.size(); ++i)
        EXPECT_FALSE(HasComPortLink(ComPortNumber(items[i]))) << items[i].toStdString();
    EXPECT_EQ(w.cbCOM->currentText(), QStringLiteral("COM 130"));

    const QAbstractItemModel *model = w.cbCOM->model();
    ASSERT_GE(model->columnCount(), 2);
    EXPECT_EQ(model->index(0, 1).data().toString(), plain.Path());
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("Simulated radio"));
    // The item itself keeps its number alone, so Settings.ini still names it.
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("COM 130"));
}

TEST_F(PortListTest, ShowAllListsEveryNumberAndAnEmptyChoiceStopsTransfers)
{
    Pty present;
    ASSERT_TRUE(present.ok);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ComPortLinkPath(1)).absolutePath()));
    ASSERT_TRUE(QFile::link(present.Path(), ComPortLinkPath(12)));
    WriteSettingsFile("[OPTIONS]\nCOMPort=COM 40\n");
    MainWindow &w = Start();
    // COM 40 is away: nothing is chosen for the user, and nothing can run.
    EXPECT_EQ(w.Form().Port.Index(), -1);
    EXPECT_FALSE(w.btDownload->isEnabled());
    EXPECT_FALSE(w.Download1->isEnabled());

    w.ShowAllPorts1->setChecked(true);
    EXPECT_EQ(w.cbCOM->count(), kHighestListedPort + 1);
    EXPECT_EQ(w.cbCOM->itemText(255), QStringLiteral("COM 256"));
    EXPECT_EQ(w.cbCOM->itemText(256), QStringLiteral("Network port\u2026"));
    // The port that was wanted is there now, if only by its number.
    EXPECT_EQ(w.cbCOM->currentText(), QStringLiteral("COM 40"));
    EXPECT_TRUE(w.btDownload->isEnabled());
    // Only a port that is there says what it is.
    EXPECT_EQ(w.cbCOM->model()->index(11, 1).data().toString(), present.Path());
    EXPECT_EQ(w.cbCOM->model()->index(39, 1).data().toString(), QString());

    w.ShowAllPorts1->setChecked(false);
    EXPECT_FALSE(Listed(40));
    EXPECT_TRUE(Listed(12));
    EXPECT_EQ(w.Form().Port.Index(), -1);
    EXPECT_FALSE(w.btDownload->isEnabled());
    SelectPort(w, 12);
    EXPECT_TRUE(w.btDownload->isEnabled());
    // Upload also needs a configuration to send.
    EXPECT_FALSE(w.btUpload->isEnabled());
    w.Form().UploadEnabled.SetValue(true);
    EXPECT_TRUE(w.btUpload->isEnabled());
    EXPECT_TRUE(w.Upload1->isEnabled());
    w.Form().Port.SetIndex(-1);
    EXPECT_FALSE(w.btUpload->isEnabled());
    EXPECT_FALSE(w.Upload1->isEnabled());
}
