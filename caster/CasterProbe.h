#pragma once

#include "caster/AnswerHead.h"
#include "caster/CasterResult.h"
#include "caster/SourceTableReader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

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
//
// The whole test, every request included, ends within the request's
// timeout whatever the server does: the NTRIP 2 request's answer may take
// half of it, so that an NTRIP 1 request still has time. Of what the server
// sends only a bounded part is kept (AnswerLimits.h), and whatever is quoted
// from it goes through QuotedFromServer.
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
    enum class Phase { Connecting, StatusLine, Headers, Data, SourceTable };

    void Connect();
    void SendRequest();
    void OnConnected();
    void OnReadyRead();
    void Receive(const QByteArray &bytes);
    void OnDisconnected();
    void OnError();
    void OnDeadline();
    // Takes what has come as far as the phase allows; ends the phase when
    // the server has closed the connection.
    void Process();
    bool TakeStatusLine();
    bool TakeHeaderLine();
    void TakeStatus(const QByteArray &line);
    void TakeAnswer();
    void StartBody(Phase phase);
    // Keeps the first bytes of a body while they may still open a web page.
    void LookAtBody(const QByteArray &bytes);
    // Ends the test as a web server's answer when the body is a web page.
    bool BodyIsWebPage(bool bodyEnded);
    void TakeData();
    void TakeSourceTable();
    void EndOfConnection();
    void EndOfStatusLine();
    void EndOfHead();
    void HeadTooLong();
    void AskForSourceTable();
    void FallBackOrFail(const QString &reason);
    void FinishData();
    void FinishSourceTable(bool complete);
    void FinishAs(CasterResult::Kind kind, const QString &reason = QString());
    void Finish(CasterResult result);
    // Arms the deadline for `atMs` after the start, or the end of the
    // test's time when that comes first.
    void ArmDeadline(qint64 atMs);
    qint64 MsLeft() const;
    // The seconds since the start, as the texts show them.
    QString Waited() const;
    QString Quote(const QByteArray &bytes) const;

    CasterRequest m_request;
    QTcpSocket *m_socket = nullptr;
    QTimer m_deadline;
    QElapsedTimer m_clock; // since Start()
    QElapsedTimer m_dataClock; // since the caster took the request
    Phase m_phase = Phase::Connecting;
    int m_version = 2;
    bool m_askingForSourceTable = false;
    QString m_fallbackReason; // why the NTRIP 2 request was given up
    bool m_firstDataSeen = false;
    bool m_running = false;
    bool m_closed = false; // the server ended the current connection
    QByteArray m_buffer; // received and not yet taken
    AnswerHead m_head;
    QByteArray m_bodyStart; // the body's first bytes, while it may still be a web page
    BodyStart m_bodyKind = BodyStart::Unknown;
    SourceTableReader m_table;
    qint64 m_bytes = 0;
};
