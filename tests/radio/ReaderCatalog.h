#pragma once

#include "radio/TavoRadio.h"

#include <QString>

#include <functional>
#include <vector>

// Every single-register reader, for tests that treat them alike. `read`
// starts from sentinel outputs and renders what they hold afterwards;
// `untouched` is that rendering when the reader changed nothing.
struct ReaderCase {
    QString op;
    char letter;
    int budget;
    std::function<bool(TavoRadio &, QString &outputs)> read;
    QString untouched;
};

namespace reader_catalog {

template <typename T>
QString Shown(const T &value)
{
    return QStringLiteral("%1").arg(value);
}
inline QString Shown(quint8 value)
{
    return QString::number(int(value));
}
inline QString Shown(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template <typename T>
ReaderCase One(const char *op, char letter, int budget, bool (TavoRadio::*reader)(T &), T sentinel)
{
    return {QLatin1String(op), letter, budget,
            [reader, sentinel](TavoRadio &radio, QString &outputs) {
                T value = sentinel;
                const bool ok = (radio.*reader)(value);
                outputs = Shown(value);
                return ok;
            },
            Shown(sentinel)};
}

inline ReaderCase Two(const char *op, char letter, int budget, bool (TavoRadio::*reader)(int &, QString &))
{
    return {QLatin1String(op), letter, budget,
            [reader](TavoRadio &radio, QString &outputs) {
                int value = -7;
                QString name = QStringLiteral("unchanged");
                const bool ok = (radio.*reader)(value, name);
                outputs = QStringLiteral("%1|%2").arg(value).arg(name);
                return ok;
            },
            QStringLiteral("-7|unchanged")};
}

} // namespace reader_catalog

inline std::vector<ReaderCase> AllSingleReaders()
{
    using namespace reader_catalog;
    const QString text = QStringLiteral("unchanged");
    return {
        Two("Tavo_GetTxPowerLevel", 'd', 14, &TavoRadio::Tavo_GetTxPowerLevel),
        One("Tavo_GetLinkRate", 'e', 14, &TavoRadio::Tavo_GetLinkRate, -7),
        One("Tavo_GetUARTRate", 'f', 14, &TavoRadio::Tavo_GetUARTRate, -7),
        One("Tavo_GetCurrentChannelNumber", 'g', 14, &TavoRadio::Tavo_GetCurrentChannelNumber, -7),
        One("Tavo_GetProtocol", 'h', 14, &TavoRadio::Tavo_GetProtocol, -7),
        Two("Tavo_GetRadioWorkMode", 'i', 14, &TavoRadio::Tavo_GetRadioWorkMode),
        One("Tavo_GetFEC", 'I', 100, &TavoRadio::Tavo_GetFEC, false),
        One("Tavo_GetFCCID", 'G', 100, &TavoRadio::Tavo_GetFCCID, text),
        One("Tavo_GetFCCIDInterval", 'H', 100, &TavoRadio::Tavo_GetFCCIDInterval, -7),
        One("Tavo_GetModelName", 'k', 100, &TavoRadio::Tavo_GetModelName, text),
        One("Tavo_GetSerialNumber", 'n', 25, &TavoRadio::Tavo_GetSerialNumber, text),
        One("Tavo_GetLastProgramDate", 's', 25, &TavoRadio::Tavo_GetLastProgramDate, text),
        One("Tavo_GetSupportProtocol", 'v', 25, &TavoRadio::Tavo_GetSupportProtocol, -7),
        One("Tavo_GetServerType", 'y', 100, &TavoRadio::Tavo_GetServerType, quint8(77)),
        One("Tavo_GetServerPort", 'z', 100, &TavoRadio::Tavo_GetServerPort, text),
        One("Tavo_GetServerAddress", 'A', 100, &TavoRadio::Tavo_GetServerAddress, text),
        One("Tavo_GetServerMountPoint", 'B', 100, &TavoRadio::Tavo_GetServerMountPoint, text),
        One("Tavo_GetServerUser", 'C', 100, &TavoRadio::Tavo_GetServerUser, text),
        One("Tavo_GetServerPassword", 'D', 100, &TavoRadio::Tavo_GetServerPassword, text),
        One("Tavo_GetServerAPN", 'E', 100, &TavoRadio::Tavo_GetServerAPN, text),
        One("Tavo_GetServerAgent", 'F', 100, &TavoRadio::Tavo_GetServerAgent, text),
    };
}
