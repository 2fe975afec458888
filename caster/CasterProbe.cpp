#include "caster/CasterProbe.h"

#include "util/LogSink.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

namespace {
// Corrections come about once a second: after the first bytes the count
// goes on this long, so that it says what a second of them holds.
constexpr int kGatherMs = 1000;
constexpr int kMostNamesShown = 10;

QString Seconds(double seconds)
{
    return QString::number(seconds, 'f', 1);
}

QString Endpoint(const CasterRequest &request)
{
    return QStringLiteral("%1:%2").arg(request.host).arg(request.port);
}

// "401" of "HTTP/1.1 401 Unauthorized"; 0 when the line is not an HTTP status line.
int HttpStatus(const QByteArray &line)
{
    if (!line.startsWith("HTTP/"))
        return 0;
    const QList<QByteArray> parts = line.simplified().split(' ');
    bool ok = false;
    const int code = parts.value(1).toInt(&ok);
    return ok ? code : 0;
}

QString UnreachableReason(const QTcpSocket &socket)
{
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("connection refused");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("host not found");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("timed out");
    default:
        return socket.errorString();
    }
}
} // namespace

QString CasterResultText(const CasterRequest &r, const CasterResult &result)
{
    const QString at = Endpoint(r);
    switch (result.kind) {
    case CasterResult::Kind::Corrections:
        return QStringLiteral("Caster %1 accepted %2 for %3: %4 bytes of corrections in %5 s.")
            .arg(at, r.user.isEmpty() ? QStringLiteral("(no user name)") : r.user, r.mountPoint)
            .arg(result.bytes)
            .arg(Seconds(result.seconds));
    case CasterResult::Kind::Refused:
        return QStringLiteral("Caster %1 refused the user name or password for %2.").arg(at, r.mountPoint);
    case CasterResult::Kind::NoMountPoint: {
        QStringList names = result.mountPoints.mid(0, kMostNamesShown);
        if (result.mountPoints.size() > kMostNamesShown)
            names << QStringLiteral("…");
        const QString list = names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", "));
        return QStringLiteral("Caster %1 has no mount point %2; it offers: %3.").arg(at, r.mountPoint, list);
    }
    case CasterResult::Kind::NoCorrections:
        return QStringLiteral("Caster %1 accepted the request but sent no corrections in %2 s.")
            .arg(at, Seconds(result.seconds));
    case CasterResult::Kind::Unreachable:
        return QStringLiteral("Cannot reach %1: %2.").arg(at, result.reason);
    case CasterResult::Kind::ServerAccepts:
        return QStringLiteral("Server %1 accepts connections.").arg(at);
    case CasterResult::Kind::BadAnswer:
        return QStringLiteral("Caster %1 %2.").arg(at, result.reason);
    }
    return QString();
}

CasterProbe::CasterProbe(QObject *parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    // A coarse timer may fire 5 % early, and a wait of 10 s would read 9.5.
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, &CasterProbe::OnDeadline);
}

CasterProbe::~CasterProbe()
{
    Abort();
}

void CasterProbe::Start(const CasterRequest &request)
{
    Abort();
    m_request = request;
    m_version = 2;
    m_askingForSourceTable = false;
    m_running = true;
    Connect();
}

CasterResult CasterProbe::Run(const CasterRequest &request)
{
    CasterResult result;
    QEventLoop loop;
    const QMetaObject::Connection done = connect(this, &CasterProbe::Finished, &loop, [&](const CasterResult &r) {
        result = r;
        loop.quit();
    });
    Start(request);
    if (m_running)
        loop.exec();
    disconnect(done);
    return result;
}

void CasterProbe::Abort()
{
    m_deadline.stop();
    if (m_socket != nullptr) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_running = false;
}

void CasterProbe::Connect()
{
    if (m_socket != nullptr) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &CasterProbe::OnConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &CasterProbe::OnReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &CasterProbe::OnDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CasterProbe::OnError);
    m_phase = Phase::Connecting;
    m_buffer.clear();
    m_statusLine.clear();
    m_bytes = 0;
    m_firstDataSeen = false;
    m_sourceTableBody = false;
    ArmDeadline(m_request.timeoutMs);
    m_socket->connectToHost(m_request.host, m_request.port);
}

void CasterProbe::OnConnected()
{
    if (!m_request.ntrip) {
        LogLine(QStringLiteral("Server %1 took the connection.").arg(Endpoint(m_request)));
        CasterResult result;
        result.kind = CasterResult::Kind::ServerAccepts;
        Finish(result);
        return;
    }
    SendRequest();
}

void CasterProbe::SendRequest()
{
    const QByteArray path = "/" + (m_askingForSourceTable ? QByteArray() : QUrl::toPercentEncoding(m_request.mountPoint));
    QByteArray head;
    if (m_version == 2) {
        head = "GET " + path + " HTTP/1.1\r\n";
        head += "Host: " + Endpoint(m_request).toLatin1() + "\r\n";
        head += "Ntrip-Version: Ntrip/2.0\r\n";
    } else {
        head = "GET " + path + " HTTP/1.0\r\n";
    }
    head += "User-Agent: " + m_request.userAgent.toLatin1() + "\r\n";
    if (!m_askingForSourceTable && (!m_request.user.isEmpty() || !m_request.password.isEmpty())) {
        const QByteArray login = m_request.user.toLatin1() + ':' + m_request.password.toLatin1();
        head += "Authorization: Basic " + login.toBase64() + "\r\n";
    }
    if (m_version == 2)
        head += "Connection: close\r\n";
    head += "\r\n";
    LogLine(QStringLiteral("Caster test: GET %1 from %2 as an NTRIP %3 client%4")
                .arg(QString::fromLatin1(path), Endpoint(m_request))
                .arg(m_version)
                .arg(head.contains("Authorization:") ? QStringLiteral(" (user %1, password ********)").arg(m_request.user)
                                                     : QString()));
    m_phase = Phase::Answer;
    ArmDeadline(m_request.timeoutMs);
    m_socket->write(head);
}

void CasterProbe::OnReadyRead()
{
    if (m_socket == nullptr)
        return;
    m_buffer += m_socket->readAll();
    switch (m_phase) {
    case Phase::Connecting:
        break;
    case Phase::Answer: {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0)
            return;
        const QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        TakeStatusLine(line);
        break;
    }
    case Phase::Headers:
        TakeHeaders();
        break;
    case Phase::Data:
        TakeData();
        break;
    case Phase::SourceTable:
        TakeSourceTable(false);
        break;
    }
}

void CasterProbe::TakeStatusLine(const QByteArray &line)
{
    m_statusLine = line;
    LogLine(QStringLiteral("Caster %1 answered: %2").arg(Endpoint(m_request), QString::fromLatin1(line.left(200))));
    const int http = HttpStatus(line);
    CasterResult result;
    if (line.startsWith("ICY 200") && !m_askingForSourceTable) {
        // Version 1: the corrections follow the status line at once.
        if (m_buffer.startsWith("\r\n"))
            m_buffer.remove(0, 2);
        m_phase = Phase::Data;
        m_dataClock.start();
        ArmDeadline(m_request.timeoutMs);
        TakeData();
    } else if (line.startsWith("SOURCETABLE 200") || (http == 200)) {
        m_phase = Phase::Headers;
        TakeHeaders();
    } else if (http == 401 || http == 403 || line.startsWith("ERROR - Bad Password")) {
        result.kind = CasterResult::Kind::Refused;
        Finish(result);
    } else if ((http == 404 || line.startsWith("ERROR - Bad Mountpoint")) && !m_askingForSourceTable) {
        AskForSourceTable();
    } else {
        FallBackOrFail(QStringLiteral("answered \"%1\", which is not an NTRIP answer")
                           .arg(QString::fromLatin1(line.left(80))));
    }
}

void CasterProbe::TakeHeaders()
{
    qsizetype end = m_buffer.indexOf("\r\n\r\n");
    qsizetype skip = 4;
    if (end < 0) {
        end = m_buffer.indexOf("\n\n");
        skip = 2;
    }
    if (end < 0)
        return;
    const QByteArray headers = m_buffer.left(end).toLower();
    m_buffer.remove(0, end + skip);
    if (m_statusLine.startsWith("SOURCETABLE") || headers.contains("gnss/sourcetable") || m_askingForSourceTable) {
        m_phase = Phase::SourceTable;
        m_sourceTableBody = true;
        TakeSourceTable(false);
        return;
    }
    m_phase = Phase::Data;
    m_dataClock.start();
    ArmDeadline(m_request.timeoutMs);
    TakeData();
}

void CasterProbe::TakeData()
{
    m_bytes += m_buffer.size();
    m_buffer.clear();
    if (m_bytes > 0 && !m_firstDataSeen) {
        m_firstDataSeen = true;
        ArmDeadline(kGatherMs);
    }
}

void CasterProbe::TakeSourceTable(bool complete)
{
    if (!complete && !m_buffer.contains("ENDSOURCETABLE"))
        return;
    CasterResult result;
    result.kind = CasterResult::Kind::NoMountPoint;
    for (const QByteArray &raw : m_buffer.split('\n')) {
        const QByteArray line = raw.trimmed();
        // STR;{mount point};{identifier};...
        if (line.startsWith("STR;"))
            result.mountPoints << QString::fromLatin1(line.split(';').value(1));
    }
    Finish(result);
}

void CasterProbe::AskForSourceTable()
{
    LogLine(QStringLiteral("Caster %1 has no mount point %2; asking for its source table.")
                .arg(Endpoint(m_request), m_request.mountPoint));
    m_askingForSourceTable = true;
    Connect();
}

void CasterProbe::FallBackOrFail(const QString &reason)
{
    if (m_version == 2) {
        LogLine(QStringLiteral("Caster %1 %2; asking again as an NTRIP 1 client.").arg(Endpoint(m_request), reason));
        m_version = 1;
        Connect();
        return;
    }
    CasterResult result;
    result.kind = CasterResult::Kind::BadAnswer;
    result.reason = reason;
    Finish(result);
}

void CasterProbe::OnDisconnected()
{
    if (m_socket == nullptr || !m_running)
        return;
    m_buffer += m_socket->readAll();
    switch (m_phase) {
    case Phase::Connecting:
        break;
    case Phase::Answer:
        if (!m_buffer.trimmed().isEmpty()) {
            // A last line without its line end.
            const QByteArray line = m_buffer.trimmed();
            m_buffer.clear();
            TakeStatusLine(line);
            // The answer's next phase ends with the connection too.
            if (m_running && m_phase != Phase::Answer && m_phase != Phase::Connecting)
                OnDisconnected();
        } else {
            FallBackOrFail(QStringLiteral("closed the connection without an answer"));
        }
        break;
    case Phase::Headers:
        if (m_statusLine.startsWith("SOURCETABLE") || m_askingForSourceTable) {
            TakeSourceTable(true);
        } else {
            m_phase = Phase::Data;
            m_dataClock.start();
            TakeData();
            OnDeadline();
        }
        break;
    case Phase::Data:
        TakeData();
        OnDeadline();
        break;
    case Phase::SourceTable:
        TakeSourceTable(true);
        break;
    }
}

void CasterProbe::OnError()
{
    if (m_socket == nullptr || !m_running)
        return;
    if (m_phase == Phase::Connecting) {
        CasterResult result;
        result.kind = CasterResult::Kind::Unreachable;
        result.reason = UnreachableReason(*m_socket);
        Finish(result);
    } else if (m_socket->error() != QAbstractSocket::RemoteHostClosedError) {
        OnDisconnected();
    }
}

void CasterProbe::OnDeadline()
{
    if (!m_running)
        return;
    CasterResult result;
    switch (m_phase) {
    case Phase::Connecting:
        result.kind = CasterResult::Kind::Unreachable;
        result.reason = QStringLiteral("no connection within %1 s").arg(Seconds(m_request.timeoutMs / 1000.0));
        Finish(result);
        return;
    case Phase::Answer:
        FallBackOrFail(
            QStringLiteral("did not answer the request in %1 s").arg(Seconds(m_request.timeoutMs / 1000.0)));
        return;
    case Phase::Headers:
    case Phase::SourceTable:
        if (m_statusLine.startsWith("SOURCETABLE") || m_sourceTableBody || m_askingForSourceTable) {
            TakeSourceTable(true);
            return;
        }
        result.kind = CasterResult::Kind::BadAnswer;
        result.reason = QStringLiteral("sent an incomplete answer to the request");
        Finish(result);
        return;
    case Phase::Data:
        result.seconds = SecondsSince(m_dataClock);
        if (m_bytes > 0) {
            result.kind = CasterResult::Kind::Corrections;
            result.bytes = m_bytes;
        } else {
            result.kind = CasterResult::Kind::NoCorrections;
        }
        Finish(result);
        return;
    }
}

void CasterProbe::Finish(CasterResult result)
{
    result.ntripVersion = m_request.ntrip ? m_version : 0;
    Abort();
    LogLine(CasterResultText(m_request, result));
    Q_EMIT Finished(result);
}

void CasterProbe::ArmDeadline(int ms)
{
    m_deadline.start(std::max(ms, 1));
}

double CasterProbe::SecondsSince(const QElapsedTimer &timer) const
{
    return timer.isValid() ? timer.elapsed() / 1000.0 : 0.0;
}
