#pragma once
// The FTP client component (instance XTFtp1 of the program): one session to a
// server, logged in once and reused for every file, over libcurl on a thread
// of its own. Commands return at once; their outcome arrives as events on the
// window's thread, and Busy() holds from a command until its outcome has been
// delivered (or until the command has been aborted).
//
// - ConnectServer: connect and log in; the outcome is ConnectResult (code
//   3000 = connected, or one of the failure codes below).
// - PutFile: send LocalFileName as RemoteFileName into RemoteDir; the outcome
//   is TransferDone (with Error first when it failed, its message naming the
//   remote file and folder). The file goes up under its temporary name
//   (ftpTemporaryName) and is then renamed into place (RNFR/RNTO), so an
//   upload cut off never leaves half a file under the remote name: the
//   earlier file stays until the new one is whole. What a failed store left
//   under the temporary name is deleted when the server allows it (on a new
//   login when the failure took the connection), else the next upload of
//   the file overwrites it. A server that refuses to
//   rename over an existing file gets that file deleted (DELE) and the
//   rename again; a server that renames nothing (RNFR refused) gets the
//   session's files under their own names, as a plain store.
// - QuitSession: orderly end (QUIT) after the commands already given.
// - AbortCommand: abort the running command and those still waiting; an
//   aborted command reports nothing.
// - CloseConnection: abort as above and drop the connection.
// - CommandFinished follows every command's end, its events included (an
//   aborted command or a quit has no other event).
// - Reply carries each line the server answers (only the server's replies,
//   never the commands sent, so never the password).
// - Notice says, once per server and run, why the session with it goes as
//   it does: that the server refused TLS 1.2 (with the reason) and each file
//   logs in on its own under TLS 1.3. It comes before ConnectResult.
//
// The user name and password go to the server only in the login, never in
// a URL or an event. TLS (1.2; for a server that refuses 1.2, TLS 1.3 with a
// login per file, see prepare(), kept for that server, host and port, for
// the component's life) is used when the server offers it, on the
// data connections too (with libcurl 7.87 or 7.88, which cannot
// protect an active data connection, a TLS session's transfers go passive);
// a plain server still works. LocalFileName must name a regular file (after its links are
// resolved) of at most MaxFileSize bytes; TransferDone names the path sent.
// LogFileName is kept for the program's settings only: the component writes
// no log of its own (the program logs the Reply events it is asked to).
#include "platform/UploadSource.h"

#include <QObject>
#include <QString>

#include <curl/curl.h>

#include <memory>

namespace platform {

class CurlThread;

class XTFtp : public QObject {
    Q_OBJECT
public:
    // ConnectResult codes.
    enum ConnectCode {
        Connected = 3000,
        LoginRefused = 4009,
        UnknownHost = 5001,
        NoReply = 5002,  // the server took the connection but never answered
        ConnectRejected = 5004,
        TimedOut = 5007,
        UnexpectedAnswer = 6001,
    };

    explicit XTFtp(QObject* parent = nullptr);
    ~XTFtp() override;

    QString HostName;
    int ServerPort = 21;
    QString UserName;
    QString Password;
    QString RemoteDir;  // empty: the login folder; a leading "/" is from the root
    bool PassiveMode = true;
    QString LogFileName;
    QString LocalFileName;
    QString RemoteFileName;
    // Seconds a connection, an answer or a stalled transfer may take before
    // the command fails.
    int Timeout = 30;
    // Certificates to trust for TLS in place of the default bundle (empty:
    // the system's).
    QString CaFile;
    qint64 MaxFileSize = kMaxSendBytes;

    bool Busy() const { return pending_ > 0; }
    void ConnectServer();
    void PutFile();
    void QuitSession();
    void AbortCommand();
    void CloseConnection();

    // libcurl's explanation of the last failed command (empty after success).
    QString LastError() const { return lastError_; }
    // Server reply lines received since the component was made.
    int RepliesReceived() const { return replies_; }

signals:
    void ConnectResult(int code);
    void Reply(int number, const QString& text1, const QString& text2);
    // number: the server's reply code when it refused, else libcurl's code.
    void Error(int number, const QString& message);
    // bytes sent, the file's size, the local path sent (links resolved), success.
    void TransferDone(qint64 bytesSent, qint64 fileSize, const QString& localPath, bool success);
    // A command has ended (aborted ones too), after its own events: Busy()
    // may have changed.
    void CommandFinished();
    // Why the sessions with a server go as they do (see above).
    void Notice(const QString& text);

private:
    struct Wire;
    void finish(const QString& error);

    int pending_ = 0;
    int replies_ = 0;
    QString lastError_;
    std::unique_ptr<Wire> wire_;
    std::unique_ptr<CurlThread> thread_;  // after wire_: stopped before it goes
};

// The connection result for a failed or successful login attempt: rc is
// libcurl's result, tcpConnected whether the TCP connection was made and
// replies the number of server lines received.
int ftpConnectCode(CURLcode rc, bool tcpConnected, int replies);

}  // namespace platform
