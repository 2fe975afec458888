#pragma once

#include "cli/StopOnSignal.h"

#include <QList>
#include <QMutex>

#include <atomic>

class Workflows;

// Carries a stop request (SIGINT, SIGTERM) to every transfer of a run, each
// on the thread that serves its radio. A transfer is asked through its own
// event loop, which its waits run, so it stops between two exchanges as a
// single one does. Safe to use from any thread.
class StopRelay {
public:
    // While attached, `workflows` is asked to stop when StopAll is called;
    // attached after the call, it is asked at once.
    void Attach(Workflows *workflows);
    void Detach(Workflows *workflows);

    // Asks every attached transfer to stop, and every later one; `signal`
    // is the signal that asked.
    void StopAll(int signal);
    bool Stopping() const { return m_signal.load() != 0; }
    // The signal that asked; 0 when none did.
    int Signal() const { return m_signal.load(); }

private:
    static void Ask(Workflows *workflows);

    QMutex m_mutex;
    QList<Workflows *> m_attached;
    std::atomic<int> m_signal{0};
};

// A relay that SIGINT and SIGTERM feed while it lives.
class SignalStopRelay : public StopRelay {
public:
    SignalStopRelay()
        : m_signals([this] { StopAll(m_signals.Received()); })
    {
    }

private:
    StopOnSignal m_signals;
};
