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

xcb_atom_t atomOf(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie)
{
    XReply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* c, const QByteArray& name)
{
    return xcb_intern_atom(c, 1, name.size(), name.constData());  // only if it exists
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

// The name of the selection a bus started for this user on this display
// owns; empty when it cannot be known.
QByteArray busSelectionName()
{
    const passwd* user = ::getpwuid(::getuid());
    const QByteArray id = machineId();
    if (!user || id.isEmpty())
        return {};
    return QByteArrayLiteral("_DBUS_SESSION_BUS_SELECTION_") + user->pw_name + '_' + id;
}

// Whether something on the display can hold the accessibility bus: the bus's
// address published on the root window, or a bus started for this user on
// this display (the launcher's selection has an owner), which the query would
// find rather than start one. An unknown selection name or an unanswered
// query counts as present. The two questions' requests go out together, so
// they cost two round trips to the X server, not four.
bool displayMayHoldTheBus(xcb_connection_t* c, xcb_window_t root)
{
    const QByteArray selectionName = busSelectionName();
    const xcb_intern_atom_cookie_t busAsked = askAtom(c, QByteArrayLiteral("AT_SPI_BUS"));
    xcb_intern_atom_cookie_t selectionAsked{};
    if (!selectionName.isEmpty())
        selectionAsked = askAtom(c, selectionName);
    const xcb_atom_t bus = atomOf(c, busAsked);  // none: never made on this server, nobody published it
    const xcb_atom_t selection = selectionName.isEmpty() ? xcb_atom_t(XCB_ATOM_NONE) : atomOf(c, selectionAsked);

    xcb_get_property_cookie_t propertyAsked{};
    if (bus != XCB_ATOM_NONE)
        propertyAsked = xcb_get_property(c, 0, root, bus, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
    xcb_get_selection_owner_cookie_t ownerAsked{};
    if (selection != XCB_ATOM_NONE)
        ownerAsked = xcb_get_selection_owner(c, selection);
    bool present = selectionName.isEmpty();
    if (bus != XCB_ATOM_NONE) {
        XReply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, propertyAsked, nullptr), &std::free);
        present = present || !r || r->type != XCB_ATOM_NONE;
    }
    if (selection != XCB_ATOM_NONE) {
        XReply<xcb_get_selection_owner_reply_t> r(xcb_get_selection_owner_reply(c, ownerAsked, nullptr),
                                                  &std::free);
        present = present || !r || r->owner != XCB_WINDOW_NONE;
    }
    return present;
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
    if (!screen || displayMayHoldTheBus(c, screen->root))
        return;
    // The bus library reads the address once, at the first query, and keeps
    // it: an address of no transport fails that query at once, and the
    // environment is given back as it was.
    qputenv(Address, "disabled:");
    (void)QAccessible::isActive();
    qunsetenv(Address);
}

}  // namespace platform
