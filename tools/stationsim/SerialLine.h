#pragma once
// The console's end of the serial line: the master side of a pseudo-terminal
// pair, whose slave the program opens (optionally through a symbolic link),
// or an existing device such as one end of a socat pair.
#include <QByteArray>
#include <QString>

namespace stationsim {

class SerialLine {
public:
    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens a new pseudo-terminal pair with the slave in raw mode; with a
    // link path, makes a symbolic link there that points to the slave (an
    // existing link is replaced, any other file is an error).
    bool openPty(const QString& linkPath, QString* error = nullptr);
    // Opens an existing device for writing (raw, 9600 baud when it is a tty).
    bool openDevice(const QString& path, QString* error = nullptr);
    // Closes the line and removes the link when it still points to the slave.
    void close();

    bool isOpen() const { return fd_ >= 0; }
    // What the program opens: the slave device, or the named device.
    QString path() const { return path_; }
    QString linkPath() const { return link_; }

    // False while nobody has the slave open (a device always counts as
    // listened to). Bytes sent then are dropped, as on a serial cable with
    // no port open at the other end.
    bool hasListener() const;

    // Sends the bytes in one write() call. False when they did not go out:
    // no listener, a full buffer (EAGAIN) or a hung-up line (EIO); neither
    // stops the line.
    bool write(const QByteArray& bytes);

private:
    void drainInput();

    int fd_ = -1;
    bool pty_ = false;
    QString path_;
    QString link_;
};

}  // namespace stationsim
