#include "netservices/DialUp.h"

#include "platform/NetworkState.h"
#include "platform/Services.h"

namespace netservices {

DialUpConnection::DialUpConnection(bool& cnxByOTL, std::function<void(std::function<void(bool)>)> startCheck)
    : cnxByOTL_(cnxByOTL), startCheck_(std::move(startCheck))
{
}

bool DialUpConnection::IsConnected()
{
    return platform::network().connected();
}

void DialUpConnection::DialUp()
{
    // No dial-up connection to open; the flag is set whatever the result,
    // as the callers test the connection again themselves.
    cnxByOTL_ = true;
}

void DialUpConnection::HangUpDialUp()
{
    if (cnxByOTL_)
        ++hangUps_;
}

void DialUpConnection::checkInternet(std::function<void(bool)> done)
{
    startCheck_(std::move(done));
}

}  // namespace netservices
