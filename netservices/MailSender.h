#pragma once
// The SMTP mail component. One instance is held by the program on a station
// PC; it is closed and released at exit. Least form: it holds no session and
// sends nothing; the SMTP component (platform/MailSender.h) takes its place
// when the mail job is wired in.

class MailSender {
public:
    virtual ~MailSender() = default;
    // Ends a session left open; nothing when there is none.
    virtual void CloseSession() { open_ = false; }
    bool sessionOpen() const { return open_; }

protected:
    bool open_ = false;
};
