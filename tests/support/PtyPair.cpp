#include "support/PtyPair.h"

#include <QFile>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    const QString a = dir_.filePath("ttyProgram"), b = dir_.filePath("ttyStation");
    socat_ = std::make_unique<ScopedProcess>(
        "socat", QStringList{"-d", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
    if (!waitForFile(a) || !waitForFile(b))
        return;
    stationFd_ = ::open(QFile::encodeName(b).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (stationFd_ < 0)
        return;
    termios tio{};
    if (::tcgetattr(stationFd_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(stationFd_, TCSANOW, &tio);
    }
    ok_ = true;
}

PtyPair::~PtyPair()
{
    if (stationFd_ >= 0)
        ::close(stationFd_);
}

QString PtyPair::portPath() const
{
    return dir_.filePath("ttyProgram");
}

bool PtyPair::send(const QByteArray& bytes)
{
    return ::write(stationFd_, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray PtyPair::receive()
{
    QByteArray out;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(stationFd_, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    return out;
}
