#pragma once
// The FTP client the uploads use. The program sets its server port from the
// settings and closes a session that hangs.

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
