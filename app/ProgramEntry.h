#pragma once
#include <memory>

class Program;
namespace platform { class InstanceLock; }

// The program's entry: one instance per program folder, the settings stamp,
// the splash window, the main window's load and, 5 seconds after it has
// ended (TimSplash, from the event loop), the main window. Returns false when
// another instance runs (nothing was changed).
namespace Ostrelsubmain {
bool Main(Program& p, std::unique_ptr<platform::InstanceLock>& lock);
}
