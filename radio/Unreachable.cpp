/*
 * Turns a socket that did not connect into the short reason phrase that ends a "Cannot reach"
 * message, checking the socket's state before its error code.
 */
#include "radio/Unreachable.h"

#include <QAbstractSocket>

QString UnreachableReason(const QAbstractSocket &socket, const QString &waitedSeconds)
{
    // A socket not yet back in UnconnectedState is still connecting, so the wait ran out; this
    // wins over any error code the socket holds.
    const bool stillTrying = socket.state() != QAbstractSocket::UnconnectedState;
    if (stillTrying || socket.error() == QAbstractSocket::SocketTimeoutError)
        return QStringLiteral("no connection within %1 s").arg(waitedSeconds);
    if (socket.error() == QAbstractSocket::ConnectionRefusedError)
        return QStringLiteral("connection refused");
    if (socket.error() == QAbstractSocket::HostNotFoundError)
        return QStringLiteral("host not found");
    // It follows a colon within a sentence.
    QString text = socket.errorString();
    // Only the first character is lowered; an empty error string is returned as it is.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}
