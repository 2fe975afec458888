// The port list follows the plugs: a port link made or removed while the
// window is open shows up in the list and leaves it, without a click.
#include "WindowFixture.h"
#include "app/gui/PortListWatcher.h"
#include "radio/ComPorts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <pty.h>
#include <unistd.h>

namespace {
// Processes events until `done` holds or the time is up.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        usleep(10000);
    }
    return true;
}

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
    // The list starts as every number; the first change makes it the ports
    // present, as "Load COMs" would.
    ASSERT_TRUE(Listed(250));

    // The ports folder does not exist yet: making it and the link is seen.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ComPortLinkPath(201)).absolutePath()));
    ASSERT_TRUE(QFile::link(first.Path(), ComPortLinkPath(201)));
    ASSERT_TRUE(WaitFor([&] { return Listed(201) && !Listed(250); }));
    ports.SetIndex(static_cast<int>(ports.Items().indexOf(ComPortItemText(201))));

    // A second adapter leaves the selection where it was.
    ASSERT_TRUE(QFile::link(second.Path(), ComPortLinkPath(202)));
    ASSERT_TRUE(WaitFor([&] { return Listed(202); }));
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
    ASSERT_TRUE(WaitFor([&] { return !Listed(201); }));
    EXPECT_EQ(ports.Index(), -1);
    ASSERT_TRUE(QFile::link(first.Path(), ComPortLinkPath(201)));
    ASSERT_TRUE(WaitFor([&] { return Listed(201); }));
    EXPECT_EQ(ports.Text(), ComPortItemText(201));

    ASSERT_TRUE(QFile::remove(ComPortLinkPath(202)));
    EXPECT_TRUE(WaitFor([&] { return !Listed(202); }));
}
