#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// While it lives, SIGINT and SIGTERM do not end the process: they call
// `stop` from the event loop (the waits of a transfer run one), so a
// transfer ends between two exchanges and still reports. A second signal
// ends the process at once, as without this object; every file is written
// all or nothing, so no half file is left either way.
class StopOnSignal : public QObject {
    Q_OBJECT
public:
    explicit StopOnSignal(std::function<void()> stop);
    ~StopOnSignal() override;

    // The signal that arrived; 0 when none did.
    int Received() const;

private:
    std::function<void()> m_stop;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
