/*
 * Carries a radio's serial bytes over TCP to a serial server behind the SerialPort interface. Open
 * parses the address and connects within a deadline; for RFC 2217 it then negotiates COM-port
 * control, the baud rate and the other line settings in that order, throwing PortOpenError at the
 * first step that fails. Incoming bytes enter through OnReadyRead, which separates Telnet traffic
 * from data in m_received, and Read drains that buffer. A connection lost after Open goes through
 * Lost and is announced as Vanished.
 */
#include "radio/NetworkSerialPort.h"

#include "radio/ComPorts.h"
#include "radio/Unreachable.h"
#include "util/LogSink.h"
#include "util/ShownText.h"
#include "util/Waits.h"

#include <QEventLoop>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {
using Setting = ComPortSession::Setting;

const QString kServerClosed = QStringLiteral("the server closed the connection");

int Milliseconds(double seconds)
{
    // Rounded up with a floor of 1 ms, so a small positive remainder still arms a timer: 0.0004 s
    // gives 1 ms, 0.3 s gives 300.
    return std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
}

QString Seconds(double seconds)
{
    return QString::number(seconds, 'g', 3);
}

// "a", "a and b", "a, b and c".
QString Listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.value(0);
    return QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
           + names.last();
}

// A line of text a server sends before it hangs up (ser2net: "Device open
// failure: ...\r\n"); a radio's frames end in ETX, never in CR LF.
bool IsServerMessage(const QByteArray &bytes)
{
    if (!bytes.endsWith("\r\n"))
        return false;
    // Only printable ASCII and CR LF count, so any frame byte such as STX makes the bytes radio
    // data.
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return (c >= ' ' && c <= '~') || c == '\r' || c == '\n'; });
}

// Why a confirmed value is not the one the radio needs.
QString Mismatch(Setting s, quint32 value)
{
    // Baud is judged in SetLine, and DTR or RTS mismatches do not fail, so they get no text here.
    switch (s) {
    case Setting::DataSize:
        return QStringLiteral("it set %1 data bits").arg(value);
    case Setting::Parity:
        return QStringLiteral("it set parity code %1 instead of none").arg(value);
    case Setting::StopSize:
        return QStringLiteral("it set stop-bit code %1 instead of 1 stop bit").arg(value);
    case Setting::FlowControl:
        return QStringLiteral("it set flow-control code %1 instead of none").arg(value);
    default:
        return QString();
    }
}
} // namespace

bool IsNetworkDevice(const QString &device)
{
    return device.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive)
           || device.startsWith(QLatin1String("rfc2217://"), Qt::CaseInsensitive);
}

NetworkSerialPort::NetworkSerialPort(QObject *parent)
    : SerialPort(parent)
{
}

NetworkSerialPort::~NetworkSerialPort()
{
    // Disconnected first so abort cannot run this object's handlers while it is being destroyed.
    if (m_socket != nullptr) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void NetworkSerialPort::Open(const QString &device, qint32 baud)
{
    // Drops any earlier connection and buffered bytes, so Open may be called on a port that is
    // already open.
    Close();
    QString error;
    const PortAddress address = PortAddress::Parse(device, 0, &error);
    if (!address.IsNetwork())
        throw PortOpenError(OpenFailure::Other, QuotedExcerpt(device), error);
    m_address = address;
    m_baud = baud;
    m_received.clear();
    m_lastData.clear();
    // m_address is set first so Fail can name it; raw TCP leaves the rate to the server and
    // ignores baud.
    if (m_address.GetKind() == PortAddress::Kind::Rfc2217 && baud <= 0)
        Fail(OpenFailure::RateRefused, QStringLiteral("%1 is no baud rate").arg(baud));
    Connect();
    if (m_address.GetKind() == PortAddress::Kind::Rfc2217)
        SetLine();
    // Set only now: the handlers test m_open, so during negotiation bytes are buffered without
    // DataAvailable, and a drop makes Open throw rather than emit Vanished.
    m_open = true;
    // Bytes that came with the server's answers are the radio's.
    if (!m_received.isEmpty())
        emit DataAvailable();
}

void NetworkSerialPort::Fail(OpenFailure failure, const QString &detail)
{
    // The socket goes before the throw, so a failed Open leaves no connection behind.
    DropSocket();
    const QString text = m_address.Text();
    throw PortOpenError(failure, text, detail, NetworkOpenFailureText(m_address, m_baud, failure, detail));
}

void NetworkSerialPort::Connect()
{
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &NetworkSerialPort::OnReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &NetworkSerialPort::OnError);
    connect(m_socket, &QTcpSocket::disconnected, this, &NetworkSerialPort::OnDisconnected);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    connect(m_socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    m_socket->connectToHost(m_address.Host(), m_address.NetworkPort());
    // connectToHost may already have succeeded or failed; the loop runs only while the attempt is
    // in progress, ending on connection, error or the deadline.
    if (m_socket->state() != QAbstractSocket::ConnectedState
        && m_socket->state() != QAbstractSocket::UnconnectedState) {
        deadline.start(Milliseconds(kConnectSeconds));
        loop.exec();
    }
    // Timeout and error both land here; UnreachableReason builds the detail from the socket.
    if (!Connected())
        Fail(OpenFailure::Unreachable, UnreachableReason(*m_socket, Seconds(kConnectSeconds)));
    // Frames are small and every one waits for its answer: no batching.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void NetworkSerialPort::SetLine()
{
    const QString name = m_address.Text();
    // The server's answers arrive through OnReadyRead, which feeds them to m_session; the wait
    // ends once the COM-port option is agreed or refused.
    m_socket->write(m_session.Start());
    const bool answered =
        WaitFor([this] { return m_session.ComPort() != ComPortSession::Agreement::Pending; }, kAnswerSeconds);
    // Checked after every wait: a server that hangs up is reported with ClosedReason, which can
    // quote its last line.
    if (!Connected())
        Fail(OpenFailure::Other, ClosedReason());
    if (!answered) {
        // Silence, or bytes without a single Telnet command: a raw TCP
        // server, which would take our option talk for the radio's bytes.
        LogLine(QStringLiteral("> %1 did not take up COM-port control (RFC 2217) within %2 s.")
                    .arg(name, Seconds(kAnswerSeconds)));
        Fail(OpenFailure::NoNegotiation, QStringLiteral("no answer to the COM-port negotiation"));
    }
    if (m_session.ComPort() == ComPortSession::Agreement::Refused) {
        LogLine(QStringLiteral("> %1 refused COM-port control (RFC 2217); it may serve raw TCP or plain Telnet only.")
                    .arg(name));
        Fail(OpenFailure::RateRefused, QStringLiteral("no COM-port control"));
    }

    m_socket->write(m_session.LineRequests(static_cast<quint32>(m_baud)));
    const bool rateAnswered =
        WaitFor([this] { return m_session.Confirmed(Setting::Baud).has_value(); }, kAnswerSeconds);
    if (!Connected())
        Fail(OpenFailure::Other, ClosedReason());
    if (!rateAnswered) {
        LogLine(QStringLiteral("> %1 did not confirm %2 baud within %3 s.")
                    .arg(name)
                    .arg(m_baud)
                    .arg(Seconds(kAnswerSeconds)));
        Fail(OpenFailure::RateRefused, QStringLiteral("no confirmation"));
    }
    // Example: asking for 115200 and getting 57600 confirmed fails with "it set 57600 baud".
    const quint32 rate = *m_session.Confirmed(Setting::Baud);
    if (rate != static_cast<quint32>(m_baud)) {
        LogLine(QStringLiteral("> %1 set %2 baud when asked for %3.").arg(name).arg(rate).arg(m_baud));
        Fail(OpenFailure::RateRefused, QStringLiteral("it set %1 baud").arg(rate));
    }
    // The result is not used: whatever arrived by the end of the grace time is judged by
    // CheckLine.
    WaitFor(
        [this] {
            if (m_session.LineSettled())
                return true;
            for (int i = 0; i < ComPortSession::kSettingCount; ++i) {
                if (!m_session.Confirmed(static_cast<Setting>(i)))
                    return false;
            }
            return true;
        },
        kLineGraceSeconds);
    if (!Connected())
        Fail(OpenFailure::Other, ClosedReason());
    CheckLine();
}

void NetworkSerialPort::CheckLine()
{
    const QString name = m_address.Text();
    QStringList unconfirmed;
    QStringList refused;
    for (const Setting s : {Setting::DataSize, Setting::Parity, Setting::StopSize, Setting::FlowControl, Setting::Dtr,
                            Setting::Rts}) {
        const std::optional<quint32> value = m_session.Confirmed(s);
        if (!value) {
            unconfirmed << ComPortSession::SettingName(s);
        } else if (*value != m_session.Requested(s)) {
            // The radio needs 8N1 without flow control; it has no use for
            // the modem lines.
            if (s == Setting::Dtr || s == Setting::Rts)
                refused << ComPortSession::SettingName(s);
            else
                Fail(OpenFailure::LineSettings, Mismatch(s, *value));
        }
    }
    // The server did not say no, so its port most likely has the line it
    // was asked for; the radio's answers will tell.
    if (!unconfirmed.isEmpty())
        LogLine(QStringLiteral("> %1 did not confirm %2; going on.").arg(name, Listed(unconfirmed)));
    if (!refused.isEmpty())
        LogLine(QStringLiteral("> %1 did not switch %2 on; going on without them.").arg(name, Listed(refused)));
    if (m_session.BinaryRefused())
        LogLine(QStringLiteral("> %1 refused binary transmission; CR and NUL bytes may change on the way.").arg(name));
}

// The condition is asked before any waiting, so a condition already met returns at once without
// running a loop.
bool NetworkSerialPort::WaitFor(const std::function<bool()> &done, double seconds)
{
    const TimeStamp start = Now();
    while (!done()) {
        const double left = seconds - SecondsSince(start);
        // A last call to done(), so an answer that came with the final read still counts.
        if (left <= 0 || !Connected())
            return done();
        // A fresh loop and timer each round, as the deadline shrinks by the time already spent.
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Connected after OnReadyRead, so the bytes are taken before the
        // condition is asked again.
        connect(m_socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
        connect(m_socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        connect(m_socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        deadline.start(Milliseconds(left));
        loop.exec();
    }
    return true;
}

bool NetworkSerialPort::Connected() const
{
    return m_socket != nullptr && m_socket->state() == QAbstractSocket::ConnectedState;
}

void NetworkSerialPort::Close()
{
    // Closing emits nothing; only a drop while open is announced as Vanished.
    m_open = false;
    m_received.clear();
    m_lastData.clear();
    DropSocket();
}

void NetworkSerialPort::DropSocket()
{
    if (m_socket == nullptr)
        return;
    QTcpSocket *socket = m_socket;
    // Nulled and disconnected before disconnectFromHost, so a disconnected signal it emits cannot
    // reach OnDisconnected and Lost.
    m_socket = nullptr;
    socket->disconnect(this);
    // What was written still goes out; the server sees an orderly end.
    socket->flush();
    socket->disconnectFromHost();
    socket->deleteLater();
}

void NetworkSerialPort::Write(const QByteArray &bytes)
{
    // Also thrown after Lost, which clears m_open and m_socket.
    if (!m_open || m_socket == nullptr)
        throw VexrError(QStringLiteral("Cannot send to %1: the connection is closed.").arg(m_address.Text()));
    const QByteArray out =
        m_address.GetKind() == PortAddress::Kind::Rfc2217 ? telnet::Escaped(bytes) : bytes;
    if (m_socket->write(out) != out.size())
        throw VexrError(QStringLiteral("Cannot send to %1: %2").arg(m_address.Text(), m_socket->errorString()));
    m_socket->flush();
}

qint64 NetworkSerialPort::Read(char *block, qint64 count)
{
    // Returns at most count bytes, 0 when nothing is buffered, and removes what it returns.
    const qint64 n = std::min<qint64>(count, m_received.size());
    std::copy_n(m_received.constData(), n, block);
    m_received.remove(0, n);
    return n;
}

void NetworkSerialPort::OnReadyRead()
{
    if (m_socket == nullptr)
        return;
    const QByteArray bytes = m_socket->readAll();
    AcknowledgeAtOnce();
    const qsizetype before = m_received.size();
    if (m_address.GetKind() == PortAddress::Kind::Rfc2217) {
        // Receive moves the data bytes into m_received, updates the session state that SetLine's
        // waits test, and returns the Telnet replies owed to the server.
        const QByteArray answer = m_session.Receive(bytes, m_received);
        if (!answer.isEmpty())
            m_socket->write(answer);
    } else {
        m_received += bytes;
    }
    // Only the data of this read; a read that carries Telnet bytes alone keeps the previous
    // m_lastData.
    if (m_received.size() > before)
        m_lastData = m_received.mid(before);
    // Bytes buffered during Open are announced once, at its end.
    if (m_open && m_received.size() > before)
        emit DataAvailable();
}

void NetworkSerialPort::AcknowledgeAtOnce()
{
#ifdef Q_OS_LINUX
    // A server that batches small writes (Nagle's algorithm, ser2net's
    // default) holds the rest of a reply until its first part is
    // acknowledged, and Linux delays acknowledgements up to 40 ms: 40 ms
    // lost on every exchange. Asked after each read, as the kernel falls
    // back to delaying on its own.
    const int on = 1;
    ::setsockopt(static_cast<int>(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

void NetworkSerialPort::OnError(QAbstractSocket::SocketError error)
{
    // Before Open completes, Connect and WaitFor notice errors themselves.
    if (!m_open || m_socket == nullptr)
        return;
    // A remote close quotes the server's last line; other errors count only once the socket is no
    // longer connected.
    if (error == QAbstractSocket::RemoteHostClosedError)
        Lost(ClosedReason());
    else if (m_socket->state() != QAbstractSocket::ConnectedState)
        Lost(QStringLiteral("the connection was lost: %1").arg(m_socket->errorString()));
}

void NetworkSerialPort::OnDisconnected()
{
    // When both the error and the disconnect fire, the first Lost clears m_open, so the second
    // does nothing.
    if (m_open)
        Lost(ClosedReason());
}

QString NetworkSerialPort::ClosedReason() const
{
    if (!IsServerMessage(m_lastData))
        return kServerClosed;
    return QStringLiteral("%1: \"%2\"").arg(kServerClosed, QuotedExcerpt(QString::fromLatin1(m_lastData).trimmed()));
}

void NetworkSerialPort::Lost(const QString &reason)
{
    m_open = false;
    m_received.clear();
    if (m_socket != nullptr) {
        // Inside the socket's own signal: it may only be deleted later.
        m_socket->disconnect(this);
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    // Emitted last, so receivers find the port already closed.
    emit Vanished(reason);
}
