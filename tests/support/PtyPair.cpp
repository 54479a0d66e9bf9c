/*
 * socat links two raw pseudo-terminals at fixed names in a temporary folder. The program opens one
 * link, and the test opens the station link itself, non-blocking. hangUp closes the station
 * descriptor and ends socat. reconnect removes stale links and runs start again at the same paths,
 * so the program can reopen portPath().
 */
#include "support/PtyPair.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    ok_ = start();
}

PtyPair::~PtyPair()
{
    if (stationFd_ >= 0)
        ::close(stationFd_);
}

bool PtyPair::start()
{
    const QString a = dir_.filePath("ttyProgram"), b = dir_.filePath("ttyStation");
    socat_ = std::make_unique<ScopedProcess>(
        "socat", QStringList{"-d", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
    // waitForFile's default of 60 s is how long socat has to create the links.
    if (!waitForFile(a) || !waitForFile(b))
        return false;
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. O_NONBLOCK lets
    // receive() drain the port without blocking.
    stationFd_ = ::open(QFile::encodeName(b).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (stationFd_ < 0)
        return false;
    termios tio{};
    // Raw mode on this side as well, so bytes pass unchanged; if tcgetattr fails, the settings are
    // left as they are.
    if (::tcgetattr(stationFd_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(stationFd_, TCSANOW, &tio);
    }
    return true;
}

void PtyPair::hangUp()
{
    if (stationFd_ >= 0)
        ::close(stationFd_);
    stationFd_ = -1;
    socat_.reset();  // socat ends, closes both masters and removes the links
    ok_ = false;
}

bool PtyPair::reconnect()
{
    hangUp();
    // A link left behind (socat killed hard) would make the new one fail.
    QFile::remove(dir_.filePath("ttyProgram"));
    QFile::remove(dir_.filePath("ttyStation"));
    ok_ = start();
    return ok_;
}

QString PtyPair::portPath() const
{
    return dir_.filePath("ttyProgram");
}

QString PtyPair::stationPath() const
{
    return dir_.filePath("ttyStation");
}

bool PtyPair::send(const QByteArray& bytes)
{
    // A short write counts as a failure; nothing is retried.
    return stationFd_ >= 0 && ::write(stationFd_, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray PtyPair::receive()
{
    QByteArray out;
    if (stationFd_ < 0)
        return out;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(stationFd_, buf, sizeof buf);
        // Reading stops at 0 or -1, including EAGAIN when nothing more waits, so the result is
        // what was readable right now.
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    return out;
}
