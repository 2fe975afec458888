#pragma once

#include <QString>

#ifdef VEXR_HAVE_DBUS
class QDBusConnection;
#endif

// Opens the desktop's file manager with `file` selected and returns at once.
// Linux: asks the file manager over D-Bus (org.freedesktop.FileManager1
// ShowItems) and opens the folder instead when no file manager answers.
// Windows: starts the explorer with the file selected.
void ShowInFileManager(const QString &file);

// Opens the folder that holds `file` with the desktop's default handler.
void OpenFolderOf(const QString &file);

#ifdef VEXR_HAVE_DBUS
// ShowInFileManager over a given bus; the folder opens when the bus is not
// connected or the call fails.
void ShowInFileManagerOnBus(const QString &file, const QDBusConnection &bus);
#endif
