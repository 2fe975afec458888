#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QTcpSocket;

// What a caster test connects to and asks for, as the radio's modem would.
struct CasterRequest {
    bool ntrip = true; // false: a plain TCP server, which is only connected to
    QString host;      // an IPv4 address or a name
    quint16 port = 0;
    QString mountPoint;
    QString user;
    QString password;  // sent, never shown or logged
    QString userAgent = QStringLiteral("NTRIP VexRadioProgrammer");
    int timeoutMs = 10000; // for the connection, the answer and the first corrections, each
};

// How the test ended.
struct CasterResult {
    enum class Kind {
        Corrections,   // the caster took the login and sent corrections
        Refused,       // the caster refused the user name or password
        NoMountPoint,  // the caster has no such mount point; `mountPoints` holds what it offers
        NoCorrections, // the caster took the request but sent nothing within the timeout
        Unreachable,   // no connection; `reason` says why
        ServerAccepts, // a plain TCP server took the connection
        BadAnswer,     // an answer that is not NTRIP; `reason` says what came
    };
    Kind kind = Kind::Unreachable;
    qint64 bytes = 0;       // Corrections: bytes that arrived
    double seconds = 0;     // Corrections, NoCorrections: how long the test waited for them
    QStringList mountPoints; // NoMountPoint: the source table's mount points
    QString reason;
    int ntripVersion = 0;   // the version of the request the caster answered: 2, or 1 after the fallback
};

// The one line a person reads: "Caster {host}:{port} accepted {user} for
// {mount}: {n} bytes of corrections in {s} s." and its siblings. The
// password is never part of it.
QString CasterResultText(const CasterRequest &request, const CasterResult &result);

// Tests an NTRIP caster (or a plain TCP server) from this computer, before
// the values go into a radio on a mast. Asks first as an NTRIP 2 client
// (GET /{mount} HTTP/1.1 with Ntrip-Version, basic authentication); when
// the caster rejects that request or gives no NTRIP answer to it, asks again
// as an NTRIP 1 client. An unknown mount point is answered with the source
// table, asked for when the caster does not send it by itself.
//
// Works in the event loop: Start() returns at once and Finished() comes
// when the test has ended; Run() is the same with a local event loop for
// callers without one of their own. After an accepted login the bytes are
// counted for up to a second after the first ones; with NTRIP 2's chunked
// transfer the count includes the chunk framing.
class CasterProbe : public QObject {
    Q_OBJECT
public:
    explicit CasterProbe(QObject *parent = nullptr);
    ~CasterProbe() override;

    void Start(const CasterRequest &request);
    CasterResult Run(const CasterRequest &request);
    bool Running() const { return m_running; }
    // Ends a running test without a Finished() signal.
    void Abort();

Q_SIGNALS:
    void Finished(const CasterResult &result);

private:
    enum class Phase { Connecting, Answer, Headers, Data, SourceTable };

    void Connect();
    void SendRequest();
    void OnConnected();
    void OnReadyRead();
    void OnDisconnected();
    void OnError();
    void OnDeadline();
    void TakeStatusLine(const QByteArray &line);
    void TakeHeaders();
    void TakeData();
    void TakeSourceTable(bool complete);
    void AskForSourceTable();
    void FallBackOrFail(const QString &reason);
    void Finish(CasterResult result);
    void ArmDeadline(int ms);
    double SecondsSince(const QElapsedTimer &timer) const;

    CasterRequest m_request;
    QTcpSocket *m_socket = nullptr;
    QTimer m_deadline;
    QElapsedTimer m_dataClock;
    Phase m_phase = Phase::Connecting;
    int m_version = 2;
    bool m_askingForSourceTable = false;
    bool m_firstDataSeen = false;
    bool m_sourceTableBody = false; // the header is in; the rest is the table
    bool m_running = false;
    QByteArray m_buffer;
    QByteArray m_statusLine;
    qint64 m_bytes = 0;
};
