/*
 * Checks how ShowInFileManagerOnBus reaches a file manager over D-Bus and when it falls back to
 * opening the file's folder through QDesktopServices. One dbus-daemon is started for the whole
 * suite from a config written into a temporary directory, and its address is read from the
 * daemon's first output line. A FakeFileManager exported on the "fm" connection records each
 * ShowItems request and can answer with an error. An OpenedUrls object installed as the "file" URL
 * handler records every fallback open. Each test calls the function over the "app" connection and
 * waits on one of those two records.
 */
#include "app/gui/ShowInFileManager.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Stands in for the desktop's file manager on a private bus.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Each ShowItems call appends its whole URI list, so first() is the first request's list.
    QList<QStringList> shown;
    QStringList startupIds;
    // Set before the call: the request is still recorded, then the caller gets a D-Bus Failed
    // error instead of an empty reply.
    bool refuse = false;

public Q_SLOTS:
    // Exported as a D-Bus method by ExportAllSlots under the interface named in Q_CLASSINFO, so
    // its name and argument types must stay as the caller sends them.
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        shown << uris;
        startupIds << startupId;
        if (refuse)
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show"));
    }
};

// Catches what QDesktopServices would hand to the desktop.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public Q_SLOTS:
    void Open(const QUrl &url) { urls << url; }
};

// %1 becomes the temporary directory, so the daemon listens on a unix socket there; the policy
// lets any connection own any name, which the fake needs to claim org.freedesktop.FileManager1.
const char kBusConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// A bus of our own with no services to start, so no real file manager
// answers and the machine's session bus is never touched.
class ShowInFileManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Deleted in TearDownTestSuite only after the daemon has stopped, because the daemon's
        // socket and config live inside it.
        s_dir = new QTemporaryDir;
        const QString config = s_dir->filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString::fromLatin1(kBusConfig).arg(s_dir->path()).toUtf8());
        file.close();
        s_daemon = new QProcess;
        // --print-address makes the daemon write its address as a line on stdout, and --nofork
        // keeps it as this child process so terminate() reaches it.
        s_daemon->start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                         QStringLiteral("--print-address")});
        ASSERT_TRUE(s_daemon->waitForStarted(5000)) << "dbus-daemon is needed for this test";
        // qWaitFor runs the event loop, which QProcess needs before the address line becomes
        // readable.
        ASSERT_TRUE(QTest::qWaitFor([] { return s_daemon->canReadLine(); }, 5000));
        s_address = QString::fromUtf8(s_daemon->readLine()).trimmed();
    }

    static void TearDownTestSuite()
    {
        // Both named connections are dropped before the daemon goes, so no cached connection
        // outlives its bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("fm"));
        QDBusConnection::disconnectFromBus(QStringLiteral("app"));
        s_daemon->terminate();
        s_daemon->waitForFinished(5000);
        delete s_daemon;
        delete s_dir;
    }

    void SetUp() override
    {
        // If suite setup failed, the address is empty and each test stops here instead of
        // connecting to nothing.
        ASSERT_FALSE(s_address.isEmpty());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
        // The file is never created; only its path is used, to build the expected URI and folder.
        file = s_dir->filePath(QStringLiteral("VexR_A1234.txt"));
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Only tests that called RegisterFileManager free the object path and service name, so the
        // next test starts with no file manager on the bus.
        if (m_registered) {
            FileManagerBus().unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
            FileManagerBus().unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        }
    }

    // connectToBus with a name already in use returns that same connection, so repeated calls
    // share one link per name.
    static QDBusConnection AppBus() { return QDBusConnection::connectToBus(s_address, QStringLiteral("app")); }
    static QDBusConnection FileManagerBus() { return QDBusConnection::connectToBus(s_address, QStringLiteral("fm")); }

    void RegisterFileManager()
    {
        QDBusConnection bus = FileManagerBus();
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        m_registered = true;
    }

    static inline QTemporaryDir *s_dir = nullptr;
    static inline QProcess *s_daemon = nullptr;
    static inline QString s_address;

    FakeFileManager fileManager;
    OpenedUrls opened;
    QString file;

private:
    bool m_registered = false;
};

TEST_F(ShowInFileManagerTest, AsksTheFileManagerToShowTheFileSelected)
{
    RegisterFileManager();
    ShowInFileManagerOnBus(file, AppBus());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !fileManager.shown.isEmpty(); }, 5000));
    EXPECT_EQ(fileManager.shown.first(), QStringList{QUrl::fromLocalFile(file).toString()});
    EXPECT_EQ(fileManager.startupIds.first(), QString());
    // The answer arrives; no folder is opened besides.
    QTest::qWait(200);
    EXPECT_TRUE(opened.urls.isEmpty());
}

TEST_F(ShowInFileManagerTest, OpensTheFolderWhenNoFileManagerIsThere)
{
    ShowInFileManagerOnBus(file, AppBus());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !opened.urls.isEmpty(); }, 5000));
    // The fallback opens the containing folder, not the file itself.
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(s_dir->path())});
}

TEST_F(ShowInFileManagerTest, OpensTheFolderWhenTheFileManagerRefuses)
{
    RegisterFileManager();
    fileManager.refuse = true;
    ShowInFileManagerOnBus(file, AppBus());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !opened.urls.isEmpty(); }, 5000));
    // Exactly one request reached the fake before its error reply led to the fallback.
    EXPECT_EQ(fileManager.shown.size(), 1);
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(s_dir->path())});
}

TEST_F(ShowInFileManagerTest, OpensTheFolderAtOnceWithoutABus)
{
    // The connection was never made, so the fallback must happen before the call returns, with no
    // waiting.
    ShowInFileManagerOnBus(file, QDBusConnection(QStringLiteral("never connected")));
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(s_dir->path())});
}
} // namespace

#include "ShowInFileManagerTest.moc"
