/*
 * Exercises the XTFtp upload component against local FtpPeer servers and silent QTcpServer
 * listeners: logging in, uploading each file under a temporary name and renaming it into place,
 * reporting failures with codes, aborting, TLS, and the free helpers ftpFileUrl, ftpConnectCode
 * and ftpTemporaryName. Every call such as ConnectServer or PutFile returns at once, so each is
 * followed by a wait until Busy() is false before anything is checked. Events records every signal
 * the component emits, and tests compare its lists and their order. FtpTest supplies the shared
 * steps of pointing, connecting and putting, and FtpModes repeats some tests in passive and active
 * mode.
 */
#include "platform/XTFtp.h"

#include "platform/FtpRemote.h"

#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::XTFtp;

namespace {

// Everything the component reported, in order.
struct Events {
    // One entry per ConnectResult, in order; tests compare the whole list, so a second report of
    // the same login fails them as surely as a missing one.
    QList<int> connects;
    // Each Error as its number and message; the message is where tests look for the server's reply
    // and the file and folder named.
    QList<std::pair<int, QString>> errors;
    // One TransferDone: bytes sent, file size, local path and outcome. A failed file still yields
    // one with ok false, after its error.
    struct Done {
        qint64 sent;
        qint64 size;
        QString path;
        bool ok;
    };
    QList<Done> done;
    // Each Reply joined as "number|t1|t2", so a pattern such as "^230\\|" counts replies by their
    // number alone.
    QStringList replies;
    QStringList order;  // "connect", "error", "done", in arrival order

    // The lambdas capture this, so an Events must stay where it was built for as long as the
    // component it listens to can emit.
    explicit Events(XTFtp& f)
    {
        QObject::connect(&f, &XTFtp::ConnectResult, [this](int c) { connects << c; order << "connect"; });
        QObject::connect(&f, &XTFtp::Error, [this](int n, const QString& m) { errors.append({n, m}); order << "error"; });
        QObject::connect(&f, &XTFtp::TransferDone, [this](qint64 s, qint64 z, const QString& p, bool ok) {
            done.append({s, z, p, ok});
            order << "done";
        });
        QObject::connect(&f, &XTFtp::Reply, [this](int n, const QString& t1, const QString& t2) {
            replies << QString::number(n) + "|" + t1 + "|" + t2;
        });
    }
};

// True once Busy() turns false, false if ms pass first; callers wrap it in ASSERT_TRUE, so a hung
// component fails the test instead of blocking it.
bool idle(XTFtp& f, int ms = HungMs)
{
    return QTest::qWaitFor([&] { return !f.Busy(); }, ms);
}

// The ASSERT here only leaves this helper, not the calling test. The QFile closes when it goes out
// of scope, so the data is on disk before a later put reads it.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Each test gets its own QTemporaryDir for local files, removed with the fixture.
class FtpTest : public ::testing::Test {
protected:
    // The default user and password are the ones most peers here are built with; the anonymous
    // test passes two empty strings.
    void point(XTFtp& f, const FtpPeer& peer, const QString& user = "station", const QString& pass = "s3cret")
    {
        f.HostName = "127.0.0.1";
        f.ServerPort = peer.port();
        f.UserName = user;
        f.Password = pass;
    }
    // A peer that takes TLS (only TLS 1.3 with only13), the component
    // trusting its certificate.
    static FtpPeer::Options tlsOptions(bool only13)
    {
        FtpPeer::Options o{"station", "s3cret"};
        o.tls = true;
        o.tls13Only = only13;
        return o;
    }
    // Trusting the peer's certificate file is what lets the TLS login finish;
    // AnUntrustedCertificateEndsTheLogin uses point alone and the login ends.
    void pointTls(XTFtp& f, const FtpPeer& peer)
    {
        point(f, peer);
        f.CaFile = peer.certFile();
    }
    // Connects and expects success.
    void connectOk(XTFtp& f, Events& ev)
    {
        f.ConnectServer();
        EXPECT_TRUE(f.Busy());
        ASSERT_TRUE(idle(f));
        // value(0) gives 0 when no report came, so a missing report fails here too; the
        // component's last error text is printed to explain a failure.
        ASSERT_EQ(ev.connects.value(0), XTFtp::Connected) << f.LastError().toStdString();
    }
    // Sets both names before PutFile, then waits; the file's error and done events are in Events
    // once this returns.
    void put(XTFtp& f, const QString& local, const QString& remote)
    {
        f.LocalFileName = local;
        f.RemoteFileName = remote;
        f.PutFile();
        ASSERT_TRUE(idle(f));
    }
    // A path inside the fixture's temporary folder.
    QString local(const QString& name) const { return tmp.filePath(name); }

    QTemporaryDir tmp;
};

// A component and its events, logged in to a peer.
struct Session {
    // f is declared before ev, so it exists when ev connects to it and outlives ev.
    XTFtp f;
    Events ev{f};
};

// The commands that put files in place, as the server received them.
QStringList fileCommands(const FtpPeer& peer)
{
    // Only stores, renames and deletions, in the order the peer received them, so the checks
    // ignore login and folder commands.
    return peer.commands().filter(QRegularExpression("^(STOR|RNFR|RNTO|DELE) "));
}

// The parameter is the value given to PassiveMode.
class FtpModes : public FtpTest, public ::testing::WithParamInterface<bool> {};

// Each file goes up under its temporary name and is renamed into place (an
// earlier file of the name replaced), so a reader of the server never meets
// half a file under the remote name.
TEST_P(FtpModes, OneLoginCarriesEveryFileUnderItsRemoteName)
{
    FtpPeer peer({"station", "s3cret"});
    ASSERT_TRUE(peer.ok());
    ASSERT_TRUE(QDir(peer.root()).mkpath("www/wx"));
    XTFtp f;
    point(f, peer);
    f.PassiveMode = GetParam();
    f.RemoteDir = "www/wx";
    Events ev(f);
    // One login serves all four puts below and the closing QuitSession.
    connectOk(f, ev);

    // The string is split so that the C after the escape is not read as a further hex digit of it;
    // the byte above 127 checks that the page arrives byte for byte.
    const QByteArray page = "<html>\xb0" "C</html>\r\n";
    // Since 7 is odd, char(i * 7) runs through every byte value before repeating, and 70000 bytes
    // is more than 64 KiB.
    QByteArray image(70000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    writeFile(local("old.html"), "old page");
    writeFile(local("osrxauto.html"), page);
    writeFile(local("VidCap.jpg"), image);
    writeFile(local("odd name#1.txt"), "x");
    // The same remote name twice: the second upload must replace the first, which the page check
    // below shows.
    put(f, local("old.html"), "myweather.html");
    put(f, local("osrxauto.html"), "myweather.html");
    put(f, local("VidCap.jpg"), "VidCap.jpg");
    put(f, local("odd name#1.txt"), "odd name#1.txt");
    f.QuitSession();
    ASSERT_TRUE(idle(f));

    EXPECT_TRUE(ev.errors.isEmpty()) << ev.errors.value(0).second.toStdString();
    ASSERT_EQ(ev.done.size(), 4);
    EXPECT_TRUE(ev.done[2].ok);
    EXPECT_EQ(ev.done[2].sent, image.size());
    EXPECT_EQ(ev.done[2].size, image.size());
    EXPECT_EQ(ev.done[2].path, QFileInfo(local("VidCap.jpg")).canonicalFilePath());

    // got[0] is the first upload of myweather.html, so the names checked start at got[1].
    const auto got = peer.received(4);
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got[1].name, "www/wx/myweather.html");
    EXPECT_EQ(got[2].name, "www/wx/VidCap.jpg");
    EXPECT_EQ(got[3].name, "www/wx/odd name#1.txt");
    EXPECT_EQ(peer.data("www/wx/myweather.html"), page);
    EXPECT_EQ(peer.data("www/wx/VidCap.jpg"), image);
    // No temporary name is left in the folder after the renames.
    EXPECT_EQ(peer.files("www/wx"), (QStringList{"VidCap.jpg", "myweather.html", "odd name#1.txt"}));
    QStringList commands;
    // Each put is expected to send exactly STOR to the temporary name, RNFR from it and RNTO the
    // real name, including the second upload, which renames over an existing file.
    for (const QString name : {"myweather.html", "myweather.html", "VidCap.jpg", "odd name#1.txt"}) {
        const QString temporary = platform::ftpTemporaryName(name);
        commands << "STOR " + temporary << "RNFR " + temporary << "RNTO " + name;
    }
    EXPECT_EQ(fileCommands(peer), commands);

    // One greeting and one login for the whole session; replies only, so
    // the password never shows.
    EXPECT_EQ(ev.replies.filter(QRegularExpression("^220\\|")).size(), 1);
    EXPECT_EQ(ev.replies.filter(QRegularExpression("^230\\|")).size(), 1);
    EXPECT_EQ(ev.replies.filter("s3cret").size(), 0);
    EXPECT_EQ(ev.replies.filter("PASS").size(), 0);
    // The component's own count of replies agrees with the Reply signals seen.
    EXPECT_EQ(f.RepliesReceived(), ev.replies.size());
    // The first reply is the greeting, and its first text holds the full reply line, code
    // included.
    EXPECT_TRUE(ev.replies.first().startsWith("220|220 "));
}

// Names the two instances Passive and Active after the parameter.
INSTANTIATE_TEST_SUITE_P(PassiveAndActive, FtpModes, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

// A RemoteDir with a leading slash is taken from the server's root and an empty one means the
// login folder, here against an anonymous peer.
TEST_F(FtpTest, FolderFromTheRootAndTheLoginFolder)
{
    FtpPeer peer;  // anonymous
    ASSERT_TRUE(peer.ok());
    ASSERT_TRUE(QDir(peer.root()).mkpath("pub"));
    XTFtp f;
    point(f, peer, "", "");
    Events ev(f);
    connectOk(f, ev);
    writeFile(local("a.txt"), "A");
    // Lands in pub under the peer's root, as the first name checked below shows.
    f.RemoteDir = "/pub";
    put(f, local("a.txt"), "a.txt");
    f.RemoteDir = "";
    put(f, local("a.txt"), "top.txt");
    const auto got = peer.received(2);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].name, "pub/a.txt");
    EXPECT_EQ(got[1].name, "top.txt");

    // A folder that does not exist is not made: the server's refusal is the error.
    f.RemoteDir = "missing";
    // Only one error arrives: the put fails without creating the folder.
    put(f, local("a.txt"), "a.txt");
    ASSERT_EQ(ev.errors.size(), 1);
    EXPECT_EQ(ev.errors[0].first, 550);
    EXPECT_TRUE(ev.errors[0].second.contains("550 ")) << ev.errors[0].second.toStdString();
    // The message ends by naming the file and the folder it was meant for, quoted.
    EXPECT_TRUE(ev.errors[0].second.endsWith(" for \"a.txt\" in the remote folder \"missing\""))
        << ev.errors[0].second.toStdString();
    EXPECT_FALSE(QFileInfo::exists(peer.root() + "/missing"));
}

// A connection lost in the middle of a file leaves the earlier file whole
// under its name, and what came of the new one under its temporary name is
// removed on a new login; the next complete upload takes its place.
TEST_F(FtpTest, AConnectionLostMidFileLeavesTheEarlierFileWhole)
{
    // Large files are cut off partway by the peer; big.html at 400 KiB is far past the drop point
    // set here, so every attempt to send it fails.
    FtpPeer::Options o{"station", "s3cret"};
    o.dropAfter = 64 * 1024;
    FtpPeer peer(o);
    ASSERT_TRUE(peer.ok());
    Session s;
    point(s.f, peer);
    connectOk(s.f, s.ev);
    writeFile(local("old.html"), "old page");
    writeFile(local("big.html"), QByteArray(400 * 1024, 'b'));
    writeFile(local("new.html"), "new page");
    put(s.f, local("old.html"), "index.html");
    ASSERT_TRUE(s.ev.errors.isEmpty()) << s.ev.errors.value(0).second.toStdString();
    const QString temporary = platform::ftpTemporaryName("index.html");
    // Two attempts, so the second starts with the first one's partial temporary file left on the
    // server and must clear it too; DELE of the temporary name is the last deletion each time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        s.ev.errors.clear();
        s.ev.done.clear();
        put(s.f, local("big.html"), "index.html");
        ASSERT_EQ(s.ev.errors.size(), 1);
        ASSERT_EQ(s.ev.done.size(), 1);
        EXPECT_FALSE(s.ev.done[0].ok);
        // The earlier upload is still whole under the real name after each cut.
        EXPECT_EQ(peer.data("index.html"), "old page");
        EXPECT_EQ(peer.files(), QStringList{"index.html"});
        EXPECT_EQ(peer.commands().filter("DELE ").last(), "DELE " + temporary);
    }
    s.ev.errors.clear();
    // After two failures a whole file still renames into place and leaves no temporary file
    // behind.
    put(s.f, local("new.html"), "index.html");
    EXPECT_TRUE(s.ev.errors.isEmpty()) << s.ev.errors.value(0).second.toStdString();
    EXPECT_EQ(peer.data("index.html"), "new page");
    EXPECT_EQ(peer.files(), QStringList{"index.html"});
}

// Servers that will not rename over a file, or will not rename at all,
// still end with the new file under its name.
TEST_F(FtpTest, ServersThatRefuseRenamesStillEndWithTheNewFile)
{
    // This tmp is the temporary remote name and hides the fixture's folder in this test; local()
    // still uses the fixture's folder.
    const QString tmp = platform::ftpTemporaryName("index.html");
    struct Case {
        const char* what;
        bool noRenameOver;
        bool noRenames;
        QStringList commands;  // of two uploads of the file
    } cases[] = {
        {"no rename over a file", true, false,
         {"STOR " + tmp, "RNFR " + tmp, "RNTO index.html",                               // a new name
          "STOR " + tmp, "RNFR " + tmp, "RNTO index.html",                               // refused: taken
          "DELE index.html", "RNFR " + tmp, "RNTO index.html"}},
        {"no renames", false, true,
         {"STOR " + tmp, "RNFR " + tmp,                                                   // refused
          "STOR index.html", "DELE " + tmp,                                               // a plain store
          "STOR index.html"}},                                                            // and so on
    };
    // Each case gets a fresh peer and session, so the command lists start empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpPeer::Options o{"station", "s3cret"};
        o.noRenameOver = c.noRenameOver;
        o.noRenames = c.noRenames;
        FtpPeer peer(o);
        ASSERT_TRUE(peer.ok());
        Session s;
        point(s.f, peer);
        connectOk(s.f, s.ev);
        writeFile(local("first.html"), "first");
        writeFile(local("second.html"), "second");
        // Two uploads of one name: the second is where a refused rename over an existing file
        // appears.
        put(s.f, local("first.html"), "index.html");
        put(s.f, local("second.html"), "index.html");
        EXPECT_TRUE(s.ev.errors.isEmpty()) << s.ev.errors.value(0).second.toStdString();
        ASSERT_EQ(s.ev.done.size(), 2);
        EXPECT_TRUE(s.ev.done[0].ok && s.ev.done[1].ok);
        EXPECT_EQ(peer.data("index.html"), "second");
        EXPECT_EQ(peer.files(), QStringList{"index.html"});
        // Without rename over a file, the second RNTO is refused and the component deletes the old
        // file and renames again; without renames, the first RNFR is refused, the file is stored
        // under its real name, the temporary one is deleted, and the next upload stores straight
        // under the real name with no rename tried.
        EXPECT_EQ(fileCommands(peer), c.commands);
    }
}

// Each failure comes only as a ConnectResult code, never as an Error, with a last error text to
// show.
TEST_F(FtpTest, ConnectionFailuresCarryTheirCodes)
{
    FtpPeer peer({"station", "s3cret"});
    ASSERT_TRUE(peer.ok());
    QTcpServer silent;  // takes connections and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // A port expected to refuse connections, for the ConnectRejected case.
    const quint16 closed = closedPort();

    struct Case {
        const char* what;
        QString host;
        int port;
        QString pass;
        int code;
    } cases[] = {
        {"wrong password", "127.0.0.1", peer.port(), "wrong", XTFtp::LoginRefused},
        {"closed port", "127.0.0.1", closed, "s3cret", XTFtp::ConnectRejected},
        {"unknown host", unresolvableHost(), peer.port(), "s3cret", XTFtp::UnknownHost},
        {"no greeting", "127.0.0.1", silent.serverPort(), "s3cret", XTFtp::NoReply},
        {"host that would change the URL", "evil@127.0.0.1", peer.port(), "s3cret", XTFtp::UnknownHost},
        {"no host", "", peer.port(), "s3cret", XTFtp::UnknownHost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XTFtp f;
        f.HostName = c.host;
        f.ServerPort = c.port;
        f.UserName = "station";
        f.Password = c.pass;
        // The other cases fail on their own, so only the silent server needs a short limit to end
        // in NoReply within the wait.
        if (c.code == XTFtp::NoReply)
            f.Timeout = 1;  // only the silent server waits out the limit
        Events ev(f);
        f.ConnectServer();
        ASSERT_TRUE(idle(f));
        // Exactly one connect report, with the expected code.
        EXPECT_EQ(ev.connects, QList<int>{c.code});
        EXPECT_TRUE(ev.errors.isEmpty());
        EXPECT_FALSE(f.LastError().isEmpty());
        // The wrong password used in the first case appears in neither the last error nor any
        // reply.
        EXPECT_FALSE(f.LastError().contains("wrong"));
        EXPECT_FALSE(ev.replies.join("\n").contains("wrong"));
    }
}

TEST_F(FtpTest, AbortAndCloseEndAConnectionThatNeverAnswers)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    XTFtp f;
    f.HostName = "127.0.0.1";
    f.ServerPort = silent.serverPort();
    Events ev(f);
    f.ConnectServer();
    // Waits until the silent server has accepted the connection, so the abort comes while the
    // component waits for a greeting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, HungMs));
    // A short pause so the component is waiting on the connection when the abort comes.
    QTest::qWait(100);
    ASSERT_TRUE(f.Busy());
    // What the upload's time-out does: abort, then drop the connection.
    f.AbortCommand();
    f.CloseConnection();
    ASSERT_TRUE(idle(f));
    QTest::qWait(50);
    EXPECT_TRUE(ev.connects.isEmpty());  // an aborted command reports nothing
    EXPECT_TRUE(ev.errors.isEmpty());

    // The component serves the next session.
    FtpPeer peer({"station", "s3cret"});
    // The same component and Events: connects is still empty after the abort, so connectOk reads
    // the new login's code at index 0.
    ASSERT_TRUE(peer.ok());
    point(f, peer);
    connectOk(f, ev);
}

// A refused store (a read-only account, a file the server cannot create)
// fails the file with the server's reply, naming the file and its folder,
// in either mode: never with a text libcurl left from another condition.
TEST_P(FtpModes, ARefusedStoreFailsTheFileAndNamesIt)
{
    // The third field marks the account read-only, the first case below.
    FtpPeer::Options readOnly{"station", "s3cret", true};
    FtpPeer::Options noCreate{"station", "s3cret"};
    noCreate.refuseStore = true;
    const struct {
        const char* what;
        FtpPeer::Options options;
        int code;
        QString reply;
    } cases[] = {
        {"read-only account", readOnly, 550, "(550 "},
        {"file not created", noCreate, 553, "(553 Could not create file.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FtpPeer peer(c.options);
        ASSERT_TRUE(peer.ok());
        XTFtp f;
        point(f, peer);
        f.PassiveMode = GetParam();
        Events ev(f);
        connectOk(f, ev);
        writeFile(local("wx.wml"), "w");
        put(f, local("wx.wml"), "wx.wml");
        ASSERT_EQ(ev.errors.size(), 1);
        EXPECT_EQ(ev.errors[0].first, c.code);
        // The server's reply appears in parentheses in the message.
        EXPECT_TRUE(ev.errors[0].second.contains(c.reply)) << ev.errors[0].second.toStdString();
        EXPECT_FALSE(ev.errors[0].second.contains("inet_ntop")) << ev.errors[0].second.toStdString();
        EXPECT_TRUE(ev.errors[0].second.endsWith(" for \"wx.wml\" in the login folder"))
            << ev.errors[0].second.toStdString();
        ASSERT_EQ(ev.done.size(), 1);
        EXPECT_FALSE(ev.done[0].ok);
        // The connect report comes first, then the error, then the failed file's done.
        EXPECT_EQ(ev.order, (QStringList{"connect", "error", "done"}));
        // Nothing arrived and no file was left, under either name.
        EXPECT_TRUE(peer.received().isEmpty());
        EXPECT_TRUE(peer.files().isEmpty());
    }
}

// Missing files, folders, FIFOs and files over MaxFileSize each fail with one error and one failed
// done, while a symbolic link is followed to its target.
TEST_F(FtpTest, OnlyRegularFilesUnderTheCapAreSent)
{
    FtpPeer peer({"station", "s3cret"});
    ASSERT_TRUE(peer.ok());
    writeFile(local("real.txt"), "real");
    ASSERT_TRUE(QFile::link(local("real.txt"), local("link.txt")));
    ASSERT_TRUE(QDir(tmp.path()).mkdir("folder"));
    // mkfifo is POSIX, so this test needs a POSIX system.
    ASSERT_EQ(::mkfifo(QFile::encodeName(local("pipe")).constData(), 0600), 0);
    // 2049 bytes is one over the 2048 cap set below.
    writeFile(local("big.bin"), QByteArray(2049, 'b'));

    XTFtp f;
    point(f, peer);
    f.MaxFileSize = 2048;
    Events ev(f);
    connectOk(f, ev);
    const char* refused[] = {"missing.txt", "folder", "pipe", "big.bin"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        ev.errors.clear();
        ev.done.clear();
        // Every refused source is put to the same remote name "x", and each must fail on its own.
        put(f, local(name), "x");
        ASSERT_EQ(ev.errors.size(), 1);
        ASSERT_EQ(ev.done.size(), 1);
        EXPECT_FALSE(ev.done[0].ok);
    }
    ev.errors.clear();
    ev.done.clear();
    put(f, local("link.txt"), "link.txt");
    ASSERT_EQ(ev.done.size(), 1);
    EXPECT_TRUE(ev.done[0].ok);
    // The done path is the link's target, resolved, not the link.
    EXPECT_EQ(ev.done[0].path, QFileInfo(local("real.txt")).canonicalFilePath());
    ASSERT_EQ(peer.received(1).size(), 1);
    EXPECT_EQ(peer.data("link.txt"), "real");
}

TEST_F(FtpTest, RemoteNamesThatWouldLeaveTheFolderAreRefused)
{
    FtpPeer peer({"station", "s3cret"});
    ASSERT_TRUE(peer.ok());
    writeFile(local("a.txt"), "a");
    XTFtp f;
    point(f, peer);
    Events ev(f);
    connectOk(f, ev);
    // A parent step, the parent itself, an empty name and a name carrying a CR LF and a second
    // command: each must fail with one error.
    for (const char* name : {"../a.txt", "..", "", "a\r\nDELE x"}) {
        ev.errors.clear();
        put(f, local("a.txt"), QString::fromLatin1(name));
        EXPECT_EQ(ev.errors.size(), 1) << name;
    }
    // The peer received no file for any of these names.
    EXPECT_TRUE(peer.received().isEmpty());
}

TEST_F(FtpTest, WindowRunsDuringATransferAndAbortStopsIt)
{
    FtpPeer::Options o{"station", "s3cret"};
    // The peer slows its reads, so the 4 MiB file takes long enough for the timer to fire many
    // times during the transfer.
    o.throttle = 4096;
    FtpPeer peer(o);
    ASSERT_TRUE(peer.ok());
    writeFile(local("big.html"), QByteArray(4 * 1024 * 1024, 'h'));
    writeFile(local("small.html"), "small");
    XTFtp f;
    point(f, peer);
    Events ev(f);
    connectOk(f, ev);
    f.LocalFileName = local("big.html");
    f.RemoteFileName = "big.html";
    int ticksWhileBusy = 0;
    QTimer timer;
    timer.setInterval(20);
    // Counts ticks only while a transfer is running; ticks arriving show the transfer leaves the
    // event loop free.
    QObject::connect(&timer, &QTimer::timeout, [&] { ticksWhileBusy += f.Busy() ? 1 : 0; });
    timer.start();
    f.PutFile();
    // Timers keep firing while the file goes out.
    const QString going = peer.root() + "/" + platform::ftpTemporaryName("big.html");
    // A non-empty temporary file shows data is flowing, and five 20 ms ticks show the loop ran
    // meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(going).size() > 0 && ticksWhileBusy >= 5; }, HungMs));
    ASSERT_TRUE(f.Busy());
    f.AbortCommand();
    f.CloseConnection();
    ASSERT_TRUE(idle(f));
    QTest::qWait(50);
    // An aborted transfer reports neither done nor error.
    EXPECT_TRUE(ev.done.isEmpty());
    EXPECT_TRUE(ev.errors.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(peer.root() + "/big.html"));  // no half of it under its name

    // A new session on the same component.
    ev.connects.clear();
    connectOk(f, ev);
    put(f, local("small.html"), "small.html");
    ASSERT_EQ(ev.done.size(), 1);
    EXPECT_TRUE(ev.done[0].ok);
    EXPECT_EQ(peer.data("small.html"), "small");
}

// TLS when the server offers it, on the data connections too, to a server
// that takes a data connection only when it resumes the command
// connection's TLS session (as most do): every file of a session reaches
// it, each renamed into place; also from a server that refuses anything
// older than TLS 1.3.
TEST_P(FtpModes, TlsCarriesEveryFileOfASession)
{
    // Each pass builds its own peer and component, first one that takes both TLS versions, then
    // one that takes only 1.3.
    for (const bool only13 : {false, true}) {
        SCOPED_TRACE(only13 ? "TLS 1.3 only" : "TLS 1.2 and 1.3");
        FtpPeer peer(tlsOptions(only13));
        ASSERT_TRUE(peer.ok());
        XTFtp f;
        pointTls(f, peer);
        f.PassiveMode = GetParam();
        Events ev(f);
        connectOk(f, ev);
        const QStringList names{"index.html", "index1.html", "ostrelraw.txt"};
        for (const QString& name : names) {
            writeFile(local(name), name.toUtf8());
            put(f, local(name), name);
        }
        f.QuitSession();
        ASSERT_TRUE(idle(f));
        EXPECT_TRUE(ev.errors.isEmpty()) << ev.errors.value(0).second.toStdString();
        const auto got = peer.received(3);
        // The replies are printed on failure to show where the session stopped.
        ASSERT_EQ(got.size(), 3) << ev.replies.join("\n").toStdString();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].name, names[i]);
            // The peer reports both TLS and protected data for each stored file.
            EXPECT_TRUE(got[i].tls && got[i].protectedData) << names[i].toStdString();
            EXPECT_EQ(peer.data(names[i]), names[i].toUtf8());
        }
        EXPECT_EQ(peer.files(), (QStringList{"index.html", "index1.html", "ostrelraw.txt"}));
    }
}

// A server that takes only TLS 1.3 refuses the first session's TLS 1.2
// handshake once: the component says so, with the reason, and keeps TLS 1.3
// for that server, so a later session makes no refused handshake and says
// nothing again. Every file of both sessions arrives protected.
TEST_F(FtpTest, TheTls13ChoiceIsSaidOnceAndKeptForTheServer)
{
    FtpPeer peer(tlsOptions(true));
    ASSERT_TRUE(peer.ok());
    XTFtp f;
    pointTls(f, peer);
    Events ev(f);
    QStringList notices;
    // Notices also go into ev.order, so their place relative to the connect report can be checked.
    QObject::connect(&f, &XTFtp::Notice, [&](const QString& text) {
        notices << text;
        ev.order << "notice";
    });
    const QStringList names{"index.html", "ostrelraw.txt"};
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        // Cleared per session so connectOk checks this session's login.
        ev.connects.clear();
        connectOk(f, ev);
        for (const QString& name : names) {
            writeFile(local(name), name.toUtf8());
            put(f, local(name), name);
        }
        f.QuitSession();
        ASSERT_TRUE(idle(f));
        // After the first session the count is one, and it stays one after the second, so the
        // second made no refused handshake.
        EXPECT_EQ(peer.commands().filter("(TLS handshake refused)").size(), 1) << peer.commands().join("\n").toStdString();
    }
    EXPECT_TRUE(ev.errors.isEmpty()) << ev.errors.value(0).second.toStdString();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith("The server refused TLS 1.2 (") && notices[0].contains("protocol")
                && notices[0].contains("each file logs in on its own"))
        << notices[0].toStdString();
    // The notice arrives before the login's connect report.
    EXPECT_EQ(ev.order.mid(0, 2), (QStringList{"notice", "connect"}));
    // Two files in each of two sessions.
    const auto got = peer.received(4);
    ASSERT_EQ(got.size(), 4);
    for (const auto& r : got)
        EXPECT_TRUE(r.tls && r.protectedData) << r.name.toStdString();

    // Another component (another run) finds it out again, once.
    XTFtp again;
    pointTls(again, peer);
    Events ev2(again);
    int noticed = 0;
    QObject::connect(&again, &XTFtp::Notice, [&](const QString&) { ++noticed; });
    connectOk(again, ev2);
    EXPECT_EQ(noticed, 1);
    EXPECT_EQ(peer.commands().filter("(TLS handshake refused)").size(), 2);
}

// point without pointTls leaves the peer's certificate untrusted.
TEST_F(FtpTest, AnUntrustedCertificateEndsTheLogin)
{
    FtpPeer peer(tlsOptions(false));
    ASSERT_TRUE(peer.ok());
    // No silent fall-back to a plain connection.
    XTFtp f;
    point(f, peer);
    Events ev(f);
    f.ConnectServer();
    ASSERT_TRUE(idle(f));
    // The login ends with UnexpectedAnswer and no connection is made.
    EXPECT_EQ(ev.connects, QList<int>{XTFtp::UnexpectedAnswer});
    // The reason is kept: the certificate.
    EXPECT_TRUE(f.LastError().contains("certificate")) << f.LastError().toStdString();
}

// Each case maps host, port, folder and name to a URL, or to an empty string when any part is
// refused.
TEST(FtpText, RemoteFileUrls)
{
    struct Case {
        QString host;
        int port;
        QString dir;
        QString name;
        QString url;
    } cases[] = {
        {"ftp.example.org", 21, "", "myweather.html", "ftp://ftp.example.org:21/myweather.html"},
        {" 127.0.0.1 ", 2121, "www/wx", "a b#.txt", "ftp://127.0.0.1:2121/www/wx/a%20b%23.txt"},
        {"h", 21, "/pub//x/", "f", "ftp://h:21/%2Fpub/x/f"},
        {"h", 21, "/", "f", "ftp://h:21/%2F/f"},
        {"::1", 21, "", "f", "ftp://[::1]:21/f"},
        {"h", 21, "a?b", "f", "ftp://h:21/a%3Fb/f"},
        {"user@h", 21, "", "f", ""},
        {"h/x", 21, "", "f", ""},
        {"h", 0, "", "f", ""},
        {"h", 21, "", "a/b", ""},
        {"h", 21, "", "..", ""},
        {"h", 21, "d\r\nx", "f", ""},
    };
    // Trims the host, puts the port in, encodes space, #, ? and a leading slash, collapses doubled
    // slashes and brackets IPv6; a host with @ or /, port 0, a name with / or .., or a CR LF in
    // the folder each give an empty string.
    for (const Case& c : cases)
        EXPECT_EQ(platform::ftpFileUrl(c.host, c.port, c.dir, c.name), c.url) << c.url.toStdString();
}

// The same curl result can map to different codes depending on the two other arguments:
// CURLE_OPERATION_TIMEDOUT gives 5007 with false, 0 and with true, 2, but 5002 with true, 0.
TEST(FtpText, ConnectCodes)
{
    EXPECT_EQ(platform::ftpConnectCode(CURLE_OK, true, 5), 3000);
    EXPECT_EQ(platform::ftpConnectCode(CURLE_LOGIN_DENIED, true, 5), 4009);
    EXPECT_EQ(platform::ftpConnectCode(CURLE_COULDNT_RESOLVE_HOST, false, 0), 5001);
    EXPECT_EQ(platform::ftpConnectCode(CURLE_COULDNT_CONNECT, false, 0), 5004);
    EXPECT_EQ(platform::ftpConnectCode(CURLE_OPERATION_TIMEDOUT, false, 0), 5007);
    EXPECT_EQ(platform::ftpConnectCode(CURLE_OPERATION_TIMEDOUT, true, 0), 5002);
    EXPECT_EQ(platform::ftpConnectCode(CURLE_OPERATION_TIMEDOUT, true, 2), 5007);
    EXPECT_EQ(platform::ftpConnectCode(CURLE_GOT_NOTHING, true, 0), 5002);
    EXPECT_EQ(platform::ftpConnectCode(CURLE_FTP_WEIRD_SERVER_REPLY, true, 1), 6001);
}

}  // namespace
