/*
 * Puts two concrete ports behind one SerialPort and passes every call to whichever port the last
 * Open chose. The local serial port is made with the object, and the network port only when a
 * network device is first opened. The DataAvailable and Vanished signals of each child are
 * re-emitted as this object's own, so a listener connects once whichever port is active.
 */
#include "radio/AnyPort.h"

#include "radio/NetworkSerialPort.h"
#include "radio/QtSerialPort.h"

AnyPort::AnyPort(QObject *parent)
    : SerialPort(parent)
    , m_serial(new QtSerialPort(this))
    , m_active(m_serial)
{
    Forward(*m_serial);
}

AnyPort::~AnyPort()
{
    // The children go after this object's own part is gone; a signal of
    // theirs must not reach it then.
    m_serial->disconnect(this);
    if (m_network != nullptr)
        m_network->disconnect(this);
}

void AnyPort::Forward(SerialPort &port)
{
    connect(&port, &SerialPort::DataAvailable, this, &SerialPort::DataAvailable);
    connect(&port, &SerialPort::Vanished, this, &SerialPort::Vanished);
}

void AnyPort::Open(const QString &device, qint32 baud)
{
    // The port chosen before is closed first, so a switch from network to local, or the other way,
    // never leaves the old one open beside the new.
    m_active->Close();
    if (IsNetworkDevice(device)) {
        // Forward runs once per child; connecting the same signals again would make Qt deliver
        // each signal twice.
        if (m_network == nullptr) {
            m_network = new NetworkSerialPort(this);
            Forward(*m_network);
        }
        m_active = m_network;
    } else {
        m_active = m_serial;
    }
    m_active->Open(device, baud);
}

void AnyPort::Close()
{
    m_active->Close();
}

bool AnyPort::IsOpen() const
{
    return m_active->IsOpen();
}

void AnyPort::Write(const QByteArray &bytes)
{
    m_active->Write(bytes);
}

qint64 AnyPort::BytesWaiting() const
{
    return m_active->BytesWaiting();
}

qint64 AnyPort::Read(char *block, qint64 count)
{
    return m_active->Read(block, count);
}
