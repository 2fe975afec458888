#pragma once

#include <QHash>
#include <QString>

class QSerialPortInfo;

// What the system knows of the adapter behind a serial device, for the
// port list's tooltips and `vexr-cli ports`: "FT232R USB UART, FTDI, serial
// number A10K3ZQ9, USB 0403:6001". Empty when nothing is known (a built-in
// UART without a name, a pseudo-terminal).
QString PortDescription(const QSerialPortInfo &info);

// The adapter in a few words, for a list: "FT232R USB UART (A10K3ZQ9)",
// the product and its serial number. Empty when nothing is known.
QString PortProductText(const QSerialPortInfo &info);

// The descriptions of every serial device the system lists, by device path.
// Asking the system takes a while, so a caller that describes several ports
// asks once.
class PortDescriptions {
public:
    PortDescriptions();
    // `device` may be a link to the node the system lists.
    QString Of(const QString &device) const;
    // PortProductText of the device.
    QString ProductOf(const QString &device) const;

private:
    static QString Find(const QHash<QString, QString> &byDevice, const QString &device);

    QHash<QString, QString> m_byDevice;
    QHash<QString, QString> m_productByDevice;
};

// What the port list shows beside "COM {n}". For a port the user linked:
// the first line of the file COM{n}.txt beside the link when there is one
// (the simulator writes "Simulated radio" there), else the link's target.
// For a device of the fixed table: the adapter's product and serial number.
QString ComPortListDescription(int n, const PortDescriptions &descriptions);
