/*
 * Turns Qt's list of serial ports into text for people. PortDescription joins the description, the
 * manufacturer, the serial number and the USB ids; PortProductText gives only the product and its
 * serial number. PortDescriptions asks QSerialPortInfo once, in its constructor, and keeps both
 * texts keyed by system location. Its lookups try the exact path and then the path a link resolves
 * to. ComPortListDescription prefers a linked port's note file, then the link's target, and uses
 * the product text for other ports.
 */
#include "radio/PortInfo.h"

#include "radio/ComPorts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

QString PortDescription(const QSerialPortInfo &info)
{
    QStringList parts;
    if (!info.description().trimmed().isEmpty())
        parts << info.description().trimmed();
    // A manufacturer equal to the description is left out rather than shown twice.
    if (!info.manufacturer().trimmed().isEmpty() && !parts.contains(info.manufacturer().trimmed()))
        parts << info.manufacturer().trimmed();
    if (!info.serialNumber().trimmed().isEmpty())
        parts << QStringLiteral("serial number %1").arg(info.serialNumber().trimmed());
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
        // Each id is four hex digits, zero-padded: vendor 0x403 prints as "0403".
        parts << QStringLiteral("USB %1:%2")
                     .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                     .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    }
    return parts.join(QStringLiteral(", "));
}

QString PortProductText(const QSerialPortInfo &info)
{
    QString product = info.description().trimmed();
    if (product.isEmpty())
        product = info.manufacturer().trimmed();
    const QString serial = info.serialNumber().trimmed();
    if (serial.isEmpty())
        return product;
    // With no product the serial number stands alone; otherwise it goes in brackets after the
    // product.
    return product.isEmpty() ? serial : QStringLiteral("%1 (%2)").arg(product, serial);
}

PortDescriptions::PortDescriptions()
{
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString description = PortDescription(info);
        // Empty texts are not stored, so such a device looks up the same as an unknown one: an
        // empty string.
        if (!description.isEmpty())
            m_byDevice.insert(info.systemLocation(), description);
        const QString product = PortProductText(info);
        if (!product.isEmpty())
            m_productByDevice.insert(info.systemLocation(), product);
    }
}

QString PortDescriptions::Find(const QHash<QString, QString> &byDevice, const QString &device)
{
    if (device.isEmpty())
        return {};
    const auto found = byDevice.constFind(device);
    if (found != byDevice.constEnd())
        return *found;
    // Links (ports/COM7, /dev/serial/by-id/...) name the same node.
    return byDevice.value(QFileInfo(device).canonicalFilePath());
}

QString PortDescriptions::Of(const QString &device) const
{
    return Find(m_byDevice, device);
}

QString PortDescriptions::ProductOf(const QString &device) const
{
    return Find(m_productByDevice, device);
}

QString ComPortListDescription(int n, const PortDescriptions &descriptions)
{
    if (!HasComPortLink(n))
        return descriptions.ProductOf(ComPortDevice(n));
    // A note is a line of words, never a whole file in the list.
    constexpr qint64 kLongestNote = 200;
    QFile note(ComPortLinkPath(n) + QStringLiteral(".txt"));
    if (note.open(QIODevice::ReadOnly)) {
        // At most 200 bytes are read; only the first line is kept, with its runs of whitespace
        // collapsed to single spaces.
        const QString text =
            QString::fromUtf8(note.read(kLongestNote)).section(QLatin1Char('\n'), 0, 0).simplified();
        if (!text.isEmpty())
            return text;
    }
    const QFileInfo link(ComPortLinkPath(n));
    // A note that is missing, cannot be opened or is blank falls through to here.
    return QDir::toNativeSeparators(link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath());
}
