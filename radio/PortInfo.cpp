#include "radio/PortInfo.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

QString PortDescription(const QSerialPortInfo &info)
{
    QStringList parts;
    if (!info.description().trimmed().isEmpty())
        parts << info.description().trimmed();
    if (!info.manufacturer().trimmed().isEmpty() && !parts.contains(info.manufacturer().trimmed()))
        parts << info.manufacturer().trimmed();
    if (!info.serialNumber().trimmed().isEmpty())
        parts << QStringLiteral("serial number %1").arg(info.serialNumber().trimmed());
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
        parts << QStringLiteral("USB %1:%2")
                     .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                     .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    }
    return parts.join(QStringLiteral(", "));
}

PortDescriptions::PortDescriptions()
{
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString description = PortDescription(info);
        if (!description.isEmpty())
            m_byDevice.insert(info.systemLocation(), description);
    }
}

QString PortDescriptions::Of(const QString &device) const
{
    if (device.isEmpty())
        return {};
    const auto found = m_byDevice.constFind(device);
    if (found != m_byDevice.constEnd())
        return *found;
    // Links (ports/COM7, /dev/serial/by-id/...) name the same node.
    return m_byDevice.value(QFileInfo(device).canonicalFilePath());
}
