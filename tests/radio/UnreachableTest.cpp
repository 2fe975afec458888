// The reason a connection to a server was not made, as the network serial
// port and the caster probe both say it.
#include "radio/Unreachable.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

TEST(Unreachable, ASocketStillTryingSaysHowLongItWaited)
{
    QTcpSocket socket;
    // A name is looked up before any connection is tried, so the socket is
    // still at it when asked.
    socket.connectToHost(QStringLiteral("no-such-host.invalid"), 4001);
    ASSERT_NE(socket.state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(UnreachableReason(socket, QStringLiteral("5")), QStringLiteral("no connection within 5 s"));
    socket.abort();
}

TEST(Unreachable, ARefusedConnectionIsNamedSo)
{
    // A port that was listened on and is no more refuses.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(socket.waitForConnected(5000));
    EXPECT_EQ(UnreachableReason(socket, QStringLiteral("5")), QStringLiteral("connection refused"));
}
