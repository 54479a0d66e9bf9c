#include "netservices/DialUp.h"

#include "core/Job.h"

#include <memory>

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

void DialUpConnection::checkInternet(std::function<void(bool)> done)
{
    auto link = std::make_shared<QMetaObject::Connection>();
    *link = QObject::connect(&reachability_, &Job::finished, &reachability_, [link, done](Job::Outcome o) {
        QObject::disconnect(*link);
        done(o == Job::Outcome::Done);
    });
    reachability_.start();  // or joins the test that runs
}

}  // namespace netservices
