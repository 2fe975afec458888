/*
 * Asks the user for a serial server's address and tries it before it goes into the port list.
 * AskForNetworkPort loops over a text prompt, reads each answer with PortAddress::Parse, and turns
 * away this computer's own ports and text that cannot be read. It then calls the trial function,
 * which by default is TryNetworkPort: that opens and closes a NetworkSerialPort and reports the
 * outcome to the log and the status line. An address whose trial failed is still returned when the
 * user answers yes.
 */
#include "app/gui/NetworkPortDialog.h"

#include "radio/ComPorts.h"
#include "radio/NetworkSerialPort.h"
#include "util/Error.h"
#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/Prompts.h"

#include <QApplication>
#include <QCursor>

namespace {
const QString kCaption = QStringLiteral("Network Port");
const QString kPrompt = QStringLiteral(
    "The address of a radio on a serial server (ser2net, a serial device server):\n"
    "\n"
    "rfc2217://HOST:PORT\n"
    "    Telnet with COM-port control (RFC 2217): the baud rate chosen here\n"
    "    is set on the server's port, and the cable-rate search works.\n"
    "tcp://HOST:PORT\n"
    "    Raw TCP: the bytes pass unchanged at the server's own line rate,\n"
    "    which must be the radio's cable rate.\n"
    "\n"
    "An IPv6 address goes in brackets: rfc2217://[fd00::7]:4001");

// Shows a wait cursor while the server is tried; the window stays live.
class WaitCursor {
public:
    // The override cursor is set on construction and restored on destruction, so it is restored
    // even when the attempt throws; copying is deleted so one cursor is never restored twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
} // namespace

QString TryNetworkPort(const PortAddress &address, qint32 baud)
{
    LogLine(QStringLiteral("\r\n> Trying %1 at %2 baud").arg(address.Text(), IntToGrouped(baud)));
    StatusLine(QStringLiteral("Trying %1...").arg(address.Text()));
    // Held until the function returns, so the wait cursor covers the whole open and close,
    // including the path through the catch.
    const WaitCursor waiting;
    QString failure;
    // Only VexrError is caught, and its message becomes the returned failure; an empty result
    // means both Open and Close went through.
    try {
        NetworkSerialPort port;
        port.Open(address.Text(), baud);
        port.Close();
    } catch (const VexrError &e) {
        failure = e.Message();
    }
    LogLine(QStringLiteral("> ") + (failure.isEmpty() ? QStringLiteral("%1 answered.").arg(address.Text()) : failure));
    StatusLine(failure.isEmpty() ? QStringLiteral("%1 answered.").arg(address.Text()) : failure);
    return failure;
}

std::optional<PortAddress> AskForNetworkPort(Prompts &prompts, qint32 baud, const NetworkPortTrial &trial)
{
    // Carries the last trimmed answer into the next prompt, so a rejected address is shown again
    // for correcting instead of being typed anew.
    QString text;
    for (;;) {
        const std::optional<QString> answer = prompts.InputText(kCaption, kPrompt, text);
        if (!answer)
            return std::nullopt;
        text = answer->trimmed();
        QString error;
        // Parse fills `error` when it cannot read the text; an address that parses as a COM port
        // is turned away on its own, with a message saying where such ports are chosen.
        const PortAddress address = PortAddress::Parse(text, kHighestListedPort, &error);
        if (address.IsCom()) {
            prompts.ShowMessage(MessageKind::Error,
                                QStringLiteral("%1 is a port of this computer: choose it in the port list. Here go "
                                               "serial servers: rfc2217://HOST:PORT or tcp://HOST:PORT.")
                                    .arg(address.Text()));
            continue;
        }
        if (!address.IsNetwork()) {
            prompts.ShowMessage(MessageKind::Error, error + QLatin1Char('.'));
            continue;
        }
        const QString failure = trial(address, baud);
        if (failure.isEmpty())
            return address;
        // Yes keeps the unreachable address; no goes round the loop and asks again rather than
        // cancelling.
        if (prompts.AskYesNo(MessageKind::Warning,
                             QStringLiteral("%1\r\n\r\nKeep %2 in the port list anyway?").arg(failure, address.Text())))
            return address;
    }
}
