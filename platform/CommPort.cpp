#include "platform/CommPort.h"

#include "platform/EventPump.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>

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

int CommPort::settledCount(int count, int quietMs)
{
    waitForBuffered(count + 1, quietMs);
    return bufferedCount();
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
    bool inWait = false;     // bytes read while the link waits raise no event
    bool inDiscard = false;  // a flush that fails is no new event
};

SerialCommPort::SerialCommPort(QObject* parent) : CommPort(parent), d(new Impl)
{
    connect(&d->port, &QSerialPort::readyRead, this, [this] {
        if (!d->inWait)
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
        if (d->inWait || d->inDiscard) {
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
    // inside a read, a wait or a discard of the link) and comes from the
    // event loop.
    d->port.close();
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
    if (d->port.isOpen())
        d->port.close();
}

bool SerialCommPort::isOpen() const
{
    return d->port.isOpen();
}

void SerialCommPort::pull(int timeoutMs)
{
    if (!d->port.isOpen())
        return;
    const bool was = d->inWait;
    d->inWait = true;
    d->port.waitForReadyRead(timeoutMs);
    d->inWait = was;
}

int SerialCommPort::bufferedCount()
{
    pull(0);
    return int(d->port.bytesAvailable());
}

QByteArray SerialCommPort::readAll()
{
    pull(0);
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
    int waiting = 0;
    if (::ioctl(int(d->port.handle()), FIONREAD, &waiting) != 0 || waiting > 0)
        d->port.clear(QSerialPort::Input);
    d->inDiscard = was;
}

bool SerialCommPort::waitForMore(int count, int ms)
{
    // Bytes the port has read count at once; only when they are too few does
    // the wait sleep until the driver has more, or the time is up. The port is
    // asked to read only once the driver has something (a quiet line would
    // make it report a time-out, text and all, at the end of every record).
    QElapsedTimer t;
    t.start();
    while (d->port.isOpen()) {
        if (d->port.bytesAvailable() > count)
            return true;
        const int left = ms - int(t.elapsed());
        if (left <= 0)
            return false;
        pollfd pfd{int(d->port.handle()), POLLIN, 0};
        const int ready = ::poll(&pfd, 1, left);
        if (ready > 0)
            pull(0);  // reads what came, or finds the device gone
        else if (ready < 0 && errno != EINTR)
            pull(left);
    }
    return false;
}

bool SerialCommPort::waitForBuffered(int count, int timeoutMs)
{
    return waitForMore(count - 1, timeoutMs);
}

int SerialCommPort::settledCount(int count, int quietMs)
{
    waitForMore(count, quietMs);
    return d->port.isOpen() ? int(d->port.bytesAvailable()) : 0;
}

}  // namespace platform
