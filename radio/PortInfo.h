#pragma once

#include <QHash>
#include <QString>

class QSerialPortInfo;

// What the system knows of the adapter behind a serial device, for the
// port list's tooltips and `vexr-cli ports`: "FT232R USB UART, FTDI, serial
// number A10K3ZQ9, USB 0403:6001". Empty when nothing is known (a built-in
// UART without a name, a pseudo-terminal).
QString PortDescription(const QSerialPortInfo &info);

// The descriptions of every serial device the system lists, by device path.
// Asking the system takes a while, so a caller that describes several ports
// asks once.
class PortDescriptions {
public:
    PortDescriptions();
    // `device` may be a link to the node the system lists.
    QString Of(const QString &device) const;

private:
    QHash<QString, QString> m_byDevice;
};
