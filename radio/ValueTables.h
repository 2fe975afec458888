#pragma once

#include <QString>
#include <QStringList>

// The radio's value tables in one place: the register readers name values
// with them, and the window's drop-down lists and the files use the list
// labels. A list position equals the wire value, except for the protocol
// (wire value = position + 1).

// Transmit power: 0 High, 1 Medium, 2 Low.
QString PowerLevelName(int value);       // "?UnkPowerLevel?" when unknown
const QStringList &PowerLevelLabels();

// Over-the-air link rate, table index 0..4.
int LinkRateBitsPerSecond(int index);    // -1 outside 0..4
const QStringList &LinkRateLabels();

// UART (cable) rate, table index 0..4.
int UartRateBaud(int index);             // -1 outside 0..4
const QStringList &UartRateLabels();

// Over-the-air protocol, wire values 1..10.
QString ProtocolName(int value);         // "?UnkProt?" when unknown
const QStringList &ProtocolLabels();

// Work mode 0..4.
QString WorkModeName(int value);         // "?UnkMode?" when unknown
const QStringList &WorkModeLabels();
constexpr int kWorkModeTxOnly = 1;
constexpr int kWorkModeRxOnly = 2;
constexpr int kWorkModeNetworkBridge = 4;

// Network server type: 0 TCP, 1 NTRIP.
const QStringList &ServerTypeLabels();
constexpr int kServerTypeNtrip = 1;

// The cable rate a link opens at when the window's baud list has no
// selection, and the one the command-line tool uses without --baud.
constexpr int kWindowDefaultBaud = 9600;
constexpr int kCommandLineDefaultBaud = 115200;

// The cable baud rates the port list offers.
const QStringList &CableBaudItems();
