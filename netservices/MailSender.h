#pragma once
// The SMTP mail component. One instance is held by the program on a station
// PC; it is closed and released at exit. Least form: it holds no session and
// sends nothing until the mail Part of subsystem 8 fills it.

class MailSender {
public:
    virtual ~MailSender() = default;
    // Ends a session left open; nothing when there is none.
    virtual void CloseSession() { open_ = false; }
    bool sessionOpen() const { return open_; }

protected:
    bool open_ = false;
};
