#pragma once

#include <QString>

class QAbstractSocket;

// Why a connection to a server was not made, as "Cannot reach {host}:{port}:
// {reason}." ends: "connection refused", "host not found", "no connection
// within {waited} s" for a socket still trying (or timed out), otherwise the
// socket's own error text. Every network client of the program says it so.
QString UnreachableReason(const QAbstractSocket &socket, const QString &waitedSeconds);
