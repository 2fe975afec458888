/*
 * Owns the serial port of a TavoRadio. The constructor checks the password and connects the port's
 * signals, Open parses and checks an address and resets the per-open state before opening, and
 * Close and a vanished port both emit LinkLost so a waiting transaction stops. Arriving bytes are
 * moved by TakeAvailableBytes into m_received, which the transaction code reads and clears.
 */
#include "radio/TavoRadio.h"

#include "radio/ComPorts.h"
#include "util/LogSink.h"
#include "util/NumberText.h"

#include <algorithm>

TavoRadio::TavoRadio(std::unique_ptr<SerialPort> port, const QString &programmingPassword, QObject *parent)
    : QObject(parent)
    , m_port(std::move(port))
{
    // Runs before the connections, so a password that throws leaves no signal wired to the radio.
    SetProgrammingPassword(programmingPassword);
    // The byte count is asked at signal time, not taken from the signal.
    connect(m_port.get(), &SerialPort::DataAvailable, this,
            [this] { TakeAvailableBytes(*m_port, m_port->BytesWaiting()); });
    connect(m_port.get(), &SerialPort::Vanished, this, &TavoRadio::OnPortVanished);
}

TavoRadio::~TavoRadio()
{
    // m_port outlives this body, so its signals are cut first and none reaches a radio being
    // destroyed.
    m_port->disconnect(this);
}

void TavoRadio::SetProgrammingPassword(const QString &password)
{
    // Only ASCII 0 to 9 count: "1234567" (seven characters) and "1234abcd" are both refused.
    const bool eightDigits =
        password.size() == 8
        && std::all_of(password.begin(), password.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!eightDigits)
        throw VexrError(QStringLiteral("The programming password must be eight digits."));
    // Digits only, so the Latin-1 conversion loses nothing.
    m_password = password.toLatin1();
}

bool TavoRadio::Open(const QString &portText, const QString &baudText)
{
    const qint32 baud = TolerantInt(baudText, kDefaultBaud);
    QString error;
    const PortAddress server = PortAddress::Parse(portText, 0, &error);
    if (server.IsNetwork())
        return Open(server, baud);
    // Text that looks like a server address but did not parse is an error carrying the parser's
    // message, not a COM port.
    if (portText.contains(QLatin1String("://")))
        throw VexrError(error + QLatin1Char('.'));
    return Open(PortAddress::Com(ComPortNumber(portText)), baud);
}

bool TavoRadio::Open(const PortAddress &address, qint32 baud)
{
    if (address.IsNone())
        throw VexrError(QStringLiteral("No port is chosen."));
    // Checked before the cast to quint16 below; COM 70000 is refused rather than wrapped.
    if (address.IsCom() && address.ComNumber() > 0xFFFF)
        throw VexrError(QStringLiteral("COM port number %1 is out of range (at most 65535).").arg(address.ComNumber()));
    // Closing first emits LinkLost when a port was open.
    Close();
    m_address = address;
    m_comNumber = address.IsCom() ? static_cast<quint16>(address.ComNumber()) : 0;
    m_baud = baud;

    LogLine(QStringLiteral("\r\n>Opening %1 at %2 baud; DataBits: %3; StopBits: %4; Parity: %5")
                .arg(address.LogName())
                .arg(IntToGrouped(m_baud))
                .arg(SerialPort::kDataBits)
                .arg(SerialPort::kStopBits)
                .arg(ParityName(SerialPort::kParity)));
    m_device = address.IsCom() ? ComPortDevice(m_comNumber) : address.Text();
    // Per-open state is reset, so a round trip measured on a serial server is not added to a later
    // local port's reply times.
    m_portVanished = false;
    m_lastAnnouncedChannels = 0;
    m_roundTrip = 0;
    try {
        m_port->Open(m_device, m_baud);
    } catch (const PortOpenError &error) {
        throw VexrError(OpenFailureText(address, m_baud, error));
    }
    // Open may return without throwing yet leave the port closed; that is reported as false.
    if (m_port->IsOpen()) {
        if (address.GetKind() == PortAddress::Kind::Tcp)
            LogLine(QStringLiteral("%1 is raw TCP: the server's own line rate applies.").arg(address.Text()));
        return true;
    }
    LogLine(QStringLiteral("Unable to open selected COM port!"));
    return false;
}

void TavoRadio::Close()
{
    // On a closed port nothing is logged and LinkLost is not emitted.
    if (!m_port->IsOpen())
        return;
    m_port->Close();
    LogLine(QStringLiteral("\r\n> %1 closed.").arg(m_address.LogName()));
    emit LinkLost();
}

void TavoRadio::TakeAvailableBytes(SerialPort &source, qint64 available)
{
    while (available > 0) {
        // Reads in chunks no larger than m_receiveBlock until the announced count is taken.
        const qint64 k = std::min<qint64>(static_cast<qint64>(m_receiveBlock.size()), available);
        const qint64 taken = source.Read(m_receiveBlock.data(), k);
        if (taken <= 0)
            break; // fewer bytes than announced: take them with the next event
        m_received.append(m_receiveBlock.data(), taken);
        // Never reset, so callers compare two readings.
        m_bytesReceived += taken;
        available -= taken;
    }
}

void TavoRadio::OnPortVanished(const QString &reason)
{
    // The port is not closed here; the flag and LinkLost are all this does.
    m_portVanished = true;
    LogLine(QStringLiteral("\r\n> %1 vanished while open (%2); the port is closed.").arg(m_address.LogName(), reason));
    emit LinkLost();
}
