#pragma once

#include "radio/SerialPort.h"

#include <QSerialPort>

#include <optional>

// The serial port on a real device, through Qt's serial port: received bytes
// arrive as the event loop runs, writes are queued.
class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject *parent = nullptr);
    ~QtSerialPort() override;

    void Open(const QString &device, qint32 baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const QByteArray &bytes) override;
    qint64 BytesWaiting() const override;
    qint64 Read(char *block, qint64 count) override;

private:
    void RaiseModemLines();
    void OnError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_device;
};

// Why opening failed, from Qt's error and what the file system says about
// the device. Qt reports a device we may not open and one that another
// program holds (locked or opened exclusively) alike.
OpenFailure ClassifyOpenFailure(QSerialPort::SerialPortError error, bool deviceExists, bool accessible);

// What the file system says about a device path: LinkLoop for a chain of
// links that never ends, NotSerialPort for a path that exists but is no
// character device (a regular file, a FIFO, a socket, a folder), nullopt
// otherwise. With `readLineSettings` a character device whose line settings
// cannot be read (/dev/null, /dev/zero) is NotSerialPort too; that opens the
// device for a moment, so it is asked only once the real open has failed.
std::optional<OpenFailure> DeviceKindProblem(const QString &device, bool readLineSettings);
