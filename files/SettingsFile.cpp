#include "files/SettingsFile.h"

#include "filewrite/SafeWrite.h"
#include "util/Error.h"
#include "util/KnownFolders.h"
#include "util/LogSink.h"
#include "util/ShownText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <SimpleIni.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {
const char *const kForm = "FORM";
const char *const kOptions = "OPTIONS";
const char *const kNetworkPorts = "NETWORKPORTS";

// Settings.ini is per user and per machine, so UTF-8 keeps any path intact.
std::string ToIni(const QString &text)
{
    return text.toUtf8().toStdString();
}

QString FromIni(const char *text)
{
    return QString::fromUtf8(text);
}

// The file's text as UTF-8 without NUL bytes, before any check. Windows
// editors save UTF-16 with a byte-order mark; an older file may be in the
// ANSI code page.
std::optional<QByteArray> DecodedSettingsText(const QByteArray &data)
{
    const auto fromUtf16 = [&data](QStringDecoder::Encoding encoding) -> std::optional<QByteArray> {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(data.mid(2));
        if (decoder.hasError())
            return std::nullopt;
        return text.toUtf8();
    };
    if (data.startsWith("\xFF\xFE"))
        return fromUtf16(QStringDecoder::Utf16LE);
    if (data.startsWith("\xFE\xFF"))
        return fromUtf16(QStringDecoder::Utf16BE);
    if (data.startsWith("\xEF\xBB\xBF"))
        return IsValidUtf8(data.mid(3)) ? std::optional<QByteArray>(data.mid(3)) : std::nullopt;
    if (IsValidUtf8(data))
        return data;
    return QString::fromLatin1(data).toUtf8();
}

// The file's text as UTF-8, which is how it is written back. Text with NUL
// characters cannot be told apart from binary junk or from UTF-16 without
// its mark, so it has none: nullopt.
std::optional<QByteArray> SettingsText(const QByteArray &data)
{
    std::optional<QByteArray> text = DecodedSettingsText(data);
    if (text && text->contains('\0'))
        return std::nullopt;
    return text;
}

class IniFile {
public:
    explicit IniFile(const QByteArray &data)
    {
        m_ini.SetSpaces(false);
        Load(SettingsText(data).value_or(QByteArray()));
    }

    // The file's bytes; a missing file reads as an empty one.
    explicit IniFile(const QString &path)
    {
        m_ini.SetSpaces(false);
        const QFileInfo info(path);
        if (!info.exists())
            return;
        // A FIFO would block the window's start until someone writes to it.
        if (!info.isFile()) {
            m_problem = QStringLiteral("is not a regular file");
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
            return;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            m_problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
            return;
        }
        const std::optional<QByteArray> text = SettingsText(bytes);
        if (!text) {
            m_problem = QStringLiteral("is in a text encoding this program cannot read");
            return;
        }
        Load(*text);
    }

    // Why the file that is there could not be read; empty when it was read
    // or is missing. Writing after such a failure would drop the lines this
    // program does not know.
    const QString &Problem() const { return m_problem; }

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

    // The values of the keys {prefix}1, {prefix}2, ... of `section` in the
    // order of their numbers; gaps left by a hand edit are skipped.
    QStringList Numbered(const char *section, const QString &prefix) const
    {
        std::map<int, QString> byNumber;
        CSimpleIniA::TNamesDepend keys;
        m_ini.GetAllKeys(section, keys);
        for (const CSimpleIniA::Entry &key : keys) {
            const int n = NumberAfter(FromIni(key.pItem), prefix);
            if (n > 0)
                byNumber[n] = Text(section, key.pItem, QString());
        }
        QStringList values;
        for (const auto &entry : byNumber)
            values << entry.second;
        return values;
    }

    // Replaces the numbered keys of `section` with `values`; the section's
    // other keys stay, and a section left empty goes.
    void SetNumbered(const char *section, const QString &prefix, const QStringList &values)
    {
        CSimpleIniA::TNamesDepend keys;
        m_ini.GetAllKeys(section, keys);
        std::vector<std::string> numbered;
        for (const CSimpleIniA::Entry &key : keys) {
            if (NumberAfter(FromIni(key.pItem), prefix) > 0)
                numbered.emplace_back(key.pItem);
        }
        for (const std::string &key : numbered)
            m_ini.Delete(section, key.c_str(), true);
        for (qsizetype i = 0; i < values.size(); ++i)
            Set(section, ToIni(prefix + QString::number(i + 1)).c_str(), values.at(i));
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
    // n of a key "{prefix}{n}" (any case), n from 1; 0 for any other key.
    static int NumberAfter(const QString &key, const QString &prefix)
    {
        if (!key.startsWith(prefix, Qt::CaseInsensitive) || key.size() == prefix.size())
            return 0;
        bool ok = false;
        const int n = key.mid(prefix.size()).toInt(&ok, 10);
        return ok && n > 0 && key.mid(prefix.size()).at(0).isDigit() ? n : 0;
    }

    void Load(const QByteArray &data)
    {
        m_ini.LoadData(data.constData(), static_cast<size_t>(data.size()));
    }

    CSimpleIniA m_ini; // case-insensitive keys and sections
    QString m_problem;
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
    r.LastConfigurationFile = ini.Text(kOptions, "SettingsFN", defaults.LastConfigurationFile);
    r.ExtendedLogging = ini.Bool(kOptions, "ExtendedLogging", defaults.ExtendedLogging);
    r.BackupBeforeUpload = ini.Bool(kOptions, "BackupBeforeUpload", defaults.BackupBeforeUpload);
    r.VerifyAfterUpload = ini.Bool(kOptions, "VerifyAfterUpload", defaults.VerifyAfterUpload);
    r.WriteEverySetting = ini.Bool(kOptions, "WriteEverySetting", defaults.WriteEverySetting);
    r.ConfirmChanges = ini.Bool(kOptions, "ConfirmChanges", defaults.ConfirmChanges);
    r.SaveCasterPassword = ini.Bool(kOptions, "SaveCasterPassword", defaults.SaveCasterPassword);
    r.ProgrammingPassword = ini.Text(kOptions, "ProgrammingPassword", defaults.ProgrammingPassword);
    r.NetworkPorts = ini.Numbered(kNetworkPorts, QStringLiteral("Port"));
    return r;
}

void WriteRecord(IniFile &ini, const SettingsRecord &record)
{
    ini.Set(kForm, "Left", record.Left);
    ini.Set(kForm, "Top", record.Top);
    ini.Set(kForm, "Width", record.Width);
    ini.Set(kForm, "Height", record.Height);
    ini.Set(kOptions, "COMPort", record.COMPort);
    ini.Set(kOptions, "SettingsFN", record.LastConfigurationFile);
    ini.Set(kOptions, "BAUDRate", record.BAUDRate);
    ini.Set(kOptions, "ExtendedLogging", record.ExtendedLogging ? 1 : 0);
    ini.Set(kOptions, "BackupBeforeUpload", record.BackupBeforeUpload ? 1 : 0);
    ini.Set(kOptions, "VerifyAfterUpload", record.VerifyAfterUpload ? 1 : 0);
    ini.Set(kOptions, "WriteEverySetting", record.WriteEverySetting ? 1 : 0);
    ini.Set(kOptions, "ConfirmChanges", record.ConfirmChanges ? 1 : 0);
    ini.Set(kOptions, "SaveCasterPassword", record.SaveCasterPassword ? 1 : 0);
    ini.SetNumbered(kNetworkPorts, QStringLiteral("Port"), record.NetworkPorts);
}
QString UnreadableSettingsText(const QString &path, const QString &problem)
{
    return QStringLiteral("%1 %2; the settings in it are not used and the file is left unchanged.")
        .arg(ShownPath(path), problem);
}
} // namespace

QString SettingsFilePath()
{
    return QDir(SettingsFolder()).filePath(QStringLiteral("Settings.ini"));
}

QString DefaultConfigurationFile()
{
    return QDir(DocumentsFolder()).filePath(QStringLiteral("VexR_RadioConfiguration.VexRadioConfig"));
}

SettingsRecord ReadSettings(const SettingsRecord &defaults, QString *problem)
{
    const QString path = SettingsFilePath();
    if (!QFileInfo::exists(path)) {
        const QString folder = QFileInfo(path).absolutePath();
        LogLine(QStringLiteral(" Creating settings folder '%1'").arg(QDir::toNativeSeparators(folder)));
        QDir().mkpath(folder);
    }
    LogLine(QStringLiteral(" Reading configuration from '%1'").arg(QDir::toNativeSeparators(path)));

    const IniFile ini(path);
    if (!ini.Problem().isEmpty()) {
        const QString text = UnreadableSettingsText(path, ini.Problem());
        LogLine(QStringLiteral(" !%1").arg(text));
        if (problem)
            *problem = text;
    }
    return ReadRecord(ini, defaults);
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
    if (!ini.Problem().isEmpty())
        throw VexrError(UnreadableSettingsText(path, ini.Problem()));
    WriteRecord(ini, record);
    WriteFileAtomically(path, ini.Contents());
}
