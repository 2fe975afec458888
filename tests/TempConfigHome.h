#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Points the per-user config and data folders at a fresh temporary folder for
// the life of the object, so tests never touch the real Settings.ini, port
// links or backups.
class TempConfigHome {
public:
    TempConfigHome()
        : m_old(qgetenv("XDG_CONFIG_HOME"))
        , m_hadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        , m_oldData(qgetenv("XDG_DATA_HOME"))
        , m_hadOldData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", DataPath().toUtf8());
    }
    ~TempConfigHome()
    {
        if (m_hadOld)
            qputenv("XDG_CONFIG_HOME", m_old);
        else
            qunsetenv("XDG_CONFIG_HOME");
        if (m_hadOldData)
            qputenv("XDG_DATA_HOME", m_oldData);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QString Path() const { return m_dir.path(); }
    // The per-user data folder, inside the same temporary folder.
    QString DataPath() const { return m_dir.path() + QStringLiteral("/data"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld;
    QByteArray m_oldData;
    bool m_hadOldData;
};
