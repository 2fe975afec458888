#include "cli/StopRelay.h"

#include "app/core/Workflows.h"

#include <QMetaObject>
#include <QMutexLocker>

void StopRelay::Ask(Workflows *workflows)
{
    // Queued: it runs on the transfer's thread, inside its waits, where the
    // run is under way; a pending call dies with the object.
    QMetaObject::invokeMethod(workflows, &Workflows::RequestStop, Qt::QueuedConnection);
}

void StopRelay::Attach(Workflows *workflows)
{
    const QMutexLocker lock(&m_mutex);
    m_attached.append(workflows);
    if (Stopping())
        Ask(workflows);
}

void StopRelay::Detach(Workflows *workflows)
{
    const QMutexLocker lock(&m_mutex);
    m_attached.removeAll(workflows);
}

void StopRelay::StopAll(int signal)
{
    const QMutexLocker lock(&m_mutex);
    m_signal.store(signal);
    for (Workflows *workflows : std::as_const(m_attached))
        Ask(workflows);
}
