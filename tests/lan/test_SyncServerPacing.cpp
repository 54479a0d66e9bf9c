// The station PC's side of the synchronisation on a scripted channel and the
// test's clock: its pacing, its idle limit, and what it does not do.
#include "FakeChannel.h"
#include "StationPcState.h"

#include "support/InstalledClock.h"

#include <functional>

using namespace lan;

namespace {

// The server on a scripted channel and the test's clock: its pacing (300 ms
// before the first chunk, chunks of at most 8192 bytes 10 ms apart, 10 ms
// before the end), its idle limit, and what it does not do, each step on a
// timer of the program's clock that the test moves on.
class ServerPacing : public ::testing::Test, protected StationPcState {
protected:
    InstalledClock installed;
    FakeClock& clock = installed.clock;
    FakeChannel ch;
    QList<quint32> sentAt;

    void SetUp() override { ch.st = SyncChannel::Listening; }
    // Moves the clock on from timer to timer until done() holds; false when
    // no timer is left first.
    bool runUntil(const std::function<bool()>& done)
    {
        while (!done())
            if (!clock.runNext())
                return false;
        return true;
    }
};

TEST_F(ServerPacing, ChunksAndPauses)
{
    QByteArray almanac(20000, 'a');
    for (int i = 0; i < almanac.size(); ++i)
        almanac[i] = char('a' + i % 26);
    put("osextreme.log", almanac);
    SyncServer server(ch, context());
    ch.onSend = [&](const QByteArray&) { sentAt << clock.ticks; };
    ch.events.connectionRequest();
    ASSERT_EQ(ch.sent.size(), 1);
    const quint32 asked = clock.ticks;
    ch.deliver("cmdRequestAlmanac,");
    EXPECT_TRUE(handling) << "the periodic saves wait while a file goes out";
    EXPECT_TRUE(server.transferring());
    EXPECT_EQ(ch.sent.size(), 1) << "the request's event returns at once";
    ASSERT_TRUE(runUntil([&] { return ch.sent.size() == 5; }));
    EXPECT_FALSE(handling);
    EXPECT_FALSE(server.transferring());
    EXPECT_EQ(ch.sent[1].size(), 8192);
    EXPECT_EQ(ch.sent[2].size(), 8192);
    EXPECT_EQ(ch.sent[3].size(), 20000 - 2 * 8192);
    EXPECT_EQ(ch.sent[4], "cmdfilended,");
    EXPECT_EQ(ch.sent[1] + ch.sent[2] + ch.sent[3], almanac);
    EXPECT_GT(sentAt[1] - asked, 300u);
    EXPECT_GT(sentAt[2] - sentAt[1], 10u);
    EXPECT_GT(sentAt[3] - sentAt[2], 10u);
    EXPECT_GT(sentAt[4] - sentAt[3], 10u);
    EXPECT_LT(sentAt[4] - asked, 400u) << "no pause beyond the pacing's";
    EXPECT_EQ(server.counters().filesSent, 1);
    EXPECT_EQ(clock.armedCount(), 1) << "the idle check alone is left";
}

TEST_F(ServerPacing, OneFileAtATimeAndFileDataIsDropped)
{
    put("osextreme.log", QByteArray(10000, 'x'));
    SyncServer server(ch, context());
    ch.events.connectionRequest();
    bool nested = false;
    ch.onSend = [&](const QByteArray& b) {
        if (b.size() == 8192 && !nested) {
            nested = true;  // another delivery is handled inside the transfer's waits
            ch.deliver("cmdRequestYdayFile,cmdServerStatus,");
        }
    };
    ch.deliver("some file data for the server,cmdRequestAlmanac,");
    ASSERT_TRUE(runUntil([&] { return ch.wire().endsWith("cmdfilended,"); }));
    const QByteArray wire = ch.wire();
    EXPECT_TRUE(wire.contains("cmdServerIsOK,")) << "a status request is answered meanwhile";
    EXPECT_EQ(wire.count("cmdInvalidFile,"), 0) << "the yesterday request was not served";
    EXPECT_EQ(server.counters().requestsDropped, 1);
    EXPECT_EQ(server.bytesDropped(), 30);
    EXPECT_FALSE(handling);
}

// The end of a connection: the client ends the exchange or drops the
// connection. The server listens again only while it broadcasts, at once and
// never later.
TEST_F(ServerPacing, ListensAgainOnlyWhenBroadcasting)
{
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the client ends the exchange", [&] { ch.deliver("cmdResetServerSocket,"); }},
        {"the client drops the connection",
         [&] {
             ch.st = SyncChannel::Closed;
             ch.events.closed();
         }},
    };
    for (const Case& k : cases)
        for (const bool broadcasting : {false, true}) {
            SyncServerContext c = context();
            c.broadcasting = [&] { return broadcasting; };
            SyncServer server(ch, c);
            ch.st = SyncChannel::Listening;
            ch.listens = 0;
            ch.events.connectionRequest();
            ASSERT_EQ(ch.st, SyncChannel::Connected) << k.name;
            k.end();
            EXPECT_EQ(ch.st, broadcasting ? SyncChannel::Listening : SyncChannel::Closed) << k.name;
            EXPECT_EQ(ch.listens, broadcasting ? 1 : 0) << k.name;
            EXPECT_EQ(clock.armedCount(), 0) << k.name << ": nothing is left to do later";
            if (broadcasting) {
                EXPECT_EQ(ch.listenPort, 60131);
            }
        }
}

// Before the graph data is loaded a client's request is left unanswered: not
// accepted, nothing sent, and no timer left that could answer it later.
TEST_F(ServerPacing, NoAnswerBeforeTheGraphDataIsLoaded)
{
    SyncServerContext c = context();
    c.graphsLoaded = [] { return false; };
    SyncServer server(ch, c);
    ch.events.connectionRequest();
    EXPECT_EQ(server.counters().unanswered, 1);
    EXPECT_EQ(server.counters().connections, 0);
    EXPECT_EQ(ch.accepts, 0);
    EXPECT_EQ(ch.st, SyncChannel::Listening);
    EXPECT_TRUE(ch.sent.isEmpty());
    EXPECT_EQ(clock.armedCount(), 0);
}

// The idle limit on the test's clock: a connection silent for the whole
// limit stays, one that stays silent past it is closed within the check's
// second; bytes from the client and a file going out (here over a socket that
// never says it has handed a chunk over, so the file takes minutes) count as
// traffic; the limit counts from the end of the file.
TEST_F(ServerPacing, IdleLimitCountsSilence)
{
    put("osextreme.log", QByteArray(80 * 8192, 'x'));
    SyncServer server(ch, context());
    ch.events.connectionRequest();
    clock.advance(60000);
    EXPECT_EQ(ch.st, SyncChannel::Connected) << "silent for the whole limit";
    ch.deliver("cmdServerStatus,");
    clock.advance(60000);
    EXPECT_EQ(ch.st, SyncChannel::Connected) << "the status request was traffic";

    ch.completeSends = false;
    const quint32 asked = clock.ticks;
    ch.deliver("cmdRequestAlmanac,");
    ASSERT_TRUE(runUntil([&] { return ch.wire().endsWith("cmdfilended,"); }));
    EXPECT_GT(clock.ticks - asked, 60000u) << "the file took longer than the limit";
    EXPECT_EQ(server.counters().idleClosed, 0);
    EXPECT_EQ(server.counters().filesSent, 1);
    clock.advance(60000);
    EXPECT_EQ(ch.st, SyncChannel::Connected);
    clock.advance(1000);
    EXPECT_EQ(ch.st, SyncChannel::Listening) << "closed, and listening for the next client";
    EXPECT_EQ(server.counters().idleClosed, 1);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), " The client machine at 127.0.0.1 sent nothing for 60 seconds; its connection was closed");
}

}  // namespace
