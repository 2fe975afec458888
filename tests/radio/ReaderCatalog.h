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

// Starts from sentinels in both parts of the reading and renders both, so
// a reader that touches either on failure shows it.
inline ReaderCase One(const char *op, char letter, int budget, RegisterId id)
{
    return {QLatin1String(op), letter, budget,
            [id](TavoRadio &radio, QString &outputs) {
                RegisterReading reading;
                reading.number = -7;
                reading.text = QStringLiteral("unchanged");
                const bool ok = radio.ReadValue(id, reading);
                outputs = QStringLiteral("%1|%2").arg(reading.number).arg(reading.text);
                return ok;
            },
            QStringLiteral("-7|unchanged")};
}

} // namespace reader_catalog

inline std::vector<ReaderCase> AllSingleReaders()
{
    using namespace reader_catalog;
    return {
        One("Tavo_GetTxPowerLevel", 'd', 14, RegisterId::TxPowerLevel),
        One("Tavo_GetLinkRate", 'e', 14, RegisterId::LinkRate),
        One("Tavo_GetUARTRate", 'f', 14, RegisterId::UartRate),
        One("Tavo_GetCurrentChannelNumber", 'g', 14, RegisterId::CurrentChannel),
        One("Tavo_GetProtocol", 'h', 14, RegisterId::Protocol),
        One("Tavo_GetRadioWorkMode", 'i', 14, RegisterId::WorkMode),
        One("Tavo_GetFEC", 'I', 100, RegisterId::Fec),
        One("Tavo_GetFCCID", 'G', 100, RegisterId::CallSign),
        One("Tavo_GetFCCIDInterval", 'H', 100, RegisterId::CallSignInterval),
        One("Tavo_GetModelName", 'k', 100, RegisterId::ModelName),
        One("Tavo_GetSerialNumber", 'n', 25, RegisterId::SerialNumber),
        One("Tavo_GetLastProgramDate", 's', 25, RegisterId::LastProgramDate),
        One("Tavo_GetSupportProtocol", 'v', 25, RegisterId::SupportedProtocols),
        One("Tavo_GetServerType", 'y', 100, RegisterId::ServerType),
        One("Tavo_GetServerPort", 'z', 100, RegisterId::ServerPort),
        One("Tavo_GetServerAddress", 'A', 100, RegisterId::ServerAddress),
        One("Tavo_GetServerMountPoint", 'B', 100, RegisterId::MountPoint),
        One("Tavo_GetServerUser", 'C', 100, RegisterId::NtripUser),
        One("Tavo_GetServerPassword", 'D', 100, RegisterId::NtripPassword),
        One("Tavo_GetServerAPN", 'E', 100, RegisterId::CellularApn),
        One("Tavo_GetServerAgent", 'F', 100, RegisterId::ClientAgent),
    };
}
