#include "platform/AccessibilityBus.h"

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>

#include <pwd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

template <class T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const QByteArray& name)
{
    XReply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.constData()), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The accessibility bus's address, published on the root window.
bool rootHasAccessibilityBus(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t name = atom(c, QByteArrayLiteral("AT_SPI_BUS"));
    if (name == XCB_ATOM_NONE)
        return false;  // never made on this server: nobody published it
    XReply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr),
        &std::free);
    return !r || r->type != XCB_ATOM_NONE;  // an unanswered query counts as present
}

QByteArray machineId()
{
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile f(QString::fromLatin1(path));
        if (f.open(QIODevice::ReadOnly))
            return f.readLine().trimmed();
    }
    return {};
}

// A bus started for this user on this display (the launcher's selection has
// an owner): the query would find it rather than start one.
bool displayHasBus(xcb_connection_t* c)
{
    const passwd* user = ::getpwuid(::getuid());
    const QByteArray id = machineId();
    if (!user || id.isEmpty())
        return true;  // the selection's name is unknown: keep the usual query
    const xcb_atom_t selection =
        atom(c, QByteArrayLiteral("_DBUS_SESSION_BUS_SELECTION_") + user->pw_name + '_' + id);
    if (selection == XCB_ATOM_NONE)
        return false;
    XReply<xcb_get_selection_owner_reply_t> r(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), &std::free);
    return !r || r->owner != XCB_WINDOW_NONE;
}

}  // namespace

void askForAccessibilityWithoutLaunchingABus()
{
    static const char* const Address = "DBUS_SESSION_BUS_ADDRESS";
    if (qEnvironmentVariableIsSet(Address))
        return;  // a session bus: asked directly, nothing is launched
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;  // not on X: no bus is launched for the display
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen || rootHasAccessibilityBus(c, screen->root) || displayHasBus(c))
        return;
    // The bus library reads the address once, at the first query, and keeps
    // it: an address of no transport fails that query at once, and the
    // environment is given back as it was.
    qputenv(Address, "disabled:");
    (void)QAccessible::isActive();
    qunsetenv(Address);
}

}  // namespace platform
