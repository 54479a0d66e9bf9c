#pragma once
// The FTP client the uploads use. The program sets its server port from the
// settings and closes a session that hangs. Least form: it holds no session
// and transfers nothing; the FTP upload of web publishing replaces it with
// the FTP component (platform/XTFtp.h) when it is wired in.

class FtpComponent {
public:
    int ServerPort = 21;
    bool PassiveMode = false;
    bool Busy() const { return busy_; }
    // Drops the connection of a session in progress.
    void CloseConnection() { busy_ = false; }

protected:
    bool busy_ = false;
};
