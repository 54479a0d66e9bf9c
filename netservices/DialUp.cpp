#include "netservices/DialUp.h"

#include "platform/NetworkState.h"
#include "platform/Services.h"

namespace netservices {

DialUpConnection::DialUpConnection(bool& cnxByOTL, std::function<bool()> checkInternet)
    : cnxByOTL_(cnxByOTL), checkInternet_(std::move(checkInternet))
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

bool DialUpConnection::CheckInternet()
{
    return checkInternet_ ? checkInternet_() : false;
}

}  // namespace netservices
