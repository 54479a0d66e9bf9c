/*
 * Checks the wire vocabulary (command words to text and back), the CommandSplitter that picks
 * comma-ended words starting with "cmd" out of a raw byte stream, and SyncReceiver, which writes a
 * transfer into a receive file up to the "cmdfilended," marker and turns the server's answers into
 * flags on LanSyncState and SyncExchangeState. The splitter tests feed deliveries and drain next()
 * after each one, checking the words, the count of dropped bytes and that the pending buffer never
 * exceeds kMaxCommandBytes. The receiver tests share one temporary directory and one pair of state
 * objects per test, so looped cases reset the flags they check.
 */
#include "lan/SyncProtocol.h"
#include "lan/SyncReceiver.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using namespace lan;

namespace {

TEST(SyncProtocol, WordsAreTheWireTexts)
{
    EXPECT_EQ(message(Command::ServerStatus), "cmdServerStatus,");
    EXPECT_EQ(message(Command::FileEnded), "cmdfilended,");
    EXPECT_EQ(message(Command::InvalidFile), "cmdInvalidFile,");
    EXPECT_EQ(message(Command::ResetServerSocket), "cmdResetServerSocket,");
    EXPECT_EQ(commandOf("cmdRequestRainLH"), Command::RequestRainLH);
    EXPECT_EQ(commandOf("cmdFileEnded"), Command::Unknown);  // case counts
    // commandOf does not trim: a trailing space makes the word unknown.
    EXPECT_EQ(commandOf("cmdServerStatus "), Command::Unknown);
}

// The words a stream of deliveries yields, and the bytes dropped on the way.
struct SplitCase {
    const char* name;
    std::vector<QByteArray> deliveries;
    std::vector<QByteArray> words;
    qint64 dropped;
};

TEST(SyncProtocol, CommandsAreFoundInTheStream)
{
    // 3 + 200 + 1 = 204 bytes up to the first comma, all dropped as too long, after which the
    // following command must still be found.
    const QByteArray longRun = "cmd" + QByteArray(200, 'x') + ",cmdServerStatus,";
    // Dropped counts follow the bytes outside any word, e.g. "12.5,3.4\r\n" is 10 bytes and
    // "cmdServer\nStatus," is 17, because the newline ends "cmdServer" and "Status," has no "cmd".
    const SplitCase cases[] = {
        {"one per delivery", {"cmdServerStatus,", "cmdRequestAlmanac,"}, {"cmdServerStatus", "cmdRequestAlmanac"}, 0},
        {"joined", {"cmdServerStatus,cmdRequestAlmanac,"}, {"cmdServerStatus", "cmdRequestAlmanac"}, 0},
        {"split inside a word", {"cmdServ", "erStat", "us,"}, {"cmdServerStatus"}, 0},
        {"split before cmd", {"c", "m", "dfilended,"}, {"cmdfilended"}, 0},
        {"no comma yet", {"cmdServerStatus"}, {}, 0},
        {"data before a command", {"12.5,3.4\r\ncmdfilended,"}, {"cmdfilended"}, 10},
        {"binary noise", {QByteArray("\x00\xff,,c\x01md", 8), "cmdAcceptCNX,"}, {"cmdAcceptCNX"}, 8},
        {"a non-letter ends a word", {"cmdServer\nStatus,cmdServerIsOK,"}, {"cmdServerIsOK"}, 17},
        {"too long to be a command", {longRun}, {"cmdServerStatus"}, 204},
        {"empty word", {"cmd,"}, {"cmd"}, 0},
    };
    for (const SplitCase& c : cases) {
        CommandSplitter s;
        std::vector<QByteArray> got;
        for (const QByteArray& d : c.deliveries) {
            s.feed(d);
            // Drains every complete word after each delivery, so words split across deliveries
            // only appear once their comma arrives.
            while (auto w = s.next())
                got.push_back(*w);
        }
        EXPECT_EQ(got, c.words) << c.name;
        EXPECT_EQ(s.bytesDropped(), c.dropped) << c.name;
        EXPECT_LE(s.pending(), kMaxCommandBytes) << c.name;
    }
}

TEST(SyncProtocol, EndlessInputKeepsTheBufferSmall)
{
    CommandSplitter s;
    // A fixed seed keeps the random stream, and so any failure, repeatable.
    std::mt19937 rng(24);
    for (int i = 0; i < 2000; ++i) {
        QByteArray junk(int(rng() % 700), '\0');
        for (char& ch : junk)
            ch = "cmd,Az\x00\xff"[rng() % 8];
        s.feed(junk);
        while (s.next()) {
        }
        ASSERT_LE(s.pending(), kMaxCommandBytes);
    }
    // One 100000-byte run with no comma never ends a word, so the splitter must discard it rather
    // than keep it pending.
    s.feed(QByteArray(100000, 'm'));
    while (s.next()) {
    }
    EXPECT_LE(s.pending(), kMaxCommandBytes);
}

// Each test gets a fresh directory and fresh state objects, but cases looped inside one test reuse
// them.
class Receiving : public ::testing::Test {
protected:
    QTemporaryDir dir;
    LanSyncState lan;
    SyncExchangeState ex;
    QString path(const char* n) const { return dir.filePath(QLatin1String(n)); }
    static QByteArray read(const QString& p)
    {
        QFile f(p);
        // A missing file reads as "<missing>", so it never compares equal to any expected content,
        // including an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// However TCP cuts and joins the transfer, the file gets exactly the data.
TEST_F(Receiving, FileDataUpToTheMarkerWhateverTheCuts)
{
    std::mt19937 rng(9);
    QByteArray content(30000, '\0');
    for (char& c : content)
        c = char("cmdfilende,\r\n0123"[rng() % 17]);
    // Any full marker that happens to form is broken to the same length, so the only marker is the
    // one appended below.
    content.replace("cmdfilended,", "cmdfilendeX,");
    const QByteArray stream = content + "cmdfilended,cmdServerIsOK,";
    for (int round = 0; round < 40; ++round) {
        SyncReceiver r(lan, ex);
        ex.filedone = ex.ServerStatus = false;
        ASSERT_TRUE(r.beginFile(path("grafdata.tmp")));
        qsizetype at = 0;
        while (at < stream.size()) {
            // Rounds 0 to 19 cut the stream into pieces of 1 to 15 bytes, rounds 20 to 39 into
            // pieces of up to 9000, never past the end.
            const qsizetype n = std::min<qsizetype>(stream.size() - at, 1 + rng() % (round < 20 ? 15 : 9000));
            r.feed(stream.mid(at, n));
            at += n;
        }
        ASSERT_TRUE(ex.filedone) << round;
        EXPECT_FALSE(r.fileOpen());
        EXPECT_TRUE(ex.ServerStatus) << "the command after the marker is still read";
        ASSERT_EQ(read(path("grafdata.tmp")), content) << round;
    }
}

TEST_F(Receiving, AnswersOfTheServer)
{
    struct Case {
        const char* name;
        std::vector<QByteArray> deliveries;
        bool invalid, done;
        QByteArray file;
    };
    // "cmdInvalid" must be held back until the next byte shows it is not the answer, then written
    // as data, giving "cmdInvalidX".
    const Case cases[] = {
        {"no such file", {"cmdInvalidFile,"}, true, false, ""},
        {"no such file, split", {"cmdInv", "alidFile,"}, true, false, ""},
        {"an empty file", {"cmdfilended,"}, false, true, ""},
        {"a file that starts like the answer", {"cmdInvalid", "Xcmdfilended,"}, false, true, "cmdInvalidX"},
        {"marker joined to the data", {"a,b\r\n", "c,d\r\ncmdfilended,"}, false, true, "a,b\r\nc,d\r\n"},
        {"marker split", {"data cmdfil", "ended,"}, false, true, "data "},
        {"a bare marker prefix is data", {"cmdfil", "X", "cmdfilended,"}, false, true, "cmdfilX"},
    };
    for (const Case& c : cases) {
        lan.IPInvalidFile = false;
        ex.filedone = false;
        SyncReceiver r(lan, ex);
        ASSERT_TRUE(r.beginFile(path("t.tmp")));
        for (const QByteArray& d : c.deliveries)
            r.feed(d);
        EXPECT_EQ(lan.IPInvalidFile, c.invalid) << c.name;
        EXPECT_EQ(ex.filedone, c.done) << c.name;
        EXPECT_EQ(read(path("t.tmp")), c.file) << c.name;
        // No case leaves the receiver marked as handling data.
        EXPECT_FALSE(lan.HandlingIPData);
    }
}

TEST_F(Receiving, OutsideATransferOnlyTheServersAnswersCount)
{
    SyncReceiver r(lan, ex);
    // Outside a transfer the server's answers still set their flags in order: accepted, then OK,
    // then busy clears the status.
    r.feed("cmdAcceptCNX,");
    EXPECT_TRUE(lan.syncIPcnx);
    r.feed("cmdServerIsOK,");
    EXPECT_TRUE(ex.ServerStatus);
    r.feed("cmdServerIsBusy,");
    EXPECT_FALSE(ex.ServerStatus);
    // File data with no receive file is dropped; requests are never the
    // client's to answer.
    r.feed("stray file data cmdRequestSyncFile,cmdResetServerSocket,");
    EXPECT_EQ(r.counters().fileBytes, 0);
    // "stray file data " is 16 bytes; the two request words are parsed as commands, so they are
    // not counted as dropped.
    EXPECT_EQ(r.counters().dropped, 16);
    EXPECT_FALSE(QFile::exists(path("sync.cfg")));
}

TEST_F(Receiving, TheReceiveFileIsEmptiedWhenOpened)
{
    {
        QFile f(path("ostreTDay.tmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));  // left by a cut-off exchange
    }
    SyncReceiver r(lan, ex);
    ASSERT_TRUE(r.beginFile(path("ostreTDay.tmp")));
    r.feed("new\r\ncmdfilended,");
    EXPECT_EQ(read(path("ostreTDay.tmp")), "new\r\n");
}

TEST_F(Receiving, AFileOverTheCapIsDroppedAndItsRestSkipped)
{
    // The third argument caps the file at 1000 bytes; 600 + 600 passes it on the second delivery.
    SyncReceiver r(lan, ex, 1000);
    ASSERT_TRUE(r.beginFile(path("osextreme.tmp")));
    r.feed(QByteArray(600, 'a'));
    r.feed(QByteArray(600, 'b'));
    EXPECT_TRUE(lan.IPInvalidFile);
    EXPECT_FALSE(r.fileOpen());
    EXPECT_EQ(r.counters().oversized, 1);
    // The next attempt begins while the big transfer is still coming.
    lan.IPInvalidFile = false;
    ASSERT_TRUE(r.beginFile(path("osextreme.tmp")));
    // These 5000 bytes and the split marker are the rest of the dropped transfer, so they are
    // skipped and its marker does not finish the new file.
    r.feed(QByteArray(5000, 'c') + "cmdfil");
    r.feed("ended,");
    EXPECT_FALSE(ex.filedone) << "the end of the dropped transfer";
    r.feed("small\r\ncmdfilended,");
    EXPECT_TRUE(ex.filedone);
    EXPECT_EQ(read(path("osextreme.tmp")), "small\r\n");
}

// An attempt given up part-way: the rest of that transfer, however it comes,
// is skipped through its end marker and the next attempt's file is whole. An
// attempt given up before any byte came skips nothing.
TEST_F(Receiving, TheRestOfAnAbandonedTransferIsSkipped)
{
    struct Case {
        const char* name;
        QByteArray before;                    // what came before the attempt was given up
        std::vector<QByteArray> after;        // what comes during the next attempt
        QByteArray file;
        int abandoned;
    };
    // In the third case the marker begins before the give-up and ends after it, and is still
    // recognised; in the last, nothing came, so nothing is skipped and the first marker ends the
    // new file.
    const Case cases[] = {
        {"tail, marker, whole file", "1 Jan,head\r\n2 Jan,", {"tail\r\n3 Jan,tail\r\ncmdfilended,", "header\r\nall\r\ncmdfilended,"},
         "header\r\nall\r\n", 1},
        {"tail and file in one delivery", "head", {"tailcmdfilended,header\r\nall\r\ncmdfilended,"}, "header\r\nall\r\n", 1},
        {"marker split across the give-up", "head cmdfil", {"ended,header\r\ncmdfi", "lended,"}, "header\r\n", 1},
        {"nothing had come", "", {"header\r\nall\r\ncmdfilended,"}, "header\r\nall\r\n", 0},
    };
    for (const Case& c : cases) {
        ex.filedone = false;
        SyncReceiver r(lan, ex);
        ASSERT_TRUE(r.beginFile(path("osextreme.tmp")));
        r.feed(c.before);
        r.abandonFile();
        EXPECT_FALSE(r.fileOpen()) << c.name;
        ASSERT_TRUE(r.beginFile(path("osextreme.tmp")));
        for (size_t i = 0; i < c.after.size(); ++i) {
            r.feed(c.after[i]);
            // Every delivery but the last must leave the file unfinished, proving the earlier
            // marker was taken as the end of the abandoned transfer.
            if (i + 1 < c.after.size()) {
                EXPECT_FALSE(ex.filedone) << c.name << " delivery " << i;
            }
        }
        EXPECT_TRUE(ex.filedone) << c.name;
        EXPECT_EQ(read(path("osextreme.tmp")), c.file) << c.name;
        EXPECT_EQ(r.counters().abandoned, c.abandoned) << c.name;
    }
}

// A hostile server: random deliveries in and out of transfers never grow a
// file past the cap or stop the reader.
TEST_F(Receiving, RandomDeliveriesStayWithinTheCap)
{
    std::mt19937 rng(77);
    SyncReceiver r(lan, ex, 50000);
    const char* pieces[] = {"cmdfilended,", "cmdInvalidFile,", "cmdfil", "ended,", "cmd", "cmdAcceptCNX,",
                            "cmdServerIsOK,", "cmdRequestSyncFile,", ",", "\r\n", "xyz"};
    for (int round = 0; round < 1000; ++round) {
        // A new file begins once in about fifty rounds, or whenever the last one ended or was
        // dropped.
        if (rng() % 50 == 0 || !r.fileOpen()) {
            ASSERT_TRUE(r.beginFile(path("x.tmp")));
        }
        QByteArray d;
        for (int i = int(rng() % 8); i > 0; --i)
            d += rng() % 3 ? QByteArray(pieces[rng() % 11]) : QByteArray(int(rng() % 3000), char(rng()));
        r.feed(d);
        // The cap must hold after every delivery, not only at the end.
        ASSERT_LE(QFile(path("x.tmp")).size(), 50000);
    }
    EXPECT_FALSE(QFile::exists(path("sync.cfg")));
    EXPECT_FALSE(lan.HandlingIPData);
    EXPECT_GT(r.counters().commands, 50);
}

}  // namespace
