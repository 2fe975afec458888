/*
 * Tests a caster or a plain TCP server from this computer and emits Finished once with a
 * CasterResult. Start resets the test and calls Connect. Each socket signal feeds Receive and
 * Process, which step through the phases status line, headers, data or source table until a Finish
 * call ends the test through Abort. An NTRIP 2 request whose answer is not NTRIP is asked again as
 * NTRIP 1, and a missing mount point leads to a new request for the source table. Every request
 * shares one clock and one timeout taken from Start. Run wraps Start in a local event loop for
 * callers that wait.
 */
#include "caster/CasterProbe.h"

#include "caster/AnswerLimits.h"
#include "caster/ServerQuote.h"
#include "radio/Unreachable.h"
#include "util/LogSink.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

namespace {
// Corrections come about once a second: after the first bytes the count
// goes on this long, so that it says what a second of them holds.
constexpr int kGatherMs = 1000;

QString Endpoint(const CasterRequest &request)
{
    return QStringLiteral("%1:%2").arg(request.host).arg(request.port);
}

bool IsRefusal(int status)
{
    return status == 401 || status == 403;
}
} // namespace

// The source-table reader gets this probe's Quote, so it quotes server text the same way.
CasterProbe::CasterProbe(QObject *parent)
    : QObject(parent)
    , m_table([this](const QByteArray &name) { return Quote(name); })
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
    // Abort first so a probe started again drops its old socket and timer; m_clock starts only
    // here, so retries use the same timeout.
    Abort();
    m_request = request;
    m_version = 2;
    m_askingForSourceTable = false;
    m_fallbackReason.clear();
    m_running = true;
    m_clock.start();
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
    // When Start has already finished and emitted Finished, m_running is false and exec would
    // never return, so the loop runs only while the test does.
    if (m_running)
        loop.exec();
    disconnect(done);
    return result;
}

void CasterProbe::Abort()
{
    m_deadline.stop();
    if (m_socket != nullptr) {
        // Disconnecting first keeps signals that abort() raises away from this probe; deleteLater
        // is used because Abort can run inside one of this socket's own signals.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_running = false;
}

// Resets only what belongs to one connection; m_version, m_askingForSourceTable, m_fallbackReason
// and m_clock survive, so a retry knows why it happens.
void CasterProbe::Connect()
{
    if (m_socket != nullptr) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(kAnswerReadBuffer);
    connect(m_socket, &QTcpSocket::connected, this, &CasterProbe::OnConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &CasterProbe::OnReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &CasterProbe::OnDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CasterProbe::OnError);
    m_phase = Phase::Connecting;
    m_closed = false;
    m_buffer.clear();
    m_head = AnswerHead();
    m_table.Reset();
    m_bytes = 0;
    m_firstDataSeen = false;
    // The deadline is a time on m_clock, so a reconnect gets only what is left of the timeout.
    ArmDeadline(m_request.timeoutMs);
    m_socket->connectToHost(m_request.host, m_request.port);
}

void CasterProbe::OnConnected()
{
    // A plain TCP server passes as soon as it accepts; nothing is sent to it.
    if (!m_request.ntrip) {
        LogLine(QStringLiteral("Server %1 took the connection.").arg(Endpoint(m_request)));
        FinishAs(CasterResult::Kind::ServerAccepts);
        return;
    }
    SendRequest();
}

void CasterProbe::SendRequest()
{
    // The source-table request asks for "/"; a mount point is percent-encoded, e.g. "A B" becomes
    // "/A%20B".
    const QByteArray path =
        "/" + (m_askingForSourceTable ? QByteArray() : QUrl::toPercentEncoding(m_request.mountPoint));
    QByteArray head;
    if (m_version == 2) {
        head = "GET " + path + " HTTP/1.1\r\n";
        head += "Host: " + Endpoint(m_request).toLatin1() + "\r\n";
        head += "Ntrip-Version: Ntrip/2.0\r\n";
    } else {
        head = "GET " + path + " HTTP/1.0\r\n";
    }
    head += "User-Agent: " + m_request.userAgent.toLatin1() + "\r\n";
    // The source-table request goes without credentials.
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
                .arg(head.contains("Authorization:")
                         ? QStringLiteral(" (user %1, password ********)").arg(m_request.user)
                         : QString()));
    m_phase = Phase::StatusLine;
    // Half of what is left for an answer that an NTRIP 1 request may follow.
    ArmDeadline(m_version == 2 ? m_clock.elapsed() + MsLeft() / 2 : m_request.timeoutMs);
    m_socket->write(head);
}

void CasterProbe::OnReadyRead()
{
    if (m_socket == nullptr || !m_running)
        return;
    Receive(m_socket->readAll());
    Process();
}

void CasterProbe::Receive(const QByteArray &bytes)
{
    // Body bytes are looked at as they come; bytes that came with the head are looked at in
    // StartBody.
    if (m_phase == Phase::Data || m_phase == Phase::SourceTable)
        LookAtBody(bytes);
    m_buffer += bytes;
}

void CasterProbe::Process()
{
    bool more = true;
    // Loops while a step made progress or changed the phase; the data and source-table steps use
    // up the whole buffer in one pass.
    while (m_running && more) {
        switch (m_phase) {
        case Phase::Connecting:
            return;
        case Phase::StatusLine:
            more = TakeStatusLine();
            break;
        case Phase::Headers:
            more = TakeHeaderLine();
            break;
        case Phase::Data:
            TakeData();
            more = false;
            break;
        case Phase::SourceTable:
            TakeSourceTable();
            more = false;
            break;
        }
    }
    // Once the connection has closed, whatever the phases left is judged here.
    if (m_running && m_closed)
        EndOfConnection();
}

bool CasterProbe::TakeStatusLine()
{
    const std::optional<QByteArray> line = TakeLine(m_buffer);
    if (!line) {
        // An unfinished line over the limit ends the test; a shorter one waits for more bytes.
        if (m_buffer.size() > kLongestAnswerLine) {
            FinishAs(CasterResult::Kind::BadAnswer, QStringLiteral("sent a status line longer than %1 bytes: \"%2\"")
                                                        .arg(QString::number(kLongestAnswerLine), Quote(m_buffer)));
        }
        return false;
    }
    const QByteArray status = line->trimmed();
    // A whole line can pass the limit when it came in a single read.
    if (status.size() > kLongestAnswerLine) {
        FinishAs(CasterResult::Kind::BadAnswer, QStringLiteral("sent a status line longer than %1 bytes: \"%2\"")
                                                    .arg(QString::number(kLongestAnswerLine), Quote(status)));
        return false;
    }
    // Blank lines before the status line are skipped.
    if (!status.isEmpty())
        TakeStatus(status);
    return true;
}

void CasterProbe::TakeStatus(const QByteArray &line)
{
    LogLine(QStringLiteral("Caster %1 answered: %2").arg(Endpoint(m_request), Quote(line)));
    m_head.TakeStatusLine(line);
    if (line.startsWith("ICY 200") && !m_askingForSourceTable) {
        // Version 1: the corrections follow the status line at once.
        m_head.ntrip = true;
        // A blank line right after the status line is dropped so that it is not counted as
        // correction bytes.
        if (m_buffer.startsWith("\r\n"))
            m_buffer.remove(0, 2);
        StartBody(Phase::Data);
    } else if (line.startsWith("ERROR - Bad Password")) {
        FinishAs(CasterResult::Kind::Refused);
    } else if (line.startsWith("ERROR - Bad Mountpoint") && !m_askingForSourceTable) {
        AskForSourceTable();
    } else if (m_head.status > 0) {
        m_phase = Phase::Headers;
    } else {
        FallBackOrFail(QStringLiteral("answered \"%1\", which is not an NTRIP answer").arg(Quote(line)));
    }
}

bool CasterProbe::TakeHeaderLine()
{
    const std::optional<QByteArray> line = TakeLine(m_buffer);
    if (!line) {
        // Counts the unfinished line too, e.g. 16000 header bytes plus 500 waiting bytes pass the
        // 16384 limit.
        if (m_buffer.size() > kLongestAnswerLine || m_head.headerBytes + m_buffer.size() > kLongestAnswerHead)
            HeadTooLong();
        return false;
    }
    // A blank line ends the head.
    if (line->trimmed().isEmpty()) {
        TakeAnswer();
        return true;
    }
    m_head.TakeHeader(*line);
    if (m_head.headerBytes > kLongestAnswerHead) {
        HeadTooLong();
        return false;
    }
    return true;
}

void CasterProbe::HeadTooLong()
{
    // A head announced as a web page by its content type ends as WebServer instead of BadAnswer.
    if (m_head.html && !m_head.ntrip) {
        FinishAs(CasterResult::Kind::WebServer);
        return;
    }
    FinishAs(CasterResult::Kind::BadAnswer,
             QStringLiteral("sent more than %1 bytes of headers").arg(kLongestAnswerHead));
}

// The head is in: what it says decides how the test goes on.
void CasterProbe::TakeAnswer()
{
    // Without any caster sign, an HTML type or body bytes already in the buffer that open a page
    // mean a web server.
    if (!m_head.ntrip && (m_head.html || BodyStartOf(m_buffer, false) == BodyStart::WebPage)) {
        FinishAs(CasterResult::Kind::WebServer);
        return;
    }
    const int status = m_head.status;
    if (status == 200) {
        StartBody(m_head.sourceTable || m_askingForSourceTable ? Phase::SourceTable : Phase::Data);
    } else if (IsRefusal(status)) {
        FinishAs(CasterResult::Kind::Refused);
    } else if (status == 404 && !m_askingForSourceTable) {
        AskForSourceTable();
    } else {
        FallBackOrFail(QStringLiteral("answered \"%1\", which is not an NTRIP answer").arg(Quote(m_head.statusLine)));
    }
}

void CasterProbe::StartBody(Phase phase)
{
    m_phase = phase;
    m_bodyStart.clear();
    // What a caster says of itself needs no second look at its body.
    m_bodyKind = m_head.ntrip ? BodyStart::Other : BodyStart::Unknown;
    // The body came with the head as far as it is in the buffer.
    LookAtBody(m_buffer);
    if (phase == Phase::Data)
        m_dataClock.start();
    // Moves the deadline back to the full timeout, which the NTRIP 2 request had set at half.
    ArmDeadline(m_request.timeoutMs);
}

void CasterProbe::LookAtBody(const QByteArray &bytes)
{
    if (m_bodyKind != BodyStart::Unknown)
        return;
    // At most kBodyBytesLooked bytes are kept, and none once the start is decided.
    m_bodyStart += bytes.left(kBodyBytesLooked - m_bodyStart.size());
    m_bodyKind = BodyStartOf(m_bodyStart, false);
}

bool CasterProbe::BodyIsWebPage(bool bodyEnded)
{
    if (bodyEnded && m_bodyKind == BodyStart::Unknown)
        m_bodyKind = BodyStartOf(m_bodyStart, true);
    if (m_bodyKind != BodyStart::WebPage)
        return false;
    // On true the probe has already finished, so callers must stop.
    FinishAs(CasterResult::Kind::WebServer);
    return true;
}

void CasterProbe::TakeData()
{
    if (BodyIsWebPage(false))
        return;
    // Only counted: corrections are not kept.
    m_bytes += m_buffer.size();
    m_buffer.clear();
    if (m_bytes > 0 && !m_firstDataSeen) {
        m_firstDataSeen = true;
        // The first bytes move the deadline one second on, capped by the timeout, e.g. from 3200
        // ms to 4200 ms; the seconds reported count from StartBody.
        ArmDeadline(m_clock.elapsed() + kGatherMs);
    }
}

void CasterProbe::TakeSourceTable()
{
    if (BodyIsWebPage(false))
        return;
    // When Take returns true the table ends as complete.
    if (m_table.Take(m_buffer))
        FinishSourceTable(true);
}

void CasterProbe::EndOfConnection()
{
    switch (m_phase) {
    case Phase::Connecting:
        break;
    case Phase::StatusLine:
        EndOfStatusLine();
        break;
    case Phase::Headers:
        EndOfHead();
        break;
    case Phase::Data:
        if (!BodyIsWebPage(true))
            FinishData();
        break;
    case Phase::SourceTable:
        if (BodyIsWebPage(true))
            break;
        // Gives the reader a last line that had no line end.
        m_table.TakeRest(m_buffer);
        // A table that ends with the connection is whole.
        FinishSourceTable(true);
        break;
    }
}

void CasterProbe::EndOfStatusLine()
{
    const QByteArray last = m_buffer.trimmed();
    m_buffer.clear();
    if (last.isEmpty()) {
        FallBackOrFail(QStringLiteral("closed the connection without an answer"));
        return;
    }
    // A last line without its line end; what follows it ends with the
    // connection too.
    TakeStatus(last);
    // TakeStatus may have reconnected, which waits for the new answer; any other phase ends too,
    // because its connection is closed.
    if (m_running && m_phase != Phase::Connecting)
        EndOfConnection();
}

void CasterProbe::EndOfHead()
{
    const QByteArray last = m_buffer.trimmed();
    m_buffer.clear();
    if (!last.isEmpty())
        m_head.TakeHeader(last);
    TakeAnswer();
    // A head that ended with the connection leaves its body ended too.
    if (m_running && (m_phase == Phase::Data || m_phase == Phase::SourceTable))
        EndOfConnection();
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
    // Falls back only from version 2 and only while time is left; the reason is kept so that a
    // deadline during the reconnect reports it.
    if (m_version == 2 && MsLeft() > 0) {
        LogLine(QStringLiteral("Caster %1 %2; asking again as an NTRIP 1 client.").arg(Endpoint(m_request), reason));
        m_version = 1;
        m_fallbackReason = reason;
        Connect();
        return;
    }
    FinishAs(CasterResult::Kind::BadAnswer, reason);
}

void CasterProbe::OnDisconnected()
{
    // m_closed keeps an error and a disconnect from ending the same connection twice.
    if (m_socket == nullptr || !m_running || m_closed)
        return;
    m_closed = true;
    Receive(m_socket->readAll());
    Process();
}

void CasterProbe::OnError()
{
    if (m_socket == nullptr || !m_running)
        return;
    // A failure while connecting means unreachable; a remote close is left to OnDisconnected, and
    // any other error ends the connection.
    if (m_phase == Phase::Connecting) {
        FinishAs(CasterResult::Kind::Unreachable, UnreachableReason(*m_socket, Waited()));
    } else if (m_socket->error() != QAbstractSocket::RemoteHostClosedError) {
        OnDisconnected();
    }
}

void CasterProbe::OnDeadline()
{
    if (!m_running)
        return;
    switch (m_phase) {
    case Phase::Connecting:
        // The time ran out before a second request could be made: the
        // first one's answer is what there is to say.
        if (m_askingForSourceTable)
            FinishSourceTable(false);
        else if (!m_fallbackReason.isEmpty())
            FinishAs(CasterResult::Kind::BadAnswer, m_fallbackReason);
        else
            FinishAs(CasterResult::Kind::Unreachable, UnreachableReason(*m_socket, Waited()));
        return;
    case Phase::StatusLine:
        // Says whether nothing came or a partial line did.
        if (m_buffer.trimmed().isEmpty()) {
            FallBackOrFail(QStringLiteral("did not answer the request in %1 s").arg(Waited()));
        } else {
            FallBackOrFail(
                QStringLiteral("sent only part of an answer in %1 s: \"%2\"").arg(Waited(), Quote(m_buffer)));
        }
        return;
    case Phase::Headers:
        // Judges a head cut short by what it has shown so far.
        if (m_head.html && !m_head.ntrip) {
            FinishAs(CasterResult::Kind::WebServer);
        } else if (IsRefusal(m_head.status)) {
            FinishAs(CasterResult::Kind::Refused);
        } else if (m_head.sourceTable || m_askingForSourceTable) {
            FinishSourceTable(false);
        } else {
            FallBackOrFail(
                QStringLiteral("sent only part of an answer in %1 s: \"%2\"").arg(Waited(), Quote(m_head.statusLine)));
        }
        return;
    case Phase::Data:
        if (!BodyIsWebPage(true))
            FinishData();
        return;
    case Phase::SourceTable:
        if (!BodyIsWebPage(true))
            FinishSourceTable(false);
        return;
    }
}

void CasterProbe::FinishData()
{
    CasterResult result;
    // Reports seconds counted from the start of the body.
    result.seconds = m_dataClock.isValid() ? m_dataClock.elapsed() / 1000.0 : 0.0;
    result.kind = m_bytes > 0 ? CasterResult::Kind::Corrections : CasterResult::Kind::NoCorrections;
    result.bytes = m_bytes;
    Finish(result);
}

void CasterProbe::FinishSourceTable(bool complete)
{
    CasterResult result;
    result.kind = CasterResult::Kind::NoMountPoint;
    result.mountPoints = m_table.MountPoints();
    result.moreMountPoints = m_table.MoreMountPoints();
    result.tableComplete = complete;
    result.seconds = m_clock.elapsed() / 1000.0;
    Finish(result);
}

void CasterProbe::FinishAs(CasterResult::Kind kind, const QString &reason)
{
    CasterResult result;
    result.kind = kind;
    result.reason = reason;
    // Only a WebServer result carries the HTTP status.
    result.httpStatus = kind == CasterResult::Kind::WebServer ? m_head.status : 0;
    result.seconds = m_clock.elapsed() / 1000.0;
    Finish(result);
}

void CasterProbe::Finish(CasterResult result)
{
    result.ntripVersion = m_request.ntrip ? m_version : 0;
    // Abort runs before the signal, so a slot that calls Start again begins clean; a TCP test
    // reports version 0.
    Abort();
    LogLine(CasterResultText(m_request, result));
    Q_EMIT Finished(result);
}

void CasterProbe::ArmDeadline(qint64 atMs)
{
    // atMs is a time on m_clock capped at the timeout, e.g. timeout 10000, elapsed 9500, atMs
    // 10500 gives a 500 ms wait; a time already passed still fires, after 1 ms.
    const qint64 at = std::min<qint64>(atMs, m_request.timeoutMs);
    m_deadline.start(static_cast<int>(std::max<qint64>(at - m_clock.elapsed(), 1)));
}

qint64 CasterProbe::MsLeft() const
{
    return m_request.timeoutMs - m_clock.elapsed();
}

QString CasterProbe::Waited() const
{
    return QString::number(m_clock.elapsed() / 1000.0, 'f', 1);
}

QString CasterProbe::Quote(const QByteArray &bytes) const
{
    return QuotedFromServer(bytes, m_request);
}
