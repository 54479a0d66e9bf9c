#include "platform/CommPort.h"

#include "platform/EventPump.h"

#include <QFile>
#include <QSerialPort>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void CommPort::raise(int commEvent)
{
    const bool error = commEvent != comEvReceive;
    if (error && inErrorEvent_) {
        recordError();
        return;
    }
    struct Guard {
        bool& flag;
        bool was;
        ~Guard() { flag = was; }
    } guard{inErrorEvent_, inErrorEvent_};
    if (error)
        inErrorEvent_ = true;
    commEvent_ = commEvent;
    dispatchEvent([this] { emit OnComm(); });
}

void CommPort::raiseQuiet()
{
    dispatchEvent([this] { emit quiet(); });
}

namespace {
QString namedDevice(int portNumber)
{
    return qEnvironmentVariable(qPrintable(QStringLiteral("OSTREL_COM%1").arg(portNumber)));
}
}  // namespace

QString commDevicePath(int portNumber)
{
    const QString env = namedDevice(portNumber);
    if (!env.isEmpty())
        return env;
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

bool commDeviceNamed(int portNumber)
{
    return !namedDevice(portNumber).isEmpty();
}

DeviceGroup deviceGroup(const QString& device)
{
    struct stat st {};
    if (::stat(QFile::encodeName(device).constData(), &st) != 0)
        return {};
    const group* g = ::getgrgid(st.st_gid);
    return {g ? QString::fromLocal8Bit(g->gr_name) : QString(),
            (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP)};
}

namespace {

CommError plainError(int number, const QString& description)
{
    CommError e;
    e.number = number;
    e.description = description;
    return e;
}

// Why the device cannot be opened, as the system says it: a plain open of
// our own after QSerialPort failed (it reports only a category). 0 when the
// device opens, which means another program holds its lock file.
int openErrno(const QString& device)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// The error for a device that did not open: its number for the boxes
// follows the system's reason where there is one.
CommError openFailure(int portNumber, const QString& device, QSerialPort::SerialPortError qtError,
                      const QString& qtText)
{
    CommError e = plainError(8012, qtText);
    e.port = portNumber;
    e.device = device;
    e.systemError = openErrno(device);
    switch (e.systemError) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        e.number = 8002;
        break;
    case EACCES:
    case EPERM: {
        e.number = 8012;
        const DeviceGroup g = deviceGroup(device);
        e.deviceGroup = g.name;
        e.groupMayUse = g.mayUse;
        break;
    }
    case EBUSY:
        e.number = 8010;
        break;
    case 0:
        switch (qtError) {
        case QSerialPort::PermissionError:  // the device opens: its lock file is held
            e.number = 8010;
            e.systemError = EBUSY;
            break;
        case QSerialPort::OpenError: e.number = 8005; break;
        case QSerialPort::ResourceError: e.number = 8019; break;
        case QSerialPort::DeviceNotFoundError: e.number = 8002; break;
        default: break;
        }
        break;
    default:
        break;
    }
    return e;
}

// The device has gone (a pulled adapter, a closed pseudo-terminal).
bool hungUp(const QSerialPort& port)
{
    if (!port.isOpen())
        return false;
    pollfd pfd{int(port.handle()), POLLIN, 0};
    return ::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
}  // namespace

struct SerialCommPort::Impl {
    QSerialPort port;
    QTimer silence;          // restarted by every run of bytes
    bool inDiscard = false;  // a flush that fails is no new event
};

namespace {
// Bytes the driver holds that the port has not read yet; -1 when unknown.
int driverWaiting(const QSerialPort& port)
{
    int waiting = 0;
    return ::ioctl(int(port.handle()), FIONREAD, &waiting) == 0 ? waiting : -1;
}
}  // namespace

SerialCommPort::SerialCommPort(QObject* parent) : CommPort(parent), d(new Impl)
{
    d->silence.setSingleShot(true);
    d->silence.setInterval(QuietMs);
    connect(&d->silence, &QTimer::timeout, this, [this] { silenceCheck(); });
    connect(&d->port, &QSerialPort::readyRead, this, [this] {
        d->silence.start();
        raise(comEvReceive);
    });
    connect(&d->port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Line-control calls fail on pseudo-terminals; that is no port error.
        if (e == QSerialPort::NoError || e == QSerialPort::UnsupportedOperationError
            || e == QSerialPort::TimeoutError || e == QSerialPort::OpenError
            || e == QSerialPort::DeviceNotFoundError || e == QSerialPort::PermissionError)
            return;
        d->port.clearError();
        if (!d->port.isOpen()) {
            recordError();  // the tail of a device already closed as lost
            return;
        }
        // A hung-up device first reports a failed read, then fails every
        // call after it.
        if (e == QSerialPort::ResourceError || hungUp(d->port)) {
            deviceLost();
            return;
        }
        if (d->inDiscard) {
            recordError();
            return;
        }
        if (e == QSerialPort::ReadError)
            raise(comEventOverrun);
        else
            raise(comEventUnknown);
    });
}

SerialCommPort::~SerialCommPort()
{
    delete d;
}

void SerialCommPort::deviceLost()
{
    if (!d->port.isOpen())
        return;
    // Every further call on the dead device would fail and report again, so
    // it is closed here, once. The report leaves this call (which may run
    // inside a read or a discard of the link) and comes from the event loop.
    d->port.close();
    d->silence.stop();
    QMetaObject::invokeMethod(
        this,
        [this] {
            raise(comEventUnknown);
            emit lost();
        },
        Qt::QueuedConnection);
}

void SerialCommPort::open(int portNumber)
{
    if (d->port.isOpen())
        throw plainError(8005, QStringLiteral("Port already open"));
    if (portNumber < 1 || portNumber > 16)
        throw plainError(8002, QStringLiteral("Invalid port number"));
    const QString device = commDevicePath(portNumber);
    // An absent device is told without the lock file that an open makes,
    // syncs and removes first.
    struct stat st {};
    if (::stat(QFile::encodeName(device).constData(), &st) != 0)
        throw openFailure(portNumber, device, QSerialPort::DeviceNotFoundError,
                          QString::fromLocal8Bit(std::strerror(errno)));
    d->port.setPortName(device);
    d->port.setReadBufferSize(0);
    if (!d->port.open(QIODevice::ReadWrite)) {
        const auto e = d->port.error();
        const QString text = d->port.errorString();
        d->port.clearError();
        throw openFailure(portNumber, device, e, text);  // portName() drops "/dev/"
    }
    d->port.setBaudRate(QSerialPort::Baud9600);
    d->port.setDataBits(QSerialPort::Data8);
    d->port.setParity(QSerialPort::NoParity);
    d->port.setStopBits(QSerialPort::OneStop);
    d->port.setFlowControl(QSerialPort::NoFlowControl);
    d->port.setRequestToSend(true);  // best effort: a pseudo-terminal refuses it
    d->port.clearError();
}

void SerialCommPort::close()
{
    d->silence.stop();
    if (d->port.isOpen())
        d->port.close();
}

bool SerialCommPort::isOpen() const
{
    return d->port.isOpen();
}

int SerialCommPort::bufferedCount()
{
    return d->port.isOpen() ? int(d->port.bytesAvailable()) : 0;
}

QByteArray SerialCommPort::readAll()
{
    if (!d->port.isOpen())
        return {};
    return d->port.readAll();
}

void SerialCommPort::discard()
{
    if (!d->port.isOpen())
        return;
    const bool was = d->inDiscard;
    d->inDiscard = true;
    // What the port has read goes; the driver's buffer is flushed only when
    // it holds bytes too (or when its count cannot be read).
    d->port.readAll();
    if (driverWaiting(d->port) != 0)
        d->port.clear(QSerialPort::Input);
    d->inDiscard = was;
}

void SerialCommPort::silenceCheck()
{
    if (!d->port.isOpen())
        return;
    // A busy event loop may run the timer late, after bytes came: those are
    // no silence.
    if (driverWaiting(d->port) > 0) {
        d->silence.start();
        return;
    }
    raiseQuiet();
}

}  // namespace platform
