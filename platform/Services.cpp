/*
 * Keeps one process-wide table of pointers to platform service objects, filled on the first call
 * to services() from objects that live until the program ends. Each accessor dereferences its
 * entry; sound() also fills its entry the first time it is asked. ServicesOverride copies the
 * whole table, swaps in the non-null entries it is given, and copies the saved table back when
 * destroyed.
 */
#include "platform/Services.h"

#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/NetworkState.h"
#include "platform/ProcessControl.h"
#include "platform/Sound.h"
#include "platform/TimeZone.h"

namespace platform {
namespace {

// Each object is a function-local static, so it is built on the first call and outlives every
// caller; the table only points at them.
Services makeReal()
{
    static SystemClock clock;
    static QtMessageBoxes boxes;
    // Never destroyed: the document openers it watches that still run when
    // the program ends are left running (see Launcher.cpp).
    static Launcher* launcher = new DesktopLauncher;
    static RealProcessControl process;
    static SystemTimeZone zone;
    static QtFileDialogs fileDialogs;
    static SystemNetworkState network;
    Services s;
    s.clock = &clock;
    s.boxes = &boxes;
    s.sound = nullptr;  // made on first use: it needs the application object
    s.launcher = launcher;
    s.process = &process;
    s.timeZone = &zone;
    s.fileDialogs = &fileDialogs;
    s.network = &network;
    return s;
}

}  // namespace

Services& services()
{
    // Every accessor and ServicesOverride goes through this one object, so an override is seen by
    // all callers at once.
    static Services s = makeReal();
    return s;
}

// These accessors dereference without a check; only sound() fills a null entry.
Clock& clock() { return *services().clock; }
MessageBoxes& boxes() { return *services().boxes; }
Launcher& launcher() { return *services().launcher; }
ProcessControl& process() { return *services().process; }
TimeZoneSource& timeZone() { return *services().timeZone; }
FileDialogs& fileDialogs() { return *services().fileDialogs; }
NetworkState& network() { return *services().network; }

Sound& sound()
{
    Services& s = services();
    // An override that supplies a sound skips this, so the real one is never made under it.
    if (!s.sound) {
        static QtSound real;
        s.sound = &real;
    }
    return *s.sound;
}

// Overrides must end in reverse order, since each puts back exactly the table it found.
ServicesOverride::ServicesOverride(const Services& replacement) : saved_(services())
{
    Services& s = services();
    if (replacement.clock) s.clock = replacement.clock;
    if (replacement.boxes) s.boxes = replacement.boxes;
    if (replacement.sound) s.sound = replacement.sound;
    if (replacement.launcher) s.launcher = replacement.launcher;
    if (replacement.process) s.process = replacement.process;
    if (replacement.timeZone) s.timeZone = replacement.timeZone;
    if (replacement.fileDialogs) s.fileDialogs = replacement.fileDialogs;
    if (replacement.network) s.network = replacement.network;
}

ServicesOverride::~ServicesOverride()
{
    services() = saved_;
}

}  // namespace platform
