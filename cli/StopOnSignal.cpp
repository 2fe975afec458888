/*
 * Turns SIGINT and SIGTERM into a call of the stop function on the event loop. The handler only
 * records the signal and writes one byte to a socket pair, whose read end a QSocketNotifier
 * watches. On Windows nothing is installed and Received reports 0.
 */
#include "cli/StopOnSignal.h"

#include <QSocketNotifier>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
#ifndef Q_OS_WIN
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_received = 0;
struct sigaction g_oldInt;
struct sigaction g_oldTerm;

void OnSignal(int number)
{
    if (g_received != 0) {
        // Asked twice: end now, as the default action would.
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    // Recorded before the byte is written, so Received already tells the signal when the notifier
    // fires.
    g_received = number;
    const char byte = 1;
    // write is async-signal-safe; the byte only wakes the notifier, and its result is not checked.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
}
#endif
} // namespace

StopOnSignal::StopOnSignal(std::function<void()> stop)
    : m_stop(std::move(stop))
{
#ifndef Q_OS_WIN
    g_received = 0;
    // Without the socket pair no handler is installed, and both signals keep their previous
    // action.
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(g_pipe[0], &byte, 1);
        m_stop();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &g_oldInt);
    sigaction(SIGTERM, &action, &g_oldTerm);
#endif
}

StopOnSignal::~StopOnSignal()
{
#ifndef Q_OS_WIN
    if (g_pipe[0] < 0)
        return;
    // The previous actions are restored before the pair is closed, so no later signal reaches
    // OnSignal with closed descriptors.
    sigaction(SIGINT, &g_oldInt, nullptr);
    sigaction(SIGTERM, &g_oldTerm, nullptr);
    m_notifier.reset();
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
#endif
}

int StopOnSignal::Received() const
{
#ifndef Q_OS_WIN
    return g_received;
#else
    return 0;
#endif
}
