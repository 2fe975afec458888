#pragma once

#include "radio/SerialPort.h"

#include <QSerialPort>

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
