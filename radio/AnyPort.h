#pragma once

#include "radio/SerialPort.h"

class NetworkSerialPort;
class QtSerialPort;

// The port a radio is made with when the user may name a local device or a
// serial server: each Open picks the local serial port or the network port
// by the device it is given ("/dev/ttyUSB0", "rfc2217://mast-3:4001"). The
// network port is made the first time one is needed, on the thread that
// opens it.
class AnyPort : public SerialPort {
    Q_OBJECT
public:
    explicit AnyPort(QObject *parent = nullptr);
    ~AnyPort() override;

    void Open(const QString &device, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const QByteArray &bytes) override;
    qint64 BytesWaiting() const override;
    qint64 Read(char *block, qint64 count) override;

private:
    void Forward(SerialPort &port);

    QtSerialPort *m_serial;
    NetworkSerialPort *m_network = nullptr;
    SerialPort *m_active;
};
