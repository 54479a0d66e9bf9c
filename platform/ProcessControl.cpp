/*
 * Flushes every C stream, then ends without exit handlers or destructors.
 */
#include "platform/ProcessControl.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void RealProcessControl::endProcess(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace platform
