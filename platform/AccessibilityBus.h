#pragma once
// Where a desktop session has no message bus, the toolkit's first
// accessibility query would start one of its own (forking a helper that
// looks for or launches a bus daemon) only to ask it for the accessibility
// bus. When nothing on the display can hold that bus (no bus address in the
// environment, no accessibility bus published on the root window, no bus
// started for this display before) the query is answered "none" at once.
// Wherever a bus or the accessibility bus is present, nothing changes.
namespace platform {

// Call once, after the application object exists and before any window is
// made. Programs started later get the environment unchanged.
void askForAccessibilityWithoutLaunchingABus();

}  // namespace platform
