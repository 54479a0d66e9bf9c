#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

namespace platform {

// An error opening or using the serial port, numbered as the program's port
// error messages expect (8000..8021). An open that failed also names the
// device, the system's error code (errno; 0 when unknown) and, for a device
// the user may not open, the group that owns it and whether its members may
// read and write it.
struct CommError {
    int number = 0;
    QString description;
    int port = 0;
    QString device;
    int systemError = 0;
    QString deviceGroup;
    bool groupMayUse = false;
};

// The serial port of the station link: COM1..COM4 at 9600 baud, 8 data bits,
// no parity, 1 stop bit, no handshaking, RTS on, binary input. OnComm fires
// when bytes have arrived (CommEvent 2) or the port reports an error (the
// other CommEvent values); quiet fires once the line has fallen silent after
// them. Nothing here waits: the link reads what has come when it is told.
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

    // How long the line stays silent after a run of bytes before quiet fires
    // (a record's bytes follow each other closely: a block takes about
    // 150 ms at 9600 baud).
    static constexpr int QuietMs = 30;

    int CommEvent() const { return commEvent_; }
    // Errors that came while an error event was being handled (or while the
    // port was waiting or discarding): counted here, never raised inside it.
    int recordedErrors() const { return recordedErrors_; }

signals:
    void OnComm();
    // No byte has come for QuietMs since the last ones (once per run of bytes).
    void quiet();
    // The device went away while open (after its error event): the port is
    // closed and stays so until it is opened again.
    void lost();

protected:
    // Fires OnComm. An error event raised while another error event runs
    // (its handler pauses and discards, which may fail again) is recorded
    // instead, so the error path cannot re-enter itself.
    void raise(int commEvent);
    // Fires quiet.
    void raiseQuiet();
    void recordError() { ++recordedErrors_; }

private:
    int commEvent_ = 0;
    int recordedErrors_ = 0;
    bool inErrorEvent_ = false;
};

// The device behind COM<n>: $OSTREL_COM<n> when set, else /dev/ttyS<n-1>.
QString commDevicePath(int portNumber);
// $OSTREL_COM<n> names the device behind COM<n>.
bool commDeviceNamed(int portNumber);

// The group that owns a device file (empty when unknown) and whether its
// members may read and write it.
struct DeviceGroup {
    QString name;
    bool mayUse = false;
};
DeviceGroup deviceGroup(const QString& device);


// The real port, over QSerialPort. A device that goes away while open (a
// USB adapter pulled, the far end of a pseudo-terminal closed) is closed at
// once and reported by one error event from the event loop, then by lost();
// it stays closed until the program opens the port again. A device whose
// path is absent is refused before QSerialPort makes its lock file, so
// trying an unplugged adapter writes nothing to the disk.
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

private:
    // The silence timer ran out: quiet, unless the driver holds bytes the
    // port has not read yet (their readyRead is still to come).
    void silenceCheck();
    void deviceLost();
    struct Impl;
    Impl* d;
};

}  // namespace platform
