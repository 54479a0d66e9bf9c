#include "platform/XConnection.h"

#include <QGuiApplication>

#include <sys/socket.h>
#include <xcb/xcb.h>

namespace platform {

namespace {
// The graphs' repaint after a new point sends about 1 MB at once, and the
// connection counts as writable only while at most a quarter of its buffer
// (which the system doubles) is unread: 4 MB lets that repaint go out whole.
constexpr int SendBufferBytes = 4 << 20;
}  // namespace

void roomForDrawingRequests()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;  // not on X (the tests' offscreen windows)
    const int fd = xcb_get_file_descriptor(x11->connection());
    int size = 0;
    socklen_t length = sizeof size;
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, &length) == 0 && size >= SendBufferBytes)
        return;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &SendBufferBytes, sizeof SendBufferBytes);
}

}  // namespace platform
