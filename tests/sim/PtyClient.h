#pragma once

// The program's end of a pseudo-terminal, opened with plain POSIX calls.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

class PtyClient {
public:
    enum Settings { MakeRaw, KeepSettings };

    explicit PtyClient(const QString &path, Settings settings = MakeRaw)
    {
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0 && settings == MakeRaw) {
            termios tio{};
            tcgetattr(m_fd, &tio);
            cfmakeraw(&tio);
            tcsetattr(m_fd, TCSANOW, &tio);
        }
    }
    ~PtyClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PtyClient(const PtyClient &) = delete;
    PtyClient &operator=(const PtyClient &) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Sets the line speed, as a serial port's open does.
    bool SetSpeed(speed_t code) const
    {
        termios tio{};
        return tcgetattr(m_fd, &tio) == 0 && cfsetspeed(&tio, code) == 0 && tcsetattr(m_fd, TCSANOW, &tio) == 0;
    }
    bool HungUp() const { return m_hungUp; }

    bool Send(const QByteArray &bytes) const
    {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // Reads until `count` bytes are in or `timeoutMs` has passed, or the
    // other end hangs up.
    QByteArray Read(int count, int timeoutMs)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < count && !m_hungUp) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                break;
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, int(left)) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, int(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                m_hungUp = true;
        }
        return got;
    }

    // Everything that arrives within `ms`.
    QByteArray ReadFor(int ms) { return Read(1 << 30, ms); }

private:
    int m_fd = -1;
    bool m_hungUp = false;
};
