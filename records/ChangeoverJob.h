#pragma once
// The daily changeover's job state: its busy flag, which the jobs above it
// read before they start, and the re-runs it owes the jobs that deferred
// themselves while it (or, for the FTP cycle, a mail send) ran. A job sets
// its own request; the changeover clears each as it runs it.
struct ChangeoverJobState {
    bool changebusy = false;
    bool revisitftp = false;   // the FTP cycle runs again
    bool revisitmail = false;  // the mails that deferred themselves are sent again
    bool revisitwu = false;    // the weather-network cycle runs again
};

