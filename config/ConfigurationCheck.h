#pragma once

#include "config/RadioConfiguration.h"

#include <QStringList>

// The names the messages give the settings, as the window labels them.
namespace FieldName {
inline const QString kRadioMode = QStringLiteral("Radio mode");
inline const QString kCurrentChannel = QStringLiteral("Current channel");
inline const QString kProtocol = QStringLiteral("Over-the-air protocol");
inline const QString kFec = QStringLiteral("Forward error correction");
inline const QString kOutputPower = QStringLiteral("Output power");
inline const QString kLinkRate = QStringLiteral("Over-the-air link rate");
inline const QString kUartRate = QStringLiteral("UART (cable) baud rate");
inline const QString kCallSign = QStringLiteral("Call sign");
inline const QString kCallSignInterval = QStringLiteral("Call sign interval");
inline const QString kLowVoltageWarning = QStringLiteral("Low voltage warning");
inline const QString kTxDisableVoltage = QStringLiteral("Low voltage transmit disable");
inline const QString kServerType = QStringLiteral("Server type");
inline const QString kServerAddress = QStringLiteral("Server address");
inline const QString kServerPort = QStringLiteral("Server port");
inline const QString kMountPoint = QStringLiteral("Mount point");
inline const QString kUser = QStringLiteral("User name");
inline const QString kPassword = QStringLiteral("Password");
inline const QString kAgent = QStringLiteral("Agent name");
inline const QString kApn = QStringLiteral("APN");
inline const QString kChannelTable = QStringLiteral("Channel table");
// "Channel CH 004 TX frequency"
QString Frequency(int channel, bool transmit);
} // namespace FieldName

// Everything an upload of `c` would write that the radio cannot hold, one
// message each naming the field, the value and what is allowed; empty when
// the upload may go ahead. A setting that is absent or that the radio sent
// in a form the program cannot show counts too: the upload writes every
// setting, and would otherwise write a stale or invented value.
QStringList ProblemsForRadio(const RadioConfiguration &c);
