/*
 * Keeps one TavoRadio on a FuzzSerialPort inside a QCoreApplication, built on first use and never
 * destroyed. Ready queues the replies, opens the port and drops leftover bytes before each input;
 * Finish drains queued events, then closes the port.
 */
#include "FuzzHarness.h"

#include <QCoreApplication>

#include <memory>

FuzzRadio &FuzzRadio::Instance()
{
    static FuzzRadio radio;
    return radio;
}

FuzzRadio::FuzzRadio()
{
    // Static, because QCoreApplication requires argc and argv to stay valid for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    auto port = std::make_unique<FuzzSerialPort>();
    m_port = port.get();
    // Lives as long as the process; libFuzzer never returns from its loop.
    m_radio = new TavoRadio(std::move(port));
}

TavoRadio &FuzzRadio::Ready(const QList<QByteArray> &replies)
{
    m_port->SetReplies(replies);
    m_port->Open(QString(), TavoRadio::kDefaultBaud);
    m_radio->DropReceivedBytes();
    m_radio->AddReplyTimeOnce(0);
    return *m_radio;
}

void FuzzRadio::Finish()
{
    QCoreApplication::processEvents();
    m_port->Close();
}
