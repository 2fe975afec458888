#include "sim/PtyRunner.h"

#include "sim/PortLink.h"
#include "sim/RadioEngine.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr long long kNsPerMs = 1000000;
constexpr long long kNsPerSecond = 1000000000;
constexpr int kBitsPerByte = 11; // start bit, 8 data bits, stop bit, one bit of slack as the radio counts it
// A reader that takes nothing for this long has gone; the rest is dropped.
constexpr int kStalledWriterMs = 2000;
// Pacing hands bytes over in slices of about this length.
constexpr int kPacingSliceMs = 10;
// Before a vanishing device hangs up: time for its last bytes to reach the
// reader's queue, then at most this long for the reader to take them.
constexpr int kVanishSettleMs = 20;
constexpr int kVanishDrainMs = 500;

QString ErrnoText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

long long SteadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long long WireTimeNs(long long bytes, int baud)
{
    return baud > 0 ? bytes * kBitsPerByte * kNsPerSecond / baud : 0;
}

int SpeedCodeBaud(unsigned int code)
{
    static const struct {
        speed_t code;
        int baud;
    } kSpeeds[] = {{B1200, 1200},     {B2400, 2400},     {B4800, 4800},     {B9600, 9600},
                   {B19200, 19200},   {B38400, 38400},   {B57600, 57600},   {B115200, 115200},
                   {B230400, 230400}, {B460800, 460800}, {B921600, 921600}};
    for (const auto &speed : kSpeeds) {
        if (speed.code == code)
            return speed.baud;
    }
    return 0;
}

QByteArray Garbled(const QByteArray &bytes)
{
    // Start bits caught in the middle of bytes: mostly framing errors read
    // as 0x00, 0x80 and 0xF8-ish values, about one for every two sent.
    static const char kPattern[] = {'\x80', '\x00', '\xF8', '\x78', '\xE0', '\x00', '\xFE', '\x80'};
    QByteArray out;
    for (qsizetype i = 0; i < (bytes.size() + 1) / 2; ++i)
        out.append(kPattern[(i + quint8(bytes.at(i))) % sizeof kPattern]);
    return out;
}

int PtyRunner::LineBaud() const
{
    // A pty master reads the line settings the other side chose.
    termios tio{};
    if (tcgetattr(m_master, &tio) != 0)
        return 0;
    return SpeedCodeBaud(cfgetospeed(&tio));
}

PtyRunner::PtyRunner(RadioEngine &engine, const RunnerOptions &options)
    : m_engine(engine)
    , m_options(options)
{
}

PtyRunner::~PtyRunner()
{
    Stop();
}

bool PtyRunner::Start(QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        Stop();
        return false;
    };
    if (m_master >= 0 || m_thread.joinable())
        return fail(QStringLiteral("already serving"));
    if (openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
        return fail(ErrnoText("openpty"));
    char name[256] = {};
    if (ttyname_r(m_slave, name, sizeof name) != 0)
        return fail(ErrnoText("ttyname_r"));
    m_slavePath = QString::fromLocal8Bit(name);

    termios tio{};
    if (tcgetattr(m_slave, &tio) != 0)
        return fail(ErrnoText("tcgetattr"));
    cfmakeraw(&tio);
    if (tcsetattr(m_slave, TCSANOW, &tio) != 0)
        return fail(ErrnoText("tcsetattr"));
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    if (fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK) != 0)
        return fail(ErrnoText("fcntl"));
    if (pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail(ErrnoText("pipe2"));

    if (m_options.comNumber > 0) {
        QString linkError;
        if (!CreatePortLink(m_options.comNumber, m_slavePath, &linkError))
            return fail(linkError);
        m_linkPath = PortLinkPath(m_options.comNumber);
    }
    m_thread = std::thread(&PtyRunner::Serve, this);
    return true;
}

void PtyRunner::Stop()
{
    if (m_thread.joinable()) {
        const char stop = 's';
        (void)!write(m_wakePipe[1], &stop, 1);
        m_thread.join();
    }
    CloseDevice();
    for (int &fd : m_wakePipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

void PtyRunner::CloseDevice()
{
    if (!m_linkPath.isEmpty())
        RemovePortLink(m_linkPath, m_slavePath);
    for (int *fd : {&m_master, &m_slave}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

void PtyRunner::Serve()
{
    long long lastActivityNs = SteadyNowNs();
    long long receivedUntilNs = 0;
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        const ssize_t got = read(m_master, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // No reader on the other side for a moment: do not spin.
            if (!SleepUntil(SteadyNowNs() + 50 * kNsPerMs))
                return;
            continue;
        }
        const long long now = SteadyNowNs();
        if (now - lastActivityNs > m_options.partialFrameTimeoutMs * kNsPerMs)
            m_engine.DropPartialFrame();
        if (m_options.cableBaud > 0 && LineBaud() != m_options.cableBaud) {
            // The radio's UART hears noise, never a frame.
            m_engine.DropPartialFrame();
            if (m_options.garble && !Deliver(Garbled(QByteArray(buffer, int(got))), -1))
                return;
            lastActivityNs = SteadyNowNs();
            continue;
        }
        if (m_options.baud > 0) {
            // A frame is whole only once its last byte would be off the wire.
            receivedUntilNs = std::max(now, receivedUntilNs) + WireTimeNs(got, m_options.baud);
            if (!SleepUntil(receivedUntilNs))
                return;
        }
        for (const SimReply &reply : m_engine.Receive(QByteArray(buffer, int(got)))) {
            if (!SleepUntil(SteadyNowNs() + (m_options.latencyMs + reply.delayMs) * kNsPerMs))
                return;
            if (!Deliver(reply.bytes, reply.vanishAfter))
                return;
        }
        lastActivityNs = SteadyNowNs();
    }
}

bool PtyRunner::Deliver(const QByteArray &bytes, int vanishAfter)
{
    const int total = vanishAfter >= 0 ? qMin(vanishAfter, int(bytes.size())) : int(bytes.size());
    if (m_options.baud <= 0) {
        if (!WriteAll(bytes.constData(), total))
            return false;
    } else {
        const int slice = qMax(1, m_options.baud / kBitsPerByte * kPacingSliceMs / 1000);
        const long long start = SteadyNowNs();
        for (int sent = 0; sent < total;) {
            const int size = qMin(slice, total - sent);
            // Bytes reach the other end once they have crossed the wire.
            if (!SleepUntil(start + WireTimeNs(sent + size, m_options.baud)))
                return false;
            if (!WriteAll(bytes.constData() + sent, size))
                return false;
            sent += size;
        }
    }
    if (vanishAfter < 0)
        return true;
    // The bytes sent so far reach a reader that is there to take them; a
    // hang-up at once would let the terminal layer throw them away.
    if (!SleepUntil(SteadyNowNs() + kVanishSettleMs * kNsPerMs))
        return false;
    const long long giveUp = SteadyNowNs() + kVanishDrainMs * kNsPerMs;
    int queued = 0;
    while (ioctl(m_slave, FIONREAD, &queued) == 0 && queued > 0 && SteadyNowNs() < giveUp)
        if (!SleepUntil(SteadyNowNs() + 5 * kNsPerMs))
            return false;
    // Flag first: whoever sees the hang-up must also see why.
    m_vanished = true;
    if (m_options.onVanished)
        m_options.onVanished();
    CloseDevice();
    return false;
}

bool PtyRunner::WriteAll(const char *data, int size)
{
    const long long giveUp = SteadyNowNs() + kStalledWriterMs * kNsPerMs;
    while (size > 0) {
        const ssize_t put = write(m_master, data, size_t(size));
        if (put > 0) {
            data += put;
            size -= int(put);
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EINTR)
            return true; // nobody at the other end: the reply is lost, as on a cable
        const long long now = SteadyNowNs();
        if (now >= giveUp)
            return true;
        pollfd fds[2] = {{m_master, POLLOUT, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (poll(fds, 2, int((giveUp - now) / kNsPerMs) + 1) > 0 && fds[1].revents != 0)
            return false;
    }
    return true;
}

bool PtyRunner::SleepUntil(long long deadlineNs)
{
    for (;;) {
        const long long left = deadlineNs - SteadyNowNs();
        pollfd wake{m_wakePipe[0], POLLIN, 0};
        const timespec timeout{time_t(qMax(0LL, left) / kNsPerSecond), long(qMax(0LL, left) % kNsPerSecond)};
        const int r = ppoll(&wake, 1, &timeout, nullptr);
        if (r > 0)
            return false;
        if (r == 0 || (r < 0 && errno != EINTR))
            return true;
    }
}

} // namespace sim
