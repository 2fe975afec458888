#include "radio/QtSerialPort.h"

#include "util/LogSink.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

bool MayReadAndWrite(const QString &device)
{
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
#else
    Q_UNUSED(device);
    return true;
#endif
}

bool DeviceExists(const QString &device)
{
#ifdef Q_OS_WIN
    Q_UNUSED(device);
    return true; // "COMn" is no file; Qt tells a missing port apart itself
#else
    return QFileInfo::exists(device);
#endif
}

PortOpenError KindError(OpenFailure failure, const QString &device)
{
    return PortOpenError(failure, device,
                         failure == OpenFailure::LinkLoop ? QStringLiteral("too many levels of symbolic links")
                                                          : QStringLiteral("not a serial port"));
}

} // namespace

std::optional<OpenFailure> DeviceKindProblem(const QString &device, bool readLineSettings)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(device);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return errno == ELOOP ? std::optional<OpenFailure>(OpenFailure::LinkLoop) : std::nullopt;
    if (!S_ISCHR(info.st_mode))
        return OpenFailure::NotSerialPort;
    if (!readLineSettings)
        return std::nullopt;
    // Opened without blocking and without becoming the controlling terminal;
    // a device we may not open is left to the real open's report.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    termios tio{};
    const bool terminal = ::tcgetattr(fd, &tio) == 0;
    ::close(fd);
    if (!terminal)
        return OpenFailure::NotSerialPort;
    return std::nullopt;
#else
    Q_UNUSED(device);
    Q_UNUSED(readLineSettings);
    return std::nullopt;
#endif
}

OpenFailure ClassifyOpenFailure(QSerialPort::SerialPortError error, bool deviceExists, bool accessible)
{
    if (error == QSerialPort::DeviceNotFoundError || !deviceExists)
        return OpenFailure::NoSuchDevice;
    switch (error) {
    case QSerialPort::PermissionError:
        return accessible ? OpenFailure::InUse : OpenFailure::PermissionDenied;
    case QSerialPort::OpenError:
        return OpenFailure::InUse;
    case QSerialPort::UnsupportedOperationError:
        return OpenFailure::LineSettings;
    default:
        return OpenFailure::Other;
    }
}

QtSerialPort::QtSerialPort(QObject *parent)
    : SerialPort(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPort::DataAvailable);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::OnError);
}

QtSerialPort::~QtSerialPort()
{
    // Closing in our own destructor keeps the error handler from running on
    // a half-destroyed object.
    m_port.disconnect(this);
    m_port.close();
}

void QtSerialPort::Open(const QString &device, qint32 baud)
{
    Close();
    if (baud <= 0)
        throw PortOpenError(OpenFailure::LineSettings, device, QStringLiteral("%1 is no baud rate").arg(baud));
    m_device = device;
    if (const std::optional<OpenFailure> problem = DeviceKindProblem(device, false))
        throw KindError(*problem, device);
    m_port.setPortName(device);
    m_port.setBaudRate(baud);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    // Like the radio's own queue: beyond this the bytes wait in the driver.
    m_port.setReadBufferSize(kBufferSize);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_port.error();
        const QString detail = m_port.errorString();
        m_port.clearError();
        if (error != QSerialPort::PermissionError && error != QSerialPort::DeviceNotFoundError) {
            if (const std::optional<OpenFailure> problem = DeviceKindProblem(device, true))
                throw KindError(*problem, device);
        }
        throw PortOpenError(ClassifyOpenFailure(error, DeviceExists(device), MayReadAndWrite(device)), device,
                            detail);
    }
    RaiseModemLines();
}

void QtSerialPort::RaiseModemLines()
{
    // A pseudo-terminal, and some adapters, have no modem lines; the radio
    // does not need them, so their absence is worth a log line, no more.
    QStringList refused;
    QString reason;
    if (!m_port.setDataTerminalReady(true)) {
        refused << QStringLiteral("DTR");
        reason = m_port.errorString();
        m_port.clearError();
    }
    if (!m_port.setRequestToSend(true)) {
        refused << QStringLiteral("RTS");
        reason = m_port.errorString();
        m_port.clearError();
    }
    if (!refused.isEmpty()) {
        LogLine(QStringLiteral("> %1 does not take %2 (%3); going on without them.")
                    .arg(m_device, refused.join(QStringLiteral(" and ")), reason));
    }
}

void QtSerialPort::Close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool QtSerialPort::IsOpen() const
{
    return m_port.isOpen();
}

void QtSerialPort::Write(const QByteArray &bytes)
{
    if (m_port.write(bytes) != bytes.size()) {
        const QString detail = m_port.errorString();
        m_port.clearError();
        throw VexrError(QStringLiteral("Cannot send to %1: %2").arg(m_device, detail));
    }
}

qint64 QtSerialPort::BytesWaiting() const
{
    return m_port.bytesAvailable();
}

qint64 QtSerialPort::Read(char *block, qint64 count)
{
    return m_port.read(block, count);
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error)
{
    if (!m_port.isOpen())
        return;
    QString reason;
    switch (error) {
    case QSerialPort::ResourceError:
        reason = QStringLiteral("the device disappeared: %1").arg(m_port.errorString());
        break;
    case QSerialPort::ReadError:
        // Qt's text here is a stale system message when the read found the
        // line hung up, so it is left out.
        reason = QStringLiteral("reading from the device failed");
        break;
    case QSerialPort::WriteError:
        reason = QStringLiteral("sending to the device failed: %1").arg(m_port.errorString());
        break;
    default:
        return;
    }
    // A device that fails a read keeps its descriptor readable, so Qt would
    // report the error again and again; closing ends that at once.
    m_port.clearError();
    m_port.close();
    emit Vanished(reason);
}
