// Who the radio is: model, versions, serial number, frequency range, last
// program date, supported protocols. The radio sets them; they are only read.
#include "radio/TavoRadio.h"

#include "radio/ValueEncoding.h"
#include "util/LogSink.h"

// Model name, serial number and program date each come from one text register through
// ReadTextLogged, which also receives the operation name.
bool TavoRadio::Tavo_GetModelName(QString &ModelName)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetModelName"), RegisterId::ModelName, ModelName);
}

// False when ReadPair fails as a whole; otherwise the result is the firmware read's own success,
// as ReadPair reports it in firmwareOk, and both texts are logged.
bool TavoRadio::Tavo_GetVersions(QString &Firmware, QString &Hardware)
{
    const PairedRead pair{QStringLiteral("Tavo_GetVersions"), RegisterId::FirmwareVersion, QStringLiteral("Firmware"),
                          RegisterId::HardwareVersion, QStringLiteral("Hardware")};
    bool firmwareOk = false;
    if (!ReadPair(pair, Firmware, Hardware, firmwareOk))
        return false;
    LogLine(QStringLiteral(" Tavo_GetVersions Hardware: '%1', Firmware: '%2'").arg(Hardware, Firmware));
    return firmwareOk;
}

bool TavoRadio::Tavo_GetSerialNumber(QString &SN)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetSerialNumber"), RegisterId::SerialNumber, SN);
}

// Same pattern: once the pair read went through, Min's own success decides the result.
bool TavoRadio::Tavo_GetMinMaxFrequencies(QString &Min, QString &Max)
{
    // The radio's own order: the minimum ("p") before the maximum ("o").
    const PairedRead pair{QStringLiteral("Tavo_GetMinMaxFrequencies"), RegisterId::MinFrequency, QStringLiteral("Min"),
                          RegisterId::MaxFrequency, QStringLiteral("Max")};
    bool minOk = false;
    if (!ReadPair(pair, Min, Max, minOk))
        return false;
    LogLine(QStringLiteral(" Tavo_GetMinMaxFrequencies Min: '%1', Max: '%2'").arg(Min, Max));
    return minOk;
}

bool TavoRadio::Tavo_GetLastProgramDate(QString &Date)
{
    return ReadTextLogged(QStringLiteral("Tavo_GetLastProgramDate"), RegisterId::LastProgramDate, Date);
}

// ReplyWord turns the raw reply into a number; on a failed read Prot is left as it was and the
// result is ReadFailed's.
bool TavoRadio::Tavo_GetSupportProtocol(int &Prot)
{
    const QString op = QStringLiteral("Tavo_GetSupportProtocol");
    BeginRead(op);
    QByteArray R;
    if (!ReadRegister(RegisterId::SupportedProtocols, R))
        return ReadFailed(QStringLiteral(" !%1 failed!").arg(op));
    Prot = ReplyWord(R);
    LogLine(QStringLiteral(" %1: '%2'").arg(op).arg(Prot));
    return true;
}
