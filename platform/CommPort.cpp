#include "platform/CommPort.h"

#include "platform/EventPump.h"

#include <QElapsedTimer>
#include <QSerialPort>

namespace platform {

void CommPort::raise(int commEvent)
{
    commEvent_ = commEvent;
    emit OnComm();
    afterEvent();
}

QString commDevicePath(int portNumber)
{
    const QString env = qEnvironmentVariable(qPrintable(QStringLiteral("OSTREL_COM%1").arg(portNumber)));
    if (!env.isEmpty())
        return env;
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

struct SerialCommPort::Impl {
    QSerialPort port;
    bool inWait = false;  // bytes read while the link waits raise no event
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
        if (d->inWait)
            return;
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

void SerialCommPort::open(int portNumber)
{
    if (d->port.isOpen())
        throw CommError{8005, QStringLiteral("Port already open")};
    if (portNumber < 1 || portNumber > 16)
        throw CommError{8002, QStringLiteral("Invalid port number")};
    d->port.setPortName(commDevicePath(portNumber));
    d->port.setReadBufferSize(0);
    if (!d->port.open(QIODevice::ReadWrite)) {
        const auto e = d->port.error();
        const QString text = d->port.errorString();
        d->port.clearError();
        switch (e) {
        case QSerialPort::DeviceNotFoundError: throw CommError{8002, text};
        case QSerialPort::PermissionError: throw CommError{8010, text};
        case QSerialPort::OpenError: throw CommError{8005, text};
        case QSerialPort::ResourceError: throw CommError{8019, text};
        default: throw CommError{8012, text};
        }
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
    return d->port.readAll();
}

void SerialCommPort::discard()
{
    if (!d->port.isOpen())
        return;
    d->port.clear(QSerialPort::Input);
    pull(0);
    d->port.readAll();
}

bool SerialCommPort::waitForBuffered(int count, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (d->port.isOpen()) {
        if (bufferedCount() >= count)
            return true;
        const int left = timeoutMs - int(t.elapsed());
        if (left <= 0)
            return false;
        pull(left);
    }
    return false;
}

}  // namespace platform
