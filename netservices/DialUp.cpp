#include "netservices/DialUp.h"


#include "platform/NetworkState.h"
#include "platform/Services.h"

namespace netservices {

DialUpConnection::DialUpConnection(bool& cnxByOTL, Job& reachability)
    : cnxByOTL_(cnxByOTL), reachability_(reachability)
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

}  // namespace netservices
