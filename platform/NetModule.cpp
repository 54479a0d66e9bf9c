/*
 * Finds the network module: one given by useNetModule comes first, else the shipped library is
 * opened through its entry function.
 */
#include "platform/NetModule.h"

#include "platform/ShippedData.h"


namespace platform {

namespace {

NetModule*& given()
{
    static NetModule* module = nullptr;
    return module;
}

NetModule* open()
{
    using Make = NetModule* (*)();
    const auto make = reinterpret_cast<Make>(shippedModuleEntry(QStringLiteral("ostrel-net.so"), "ostrelNetModule"));
    return make ? make() : nullptr;
}

}  // namespace

NetModule* netModule()
{
    if (given())
        return given();
    // Opened only at the first need; a failed open stays null for the rest of the run.
    static NetModule* const opened = open();
    return opened;
}

void useNetModule(NetModule* module)
{
    given() = module;
}

}  // namespace platform
