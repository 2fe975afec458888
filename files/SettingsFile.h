#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What travels between Settings.ini and the main window.
struct SettingsRecord {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    QString COMPort = QStringLiteral("COM 1"); // item text of the port list
    int BAUDRate = 4;                          // position in the baud list, -1 for none
    QString LastConfigurationFile;             // Settings.ini key "SettingsFN"
    bool ExtendedLogging = false;
    // An upload reads the radio into a backup file before its first write,
    // and reads back what it wrote before the save command.
    bool BackupBeforeUpload = true;
    bool VerifyAfterUpload = true;
    // An upload writes every setting, not only what differs from the radio.
    bool WriteEverySetting = false;
    // The window shows the changes and asks before an upload's first write.
    bool ConfirmChanges = true;
    // A saved configuration file carries the caster password only when the
    // user asked for it (backups always do).
    bool SaveCasterPassword = false;
    // The radio's programming-mode password. Read only: the program never
    // writes it, so it is stored only where a user put it on purpose.
    QString ProgrammingPassword = QStringLiteral("73150462");
    // The serial servers the user added to the port list, as their address
    // texts, in the order added: section NETWORKPORTS, keys Port1, Port2, ...
    QStringList NetworkPorts;
};

// Full path of Settings.ini in the per-user settings folder.
QString SettingsFilePath();

// The proposed configuration file when none was used yet.
QString DefaultConfigurationFile();

// Reads Settings.ini, each key falling back to its field in `defaults`. Creates
// the settings folder when the file is missing. Logs what it does. A file
// that is there but cannot be read (not a regular file, an encoding that is
// neither UTF-8, UTF-16 with a byte-order mark nor the ANSI code page) gives
// every default; `problem` then says so, and WriteSettings leaves it alone.
SettingsRecord ReadSettings(const SettingsRecord &defaults, QString *problem = nullptr);

// The settings that `data`, the bytes of a Settings.ini, holds; each key
// falls back to its field in `defaults`.
SettingsRecord ParseSettings(const QByteArray &data, const SettingsRecord &defaults);

// `data`, the bytes of a Settings.ini, with the keys of `record` set and
// every other line kept.
QByteArray MergeSettings(const QByteArray &data, const SettingsRecord &record);

// Writes the keys into Settings.ini, keeping every other line of the file,
// as UTF-8 whatever encoding it was read in. All or nothing; raises VexrError
// when the file cannot be written or could not be read.
void WriteSettings(const SettingsRecord &record);
