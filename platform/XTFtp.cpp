#include "platform/XTFtp.h"

#include "platform/CurlThread.h"
#include "platform/FtpRemote.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QSet>

#include <cctype>
#include <utility>

namespace platform {

namespace {

// Reply events passed on per command; a real server needs a few dozen.
constexpr int kMaxReplyEvents = 1000;

// libcurl 7.87 and 7.88 make an active data connection without TLS when
// they have asked the server for protected ones, which no server takes
// (curl issue 10666, mended in 8.0).
bool activeTlsBroken()
{
    const unsigned version = curl_version_info(CURLVERSION_NOW)->version_num;
    return version >= 0x075700 && version < 0x080000;
}

// The server's TLS refused TLS 1.2 (it takes only a newer protocol).
bool tls12Refused(CURLcode rc, const char* errorText)
{
    const QByteArray text(errorText);
    return rc == CURLE_SSL_CONNECT_ERROR
           && (text.contains("alert protocol version") || text.contains("unsupported protocol"));
}

// What a command needs of the component's properties, copied when it is given.
struct Target {
    QString host;
    int port = 21;
    QString user;
    QString password;
    QString remoteDir;
    bool passive = true;
    int timeout = 30;
    QString caFile;
    qint64 maxFileSize = kMaxSendBytes;
};

}  // namespace

int ftpConnectCode(CURLcode rc, bool tcpConnected, int replies)
{
    switch (rc) {
    case CURLE_OK: return XTFtp::Connected;
    case CURLE_LOGIN_DENIED: return XTFtp::LoginRefused;
    case CURLE_COULDNT_RESOLVE_HOST: return XTFtp::UnknownHost;
    case CURLE_COULDNT_CONNECT: return XTFtp::ConnectRejected;
    case CURLE_URL_MALFORMAT: return XTFtp::UnknownHost;
    case CURLE_OPERATION_TIMEDOUT:
        return tcpConnected && replies == 0 ? XTFtp::NoReply : XTFtp::TimedOut;
    default:
        return tcpConnected && replies == 0 ? XTFtp::NoReply : XTFtp::UnexpectedAnswer;
    }
}

// The session's side on the worker thread: the easy handle and the state of
// the command that runs.
struct XTFtp::Wire {
    XTFtp* front = nullptr;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    int replyLines = 0;
    int multiLineCode = 0;
    int lastCode = 0;
    QString lastLine;
    bool renameReady = false;     // the server took a RNFR (350) in this command
    bool storeOpened = false;     // the server opened the file of a store (125, 150) in this command
    bool renamesRefused = false;  // this session's server renames nothing
    bool tlsSession = false;      // this session's server took the TLS handshake (234)
    bool tls13 = false;           // this session's server refused TLS 1.2: TLS 1.3, a login per file
    QSet<QString> tls13Servers;   // the servers ("host:port") that refused TLS 1.2, for the rest of the run
    bool loginCarried = false;    // the present login has carried a file
    UploadSource* source = nullptr;
    // Replies received since the last delivery to the window's thread. They
    // go with the command's outcome, in the order they came, so that the
    // window's thread wakes once per command rather than once per line.
    QList<QPair<int, QString>> replies;

    ~Wire()
    {
        if (easy)
            curl_easy_cleanup(easy);
    }

    // Runs f on the window's thread after the Reply events of the replies
    // received so far.
    template <typename F>
    void toWindow(F&& f)
    {
        XTFtp* target = front;
        QMetaObject::invokeMethod(
            front,
            [target, lines = std::exchange(replies, {}), f = std::forward<F>(f)]() mutable {
                for (const QPair<int, QString>& r : lines) {
                    ++target->replies_;
                    emit target->Reply(r.first, r.second, QString());
                }
                f();
                emit target->CommandFinished();
            },
            Qt::QueuedConnection);
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user)
    {
        static_cast<Wire*>(user)->onLine(QByteArray(data, int(size * count)));
        return size * count;
    }

    static size_t onRead(char* data, size_t size, size_t count, void* user)
    {
        const qint64 n = static_cast<Wire*>(user)->source->read(data, qint64(size * count));
        return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
    }

    void onLine(QByteArray line)
    {
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        int code = 0;
        const bool numbered = line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1]))
                              && std::isdigit(uchar(line[2]));
        if (numbered && (line.size() == 3 || line[3] == ' ' || line[3] == '-')) {
            code = line.left(3).toInt();
            multiLineCode = line.size() > 3 && line[3] == '-' ? code : 0;
        } else if (multiLineCode) {
            code = multiLineCode;  // a continuation line of a reply of several lines
        } else {
            return;  // not a server reply
        }
        const QString text = QString::fromUtf8(line.left(1000));
        ++replyLines;
        // Remember the refusal that ended a command, not the replies after it
        // (a goodbye) nor one a later success made good (AUTH refused, login
        // accepted without it).
        if (code >= 400) {
            lastCode = code;
            lastLine = text;
        } else if (code != 221) {
            lastCode = 0;
        }
        renameReady = renameReady || code == 350;
        tlsSession = tlsSession || code == 234;
        storeOpened = storeOpened || code == 125 || code == 150;
        if (replyLines > kMaxReplyEvents)
            return;  // a server that will not stop talking: the rest is dropped
        replies.append({code, text});
    }

    void prepare(const Target& t, const QString& url)
    {
        if (!easy)
            easy = curl_easy_init();
        curl_easy_reset(easy);  // options only: the cached connection stays
        errorText[0] = 0;
        replyLines = 0;
        multiLineCode = 0;
        lastCode = 0;
        lastLine.clear();
        renameReady = false;
        storeOpened = false;
        const QByteArray u = url.toUtf8();
        curl_easy_setopt(easy, CURLOPT_URL, u.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Wire::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        if (!t.user.isEmpty()) {  // none: anonymous
            curl_easy_setopt(easy, CURLOPT_USERNAME, t.user.toUtf8().constData());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, t.password.toUtf8().constData());
        }
        // Active: the server connects back to the address of the control
        // connection. Where libcurl cannot protect such a connection, a TLS
        // session's transfers go passive: protected, and taken by servers
        // that require it.
        if (!t.passive && !(tlsSession && activeTlsBroken()))
            curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        // Most FTP servers (vsftpd, ProFTPD, FileZilla Server) take a data
        // connection only when it resumes the TLS session of the command
        // connection. Under TLS 1.3 libcurl 7.88 gives only the first data
        // connection of a login such a session (the server refuses a later
        // file with 522); a TLS 1.2 session resumes for every file. So FTP
        // holds to TLS 1.2, one login serving every file; a server that
        // refuses TLS 1.2 gets TLS 1.3 and a login per file (see put()).
        curl_easy_setopt(easy, CURLOPT_SSLVERSION,
                         tls13 ? long(CURL_SSLVERSION_TLSv1_3)
                               : long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        if (!t.caFile.isEmpty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(t.caFile).constData());
        const long secs = std::max(1, t.timeout);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, secs);
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, secs);
        curl_easy_setopt(easy, CURLOPT_ACCEPTTIMEOUT_MS, secs * 1000);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, secs);
    }

    // Runs the command the options set up, then the commands after (each
    // failing it, unless it starts with "*").
    CURLcode run(CurlThread& th, const QList<QByteArray>& after)
    {
        curl_slist* list = nullptr;
        for (const QByteArray& command : after)
            list = curl_slist_append(list, command.constData());
        curl_easy_setopt(easy, CURLOPT_POSTQUOTE, list);
        const CURLcode rc = th.perform(easy);
        curl_easy_setopt(easy, CURLOPT_POSTQUOTE, nullptr);
        curl_slist_free_all(list);
        return rc;
    }

    // Sends the file to url, then the commands after.
    CURLcode store(CurlThread& th, const Target& t, const QString& url, UploadSource& file,
                   const QList<QByteArray>& after, curl_off_t* sent)
    {
        prepare(t, url);
        source = &file;
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Wire::onRead);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
        const CURLcode rc = run(th, after);
        source = nullptr;
        curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, sent);
        return rc;
    }

    // The commands in the folder of url, without a transfer.
    CURLcode inFolder(CurlThread& th, const Target& t, const QString& url, const QList<QByteArray>& commands)
    {
        prepare(t, url);
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        return run(th, commands);
    }

    // Puts the file in place under its remote name: sent under its
    // temporary name and renamed, so an upload cut off leaves the earlier
    // file whole. A server that will not rename over a file gets the old
    // one deleted first; one that renames nothing gets the file under its
    // own name, as a plain store.
    CURLcode put(CurlThread& th, const Target& t, const QString& local, UploadSource& file, const QString& remote,
                 curl_off_t* sent)
    {
        // Under TLS 1.3 only a login's first data connection resumes its
        // session (see prepare()): each further file gets a login of its own.
        if (tls13 && std::exchange(loginCarried, true))
            th.dropConnections();
        const QString url = ftpFileUrl(t.host, t.port, t.remoteDir, remote);
        if (renamesRefused)
            return store(th, t, url, file, {}, sent);
        const QString temporary = ftpTemporaryName(remote);
        const QByteArray from = "RNFR " + temporary.toUtf8();
        const QByteArray to = "RNTO " + remote.toUtf8();
        CURLcode rc = store(th, t, ftpFileUrl(t.host, t.port, t.remoteDir, temporary), file, {from, to}, sent);
        if (rc != CURLE_OK && rc != CURLE_QUOTE_ERROR && storeOpened && !th.aborted())
            removeTemporary(th, t, temporary);
        if (rc != CURLE_QUOTE_ERROR || th.aborted())
            return rc;
        if (renameReady)
            return inFolder(th, t, ftpFolderUrl(t.host, t.port, t.remoteDir), {"DELE " + remote.toUtf8(), from, to});
        renamesRefused = true;
        UploadSource again(local, t.maxFileSize);
        return again.ok() ? store(th, t, url, again, {"*DELE " + temporary.toUtf8()}, sent) : CURLE_READ_ERROR;
    }

    // Removes what a store that failed left under the temporary name, when
    // the server allows it (on a new login, when the failure took the
    // connection); the store's failure stays the command's.
    void removeTemporary(CurlThread& th, const Target& t, const QString& temporary)
    {
        const QByteArray error(errorText);
        const int code = lastCode;
        const QString line = lastLine;
        inFolder(th, t, ftpFolderUrl(t.host, t.port, t.remoteDir), {"*DELE " + temporary.toUtf8()});
        qstrncpy(errorText, error.constData(), sizeof errorText);
        lastCode = code;
        lastLine = line;
    }

    QString explain(CURLcode rc) const
    {
        QString text = curlExplanation(rc, errorText);
        if (lastCode >= 400)
            text += QStringLiteral(" (%1)").arg(lastLine);
        return text;
    }
};

XTFtp::XTFtp(QObject* parent)
    : QObject(parent), wire_(std::make_unique<Wire>()), thread_(std::make_unique<CurlThread>())
{
    wire_->front = this;
}

XTFtp::~XTFtp()
{
    thread_.reset();
    wire_.reset();
}

void XTFtp::finish(const QString& error)
{
    --pending_;
    lastError_ = error;
}

void XTFtp::ConnectServer()
{
    Target t{HostName, ServerPort, UserName, Password, RemoteDir, PassiveMode, Timeout, CaFile, MaxFileSize};
    ++pending_;
    Wire* w = wire_.get();
    CurlThread* th = thread_.get();
    th->post([w, th, t] {
        const QString base = ftpFolderUrl(t.host, t.port, QString());
        const QString server = t.host.trimmed() + QLatin1Char(':') + QString::number(t.port);
        w->renamesRefused = false;  // a new session: the server may be another
        w->tlsSession = false;
        // A server that refused TLS 1.2 once gets TLS 1.3 at once: no refused
        // handshake at each cycle.
        w->tls13 = w->tls13Servers.contains(server);
        w->loginCarried = false;
        CURLcode rc = CURLE_URL_MALFORMAT;
        bool tcp = false;
        QString refusal;  // why the server refused TLS 1.2, when it did
        if (!base.isEmpty()) {
            // Logs in, transferring nothing; once more with TLS 1.3 when
            // the server refuses TLS 1.2.
            for (int attempt = 0; attempt < 2; ++attempt) {
                w->prepare(t, base);
                curl_easy_setopt(w->easy, CURLOPT_UPLOAD, 0L);
                curl_easy_setopt(w->easy, CURLOPT_NOBODY, 1L);
                rc = th->perform(w->easy);
                if (w->tls13 || !tls12Refused(rc, w->errorText) || th->aborted())
                    break;
                w->tls13 = true;
                refusal = QString::fromUtf8(w->errorText);
            }
            curl_off_t connectTime = 0;
            curl_easy_getinfo(w->easy, CURLINFO_CONNECT_TIME_T, &connectTime);
            tcp = connectTime > 0;
        }
        XTFtp* f = w->front;
        if (th->aborted()) {
            w->toWindow([f] { f->finish(QString()); });
            return;
        }
        QString notice;
        if (!refusal.isEmpty()) {
            w->tls13Servers.insert(server);
            notice = QStringLiteral("The server refused TLS 1.2 (%1): TLS 1.3 is used with it from now on, and each "
                                    "file logs in on its own (under TLS 1.3 only the first file of a login gets a "
                                    "data connection the server takes)")
                         .arg(refusal);
        }
        const int code = ftpConnectCode(rc, tcp, w->replyLines);
        const QString why = rc == CURLE_OK ? QString()
                            : base.isEmpty() ? QStringLiteral("Host name or port not usable")
                                             : w->explain(rc);
        w->toWindow([f, code, why, notice] {
            f->finish(why);
            if (!notice.isEmpty())
                emit f->Notice(notice);
            emit f->ConnectResult(code);
        });
    });
}

void XTFtp::PutFile()
{
    Target t{HostName, ServerPort, UserName, Password, RemoteDir, PassiveMode, Timeout, CaFile, MaxFileSize};
    const QString local = LocalFileName;
    const QString remote = RemoteFileName;
    ++pending_;
    Wire* w = wire_.get();
    CurlThread* th = thread_.get();
    th->post([w, th, t, local, remote] {
        XTFtp* f = w->front;
        UploadSource source(local, t.maxFileSize);
        const QString path = source.resolvedPath();
        auto fail = [&](int number, const QString& why, qint64 sent) {
            const qint64 size = source.size();
            w->toWindow([f, number, why, sent, size, path] {
                f->finish(why);
                emit f->Error(number, why);
                emit f->TransferDone(sent, size, path, false);
            });
        };
        if (th->aborted()) {
            w->toWindow([f] { f->finish(QString()); });
            return;
        }
        if (!source.ok())
            return fail(CURLE_READ_ERROR, source.problem(), 0);
        if (ftpFileUrl(t.host, t.port, t.remoteDir, remote).isEmpty())
            return fail(CURLE_URL_MALFORMAT, QStringLiteral("Remote file name or host not usable"), 0);
        curl_off_t sent = 0;
        const CURLcode rc = w->put(*th, t, local, source, remote, &sent);
        if (th->aborted()) {
            w->toWindow([f] { f->finish(QString()); });
            return;
        }
        if (rc != CURLE_OK)
            return fail(w->lastCode >= 400 ? w->lastCode : int(rc),
                        w->explain(rc) + ftpRemoteTarget(t.remoteDir, remote), qint64(sent));
        const qint64 size = source.size();
        w->toWindow([f, sent, size, path] {
            f->finish(QString());
            emit f->TransferDone(qint64(sent), size, path, true);
        });
    });
}

void XTFtp::QuitSession()
{
    ++pending_;
    Wire* w = wire_.get();
    CurlThread* th = thread_.get();
    th->post([w, th] {
        th->dropConnections();  // the cached connection says QUIT as it closes
        XTFtp* f = w->front;
        w->toWindow([f] { f->finish(f->lastError_); });
    });
}

void XTFtp::AbortCommand()
{
    thread_->abortPosted();
}

void XTFtp::CloseConnection()
{
    thread_->abortPosted();
    QuitSession();
}

}  // namespace platform
