/*
 * Reveals a file in the desktop's file manager by the means each platform offers. Where nothing
 * better exists, or a D-Bus call fails, it falls back to opening the file's folder through
 * QDesktopServices. Every path returns without waiting for the file manager.
 */
#include "app/gui/ShowInFileManager.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef VEXR_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#endif

namespace {
QString FolderOf(const QString &file)
{
    return QFileInfo(file).absolutePath();
}

#ifdef VEXR_HAVE_DBUS
// A file manager started by the call itself may take a while to answer.
constexpr int kCallTimeoutMs = 10000;
#endif
} // namespace

void OpenFolderOf(const QString &file)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(FolderOf(file)));
}

#ifdef VEXR_HAVE_DBUS
void ShowInFileManagerOnBus(const QString &file, const QDBusConnection &bus)
{
    if (!bus.isConnected()) {
        OpenFolderOf(file);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URLs, here the one absolute path, plus a string argument left
    // empty.
    call << QStringList{QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString()} << QString();
    // The watcher is parented to the application so it outlives this function; the lambda keeps
    // its own copy of the path for the fallback and deletes the watcher once the call finishes.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [file](QDBusPendingCallWatcher *w) {
        if (w->isError())
            OpenFolderOf(file);
        w->deleteLater();
    });
}
#endif

void ShowInFileManager(const QString &file)
{
#if defined(Q_OS_WIN)
    QProcess explorer;
    explorer.setProgram(QStringLiteral("explorer.exe"));
    // Native arguments keep the quoted path in the form that the explorer's /select, switch takes.
    explorer.setNativeArguments(QStringLiteral("/select,\"%1\"").arg(QDir::toNativeSeparators(file)));
    explorer.setWorkingDirectory(QDir::toNativeSeparators(FolderOf(file)));
    explorer.startDetached();
#elif defined(Q_OS_MACOS)
    QProcess::startDetached(QStringLiteral("open"), {QStringLiteral("-R"), file});
#elif defined(VEXR_HAVE_DBUS)
    ShowInFileManagerOnBus(file, QDBusConnection::sessionBus());
#else
    OpenFolderOf(file);
#endif
}
