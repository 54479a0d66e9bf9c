#include "platform/NetModule.h"

#include "platform/ShippedData.h"

#include <QLibrary>

namespace platform {

namespace {

NetModule*& given()
{
    static NetModule* module = nullptr;
    return module;
}

NetModule* open()
{
    const QString path = shippedModule(QStringLiteral("ostrel-net.so"));
    if (path.isEmpty())
        return nullptr;
    QLibrary library(path);
    using Make = NetModule* (*)();
    const auto make = reinterpret_cast<Make>(library.resolve("ostrelNetModule"));
    return make ? make() : nullptr;  // the module stays loaded for the program's life
}

}  // namespace

NetModule* netModule()
{
    if (given())
        return given();
    static NetModule* const opened = open();
    return opened;
}

void useNetModule(NetModule* module)
{
    given() = module;
}

}  // namespace platform
