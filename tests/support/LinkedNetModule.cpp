// The network module's code is linked into the tests' program (it has no
// module folder beside it) and handed to the program's code before any test
// runs.
#include "platform/NetModule.h"

extern "C" platform::NetModule* ostrelNetModule();

namespace {

const bool handedOver = (platform::useNetModule(ostrelNetModule()), true);

}  // namespace
