#include "files/SettingsFile.h"

#include "files/SafeWrite.h"
#include "util/Error.h"
#include "util/KnownFolders.h"
#include "util/LogSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SimpleIni.h>

#include <string>

namespace {
const char *const kForm = "FORM";
const char *const kOptions = "OPTIONS";

// Settings.ini is per user and per machine, so UTF-8 keeps any path intact.
std::string ToIni(const QString &text)
{
    return text.toUtf8().toStdString();
}

QString FromIni(const char *text)
{
    return QString::fromUtf8(text);
}

class IniFile {
public:
    explicit IniFile(const QByteArray &data)
    {
        m_ini.SetSpaces(false);
        Load(data);
    }

    // The file's bytes; a missing file reads as an empty one.
    explicit IniFile(const QString &path)
    {
        m_ini.SetSpaces(false);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            Load(file.readAll());
        else
            m_unreadable = file.exists();
    }

    // The file is there but could not be read: writing now would drop the
    // lines this program does not know.
    bool Unreadable() const { return m_unreadable; }

    QString Text(const char *section, const char *key, const QString &fallback) const
    {
        const char *value = m_ini.GetValue(section, key, nullptr);
        return value ? FromIni(value) : fallback;
    }

    // A value that is no decimal integer counts as missing.
    int Int(const char *section, const char *key, int fallback) const
    {
        const char *value = m_ini.GetValue(section, key, nullptr);
        if (!value)
            return fallback;
        bool ok = false;
        const int parsed = FromIni(value).trimmed().toInt(&ok, 10);
        return ok ? parsed : fallback;
    }

    bool Bool(const char *section, const char *key, bool fallback) const
    {
        return Int(section, key, fallback ? 1 : 0) != 0;
    }

    void Set(const char *section, const char *key, const QString &value)
    {
        m_ini.SetValue(section, key, ToIni(value).c_str());
    }
    void Set(const char *section, const char *key, int value) { Set(section, key, QString::number(value)); }

    QByteArray Contents() const
    {
        std::string out;
        m_ini.Save(out);
        return QByteArray::fromStdString(out);
    }

private:
    void Load(const QByteArray &data)
    {
        m_ini.LoadData(data.constData(), static_cast<size_t>(data.size()));
    }

    CSimpleIniA m_ini; // case-insensitive keys and sections
    bool m_unreadable = false;
};

SettingsRecord ReadRecord(const IniFile &ini, const SettingsRecord &defaults)
{
    SettingsRecord r = defaults;
    r.Left = ini.Int(kForm, "Left", defaults.Left);
    r.Top = ini.Int(kForm, "Top", defaults.Top);
    r.Width = ini.Int(kForm, "Width", defaults.Width);
    r.Height = ini.Int(kForm, "Height", defaults.Height);
    r.COMPort = ini.Text(kOptions, "COMPort", defaults.COMPort);
    r.BAUDRate = ini.Int(kOptions, "BAUDRate", defaults.BAUDRate);
    r.SettingsFN = ini.Text(kOptions, "SettingsFN", defaults.SettingsFN);
    r.ExtendedLogging = ini.Bool(kOptions, "ExtendedLogging", defaults.ExtendedLogging);
    r.ProgrammingPassword = ini.Text(kOptions, "ProgrammingPassword", defaults.ProgrammingPassword);
    return r;
}

void WriteRecord(IniFile &ini, const SettingsRecord &record)
{
    ini.Set(kForm, "Left", record.Left);
    ini.Set(kForm, "Top", record.Top);
    ini.Set(kForm, "Width", record.Width);
    ini.Set(kForm, "Height", record.Height);
    ini.Set(kOptions, "COMPort", record.COMPort);
    ini.Set(kOptions, "SettingsFN", record.SettingsFN);
    ini.Set(kOptions, "BAUDRate", record.BAUDRate);
    ini.Set(kOptions, "ExtendedLogging", record.ExtendedLogging ? 1 : 0);
}
} // namespace

QString SettingsFilePath()
{
    return QDir(SettingsFolder()).filePath(QStringLiteral("Settings.ini"));
}

QString DefaultSettingsFN()
{
    return QDir(DocumentsFolder()).filePath(QStringLiteral("VexR_RadioConfiguration.VexRadioConfig"));
}

SettingsRecord ReadSettings(const SettingsRecord &defaults)
{
    const QString path = SettingsFilePath();
    if (!QFileInfo::exists(path)) {
        const QString folder = QFileInfo(path).absolutePath();
        LogLine(QStringLiteral(" Creating settings folder '%1'").arg(QDir::toNativeSeparators(folder)));
        QDir().mkpath(folder);
    }
    LogLine(QStringLiteral(" Reading configuration from '%1'").arg(QDir::toNativeSeparators(path)));

    return ReadRecord(IniFile(path), defaults);
}

SettingsRecord ParseSettings(const QByteArray &data, const SettingsRecord &defaults)
{
    return ReadRecord(IniFile(data), defaults);
}

QByteArray MergeSettings(const QByteArray &data, const SettingsRecord &record)
{
    IniFile ini(data);
    WriteRecord(ini, record);
    return ini.Contents();
}

void WriteSettings(const SettingsRecord &record)
{
    const QString path = SettingsFilePath();
    IniFile ini(path);
    if (ini.Unreadable())
        throw VexrError(QStringLiteral("Cannot read \"%1\" to update it; the file was left unchanged.")
                            .arg(QDir::toNativeSeparators(path)));
    WriteRecord(ini, record);
    WriteFileAtomically(path, ini.Contents());
}
