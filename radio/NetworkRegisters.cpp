// The network bridge: how the radio's cellular modem reaches its TCP or
// NTRIP server.
#include "radio/TavoRadio.h"

#include "radio/ValueEncoding.h"
#include "radio/ValueRanges.h"
#include "util/LogSink.h"


// Returns false straight from ReadByte; the byte is cast to int so arg prints it as a number, not
// as a character.
bool TavoRadio::Tavo_GetServerType(quint8 &ServerType)
{
    const QString op = QStringLiteral("Tavo_GetServerType");
    if (!ReadByte(op, RegisterId::ServerType, ServerType))
        return false;
    LogLine(QStringLiteral(" %1: '%2'").arg(op).arg(int(ServerType)));
    return true;
}

// The port is read and returned as text; no number check happens here.
bool TavoRadio::Tavo_GetServerPort(QString &Port)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetServerPort"), RegisterId::ServerPort, Port);
}

bool TavoRadio::Tavo_GetServerAddress(QString &Address)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetServerAddress"), RegisterId::ServerAddress, Address);
}

// Mount point, user and password are plain text registers, passed through unchecked.
bool TavoRadio::Tavo_GetServerMountPoint(QString &MountPoint)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetServerMountPoint"), RegisterId::MountPoint, MountPoint);
}

bool TavoRadio::Tavo_GetServerUser(QString &User)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetServerUser"), RegisterId::NtripUser, User);
}

bool TavoRadio::Tavo_GetServerPassword(QString &Password)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetServerPassword"), RegisterId::NtripPassword, Password);
}

// APN and client agent are read the same way as the other text registers.
bool TavoRadio::Tavo_GetServerAPN(QString &APN)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetServerAPN"), RegisterId::CellularApn, APN);
}

bool TavoRadio::Tavo_GetServerAgent(QString &Agent)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetServerAgent"), RegisterId::ClientAgent, Agent);
}

// Casting to unsigned turns a negative type into a huge value, so one comparison rejects both
// ends: -1 becomes 4294967295.
bool TavoRadio::Tavo_SetServerType(int Ty)
{
    if (static_cast<unsigned>(Ty) > static_cast<unsigned>(kHighestServerType))
        return Rejected(QStringLiteral(" !Tavo_SetServerType?! Bad server type: %1").arg(Ty));
    const bool ok = WriteRegister(QStringLiteral("Tavo_SetServerType"), RegisterId::ServerType, ByteValue(Ty));
    // Logged whether or not the write succeeded; the write's own result is what is returned.
    LogLine(QStringLiteral("Set network server type to %1").arg(Ty));
    return ok;
}

// The last argument is the start of the log line; the text is not checked for being a number here.
bool TavoRadio::Tavo_SetServerPort(const QString &Port)
{
    return WriteText(QStringLiteral("Tavo_SetServerPort"), RegisterId::ServerPort, Port,
                     QStringLiteral("Set network server port to "));
}

bool TavoRadio::Tavo_SetServerAddress(const QString &Address)
{
    return WriteText(QStringLiteral("Tavo_SetServerAddress"), RegisterId::ServerAddress, Address,
                     QStringLiteral("Set network server address to "));
}

// Each text setter hands its value to WriteText unchanged, with its own register and log text.
bool TavoRadio::Tavo_SetServerMountPoint(const QString &MountPoint)
{
    return WriteText(QStringLiteral("Tavo_SetServerMountPoint"), RegisterId::MountPoint, MountPoint,
                     QStringLiteral("Set network Mountpoint to "));
}

bool TavoRadio::Tavo_SetServerUser(const QString &User)
{
    return WriteText(QStringLiteral("Tavo_SetServerUser"), RegisterId::NtripUser, User,
                     QStringLiteral("Set network User to "));
}

bool TavoRadio::Tavo_SetServerPassword(const QString &Password)
{
    return WriteText(QStringLiteral("Tavo_SetServerPassword"), RegisterId::NtripPassword, Password,
                     QStringLiteral("Set network Password to "));
}

bool TavoRadio::Tavo_SetServerAPN(const QString &APN)
{
    return WriteText(QStringLiteral("Tavo_SetServerAPN"), RegisterId::CellularApn, APN,
                     QStringLiteral("Set network APN to "));
}

// None of these setters checks length or characters before writing.
bool TavoRadio::Tavo_SetServerAgent(const QString &Agent)
{
    return WriteText(QStringLiteral("Tavo_SetServerAgent"), RegisterId::ClientAgent, Agent,
                     QStringLiteral("Set network Client Agent to "));
}
