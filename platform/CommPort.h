#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

namespace platform {

// An error opening or using the serial port, numbered as the program's port
// error messages expect (8000..8021).
struct CommError {
    int number = 0;
    QString description;
};

// The serial port of the station link: COM1..COM4 at 9600 baud, 8 data bits,
// no parity, 1 stop bit, no handshaking, RTS on, binary input. OnComm fires
// when bytes have arrived (CommEvent 2) or the port reports an error (the
// other CommEvent values).
class CommPort : public QObject {
    Q_OBJECT
public:
    enum Event {
        comEvReceive = 2,
        comEventBreak = 1001,
        comEventFrame = 1004,
        comEventOverrun = 1006,
        comEventRxOver = 1008,
        comEventRxParity = 1009,
        comEventDCB = 1011,
        comEventUnknown = 1999,
    };

    using QObject::QObject;
    ~CommPort() override = default;

    // Opens COM<portNumber>; throws CommError.
    virtual void open(int portNumber) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Bytes waiting in the input buffer.
    virtual int bufferedCount() = 0;
    // Reads every waiting byte.
    virtual QByteArray readAll() = 0;
    // Throws every waiting byte away.
    virtual void discard() = 0;
    // Waits, processing no events, until at least count bytes are waiting or
    // timeoutMs has passed; true when the count was reached.
    virtual bool waitForBuffered(int count, int timeoutMs) = 0;

    int CommEvent() const { return commEvent_; }

signals:
    void OnComm();

protected:
    void raise(int commEvent);

private:
    int commEvent_ = 0;
};

// The device behind COM<n>: $OSTREL_COM<n> when set, else /dev/ttyS<n-1>.
QString commDevicePath(int portNumber);


// The real port, over QSerialPort.
class SerialCommPort final : public CommPort {
    Q_OBJECT
public:
    explicit SerialCommPort(QObject* parent = nullptr);
    ~SerialCommPort() override;

    void open(int portNumber) override;
    void close() override;
    bool isOpen() const override;
    int bufferedCount() override;
    QByteArray readAll() override;
    void discard() override;
    bool waitForBuffered(int count, int timeoutMs) override;

private:
    void pull(int timeoutMs);
    struct Impl;
    Impl* d;
};

}  // namespace platform
