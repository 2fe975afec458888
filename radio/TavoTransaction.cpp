// The command transaction of TavoRadio: send one frame, wait for its reply.
#include "radio/TavoRadio.h"

#include "radio/Frame.h"
#include "radio/HexText.h"
#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/TextHelpers.h"
#include "util/Waits.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// Bit times per byte on the cable: start bit, 8 data bits, stop bit, and one
// to spare.
constexpr double kBitsPerByte = 11.0;
constexpr double kReplyMargin = 0.5;
// Events handled before sending, so bytes already on their way count as stale.
constexpr int kPumpsBeforeSending = 11;

// A read reply whose header is in and whose own count says that more bytes
// are on their way. Cut at the caller's byte budget, its tail would arrive in
// front of the next reply and spoil that one.
bool ReadReplyStillArriving(const QByteArray &received)
{
    constexpr int kCountEnd = 6; // STX, "R", two header bytes, the 16-bit body count
    constexpr int kFraming = 8;  // those, the checksum and ETX
    if (received.size() < kCountEnd || received.at(0) != kSTX || received.at(1) != 'R')
        return false;
    const int body = (quint8(received.at(4)) << 8) | quint8(received.at(5));
    return received.size() < body + kFraming;
}

// A whole reply at the head of `reply` that cannot be the answer to the read
// `request`: a read reply for another register, or an acknowledgement. It is
// an earlier request's answer that came after its time; 0 when it is not,
// else its length. A write takes any reply it recognises, as it always has.
qsizetype LateReplyLength(const QByteArray &request, const QByteArray &reply)
{
    constexpr int kRequestLetter = 3; // STX, "R", 0x01, letter
    constexpr int kReplyLetter = 6;   // STX, "R", two header bytes, the count, letter
    constexpr int kFraming = 8;
    if (request.size() <= kRequestLetter || reply.size() < 5 || reply.at(0) != kSTX)
        return 0;
    if (request.at(1) != 'R')
        return 0;
    const char kind = reply.at(1);
    if (kind == 'R' && reply.size() > kReplyLetter) {
        if (reply.at(kReplyLetter) == request.at(kRequestLetter))
            return 0;
        const int body = (quint8(reply.at(4)) << 8) | quint8(reply.at(5));
        return std::min<qsizetype>(reply.size(), body + kFraming);
    }
    if (kind == 'A') {
        constexpr int kFullAck = 7;
        constexpr int kShortAck = 5;
        return reply.size() >= kFullAck && reply.at(kFullAck - 1) == kETX ? kFullAck : kShortAck;
    }
    return 0;
}
} // namespace

double TavoRadio::ReplyTime(int replyLength, qsizetype frameLength) const
{
    const double bytesPerSecond = m_baud > 0 ? m_baud / kBitsPerByte : 0.0;
    // The reply cannot start before the radio has the whole frame, and a long
    // frame (a channel table at 9600 baud takes about 2 s) outlasts the
    // reply's own time by far.
    const double cableTime = bytesPerSecond > 0 ? (frameLength + replyLength) / bytesPerSecond : 0.0;
    return cableTime + kReplyMargin + m_roundTrip + m_extraReplyTime;
}

void TavoRadio::MeasureRoundTrip(qsizetype frameLength)
{
    if (!m_address.IsNetwork() || m_firstByteSeconds < 0)
        return;
    // The first byte of the reply comes after the whole frame and that one
    // byte have crossed the radio's cable; the rest is the network's (and
    // the server's) share.
    const double cable = m_baud > 0 ? (frameLength + 1) * kBitsPerByte / m_baud : 0.0;
    m_roundTrip = std::max(0.0, m_firstByteSeconds - cable);
    LogLine(QStringLiteral("> Round trip to %1: %2 s, added to every reply time.")
                .arg(m_address.Text(), FloatToFixed(m_roundTrip, 3)));
}

void TavoRadio::PumpPendingEvents()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    for (int i = 0; i < kPumpsBeforeSending; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TavoRadio::WaitForInput(double seconds)
{
    // Sleeps in the event loop until bytes arrive, the link is lost or the
    // time is up: the window stays live and nothing burns a core meanwhile.
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_port.get(), &SerialPort::DataAvailable, &loop, &QEventLoop::quit);
    connect(this, &TavoRadio::LinkLost, &loop, &QEventLoop::quit);
    deadline.start(ms);
    loop.exec();
}

bool TavoRadio::SendCommand(const QByteArray &outgoing, int replyLength, QByteArray &received,
                             const LogSecrets &secrets)
{
    const double waitTime = ReplyTime(replyLength, outgoing.size());
    m_extraReplyTime = 0;
    const TimeStamp start = Now();

    if (!m_port->IsOpen()) {
        LogLine(QStringLiteral(" !!COM Port is NOT open, can not continue.!!"));
        return false;
    }
    if (replyLength > 0) {
        PumpPendingEvents();
        if (!m_received.isEmpty()) {
            LogLine(QStringLiteral("Tossing input buffer\r\n") + ReceivedDump(m_received));
            m_received.clear();
        }
        // The events just handled may have been the port going away.
        if (!m_port->IsOpen()) {
            LogLine(QStringLiteral(" !!COM Port is NOT open, can not continue.!!"));
            return false;
        }
    }
    LogLine(QStringLiteral("Send \r\n") + SentDump(outgoing, secrets));
    m_port->Write(outgoing);
    const TimeStamp sent = Now();
    m_firstByteSeconds = -1;

    bool ok = false;
    double elapsed = 0;
    for (bool firstCycle = true;; firstCycle = false) {
        if (firstCycle)
            PumpPendingEvents();
        else
            WaitForInput(waitTime - elapsed);
        elapsed = SecondsSince(start);
        if (m_firstByteSeconds < 0 && !m_received.isEmpty())
            m_firstByteSeconds = SecondsSince(sent);
        if (replyLength == 0) {
            ok = true;
            break;
        }
        const auto whole = [&] {
            return MessageComplete(m_received, received)
                   || (received.size() >= replyLength && !ReadReplyStillArriving(received));
        };
        ok = whole();
        // An answer that came late for an earlier request is no answer to
        // this one: dropped, so it counts once, and the wait goes on.
        for (qsizetype late = ok ? LateReplyLength(outgoing, received) : 0; late > 0;
             late = ok ? LateReplyLength(outgoing, received) : 0) {
            const qsizetype lead = m_received.size() - received.size();
            LogLine(QStringLiteral("Dropped a late reply to an earlier request:\r\n")
                    + ReceivedDump(m_received.left(lead + late), secrets));
            m_received.remove(0, lead + late);
            received = m_received;
            ok = !m_received.isEmpty() && whole();
        }
        // A port that went away sends nothing more: waiting on is pointless.
        if (ok || elapsed > waitTime || !m_port->IsOpen())
            break;
    }

    LogLine(QStringLiteral("Received %1/%2 characters in %3/%4 seconds; %5:\r\n%6")
                .arg(IntToGrouped(m_received.size()), IntToGrouped(replyLength), FloatToFixed(elapsed, 3),
                     FloatToFixed(waitTime, 3), BoolToOkFail(ok), ReceivedDump(m_received, secrets)));
    m_received.clear();
    return ok;
}
