#pragma once
// Dial-up and hang-up, and the connection test the upload jobs make before
// they send. This desktop reaches the network without dialling: the
// connection is what the system reports (platform::network()), and dialling
// and hanging up only keep CnxByOTL, so the jobs' decisions stay as they are.
class Job;

namespace netservices {

// What a job asks before it sends.
class Connection {
public:
    virtual ~Connection() = default;
    // OstrelDial.IsConnected: the system reports a connection.
    virtual bool IsConnected() = 0;
    virtual void DialUp() = 0;
    virtual void HangUpDialUp() = 0;
    // The reachability test (netservices/Reachability.h), for a job to
    // await: Done when the test page came back.
    virtual Job& reachability() = 0;
};

// The program's connection: dialling is recorded in CnxByOTL (True once
// dialled, for the rest of the run); a hang-up is asked for only when this
// program dialled.
class DialUpConnection final : public Connection {
public:
    // cnxByOTL: the program's flag (False at the main window's load).
    // reachability: the reachability test (netservices/Reachability.h).
    DialUpConnection(bool& cnxByOTL, Job& reachability);

    bool IsConnected() override;
    void DialUp() override;
    void HangUpDialUp() override;
    Job& reachability() override { return reachability_; }

    // Hang-ups asked of the system so far (none can be made here).
    int hangUps() const { return hangUps_; }

private:
    bool& cnxByOTL_;
    Job& reachability_;
    int hangUps_ = 0;
};

}  // namespace netservices
