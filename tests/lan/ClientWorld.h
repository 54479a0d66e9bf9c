#pragma once
// A LAN client's exchange against a scripted station PC, on the test's
// clock: the exchange's time limits and pauses pass when the test moves the
// clock on, so limits of minutes pass at once and are met to the
// millisecond; the clock also sets the date the almanac rule reads.
#include "FakeChannel.h"

#include "lan/SyncClient.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "support/Fakes.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace lantest {

using namespace lan;

inline const QByteArray Config =
    "False\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n"
    "False\r\nTrue\r\n5\r\nFalse\r\n51.5\r\n-0.1\r\n";

inline QByteArray rainFile()
{
    QByteArray r = " 7\r\n 120\r\n 3\r\n";
    for (int i = 2; i <= 61; ++i)
        r += " 0\r\n";
    return r;
}

class ClientWorld : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeClock clock;
    ScriptedBoxes boxes;
    std::unique_ptr<platform::ServicesOverride> services;
    FakeChannel ch;
    LanSyncState lan;
    bool dworkingb = true;
    SyncProgress progress;

    // The scripted server.
    bool accepts = true;
    bool busy = false;
    std::map<QByteArray, QByteArray> files;  // request word -> content
    QSet<QByteArray> silent, invalid;
    QByteArray dropOn;                       // the connection drops on this request
    QList<QByteArray> requests;

    // What the client called.
    QStringList calls;
    std::optional<SyncConfigValues> applied;
    std::optional<RainLastHourValues> ring;
    AlmanacRuleInputs rule{false, QStringLiteral("True"), false, false};

    void SetUp() override
    {
        platform::Services s;
        s.clock = &clock;
        s.boxes = &boxes;
        services = std::make_unique<platform::ServicesOverride>(s);
        files = {{"cmdRequestSyncFile", Config},
                 {"cmdRequestGraphFile", "graph\r\n"},
                 {"cmdRequestTdayFile", "today\r\n"},
                 {"cmdRequestYdayFile", "yesterday\r\n"},
                 {"cmdRequestRainLH", rainFile()},
                 {"cmdRequestAlmanac", "almanac\r\n"}};
        ch.onConnect = [this] {
            if (accepts)
                ch.deliverLater("cmdAcceptCNX,");
        };
        ch.onSend = [this](const QByteArray& b) { answer(b); };
    }

    void answer(const QByteArray& b)
    {
        requests << b;
        const QByteArray w = b.left(b.size() - 1);
        if (w == "cmdServerStatus") {
            ch.deliverLater(busy ? "cmdServerIsBusy," : "cmdServerIsOK,");
        } else if (w == dropOn) {
            ch.deliverLater("half of it");
            ch.dropLater();
        } else if (silent.contains(w)) {
        } else if (invalid.contains(w)) {
            ch.deliverLater("cmdInvalidFile,");
        } else if (files.count(w)) {
            ch.deliverLater(files[w] + "cmdfilended,");  // joined, as TCP may deliver it
        }
    }

    QString file(const char* n) const { return dir.filePath(QLatin1String(n)); }
    QByteArray read(const char* n) const
    {
        QFile f(file(n));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const char* n, const QByteArray& b) { ASSERT_TRUE(platform::replaceFile(file(n), b)); }

    ClientSyncContext context()
    {
        ClientSyncContext c{dir.path(), ch, lan, dworkingb, progress};
        c.almanacRule = [this] { return rule; };
        c.closeDataSocket = [this] { calls << QStringLiteral("close data"); };
        c.bindDataSocket = [this](const QString& s) { calls << QStringLiteral("bind data ") + s; };
        c.applyConfiguration = [this](const SyncConfigValues& v) {
            applied = v;
            calls << QStringLiteral("apply configuration");
        };
        c.loadRainRing = [this](const RainLastHourValues& v) {
            ring = v;
            calls << QStringLiteral("load rain ring");
        };
        c.saveUnits = [this] { calls << QStringLiteral("save units, syncing ") + (lan.syncing ? "1" : "0"); };
        c.initprog = [this] { calls << QStringLiteral("initprog, syncing ") + (lan.syncing ? "1" : "0"); };
        c.focusMainWindow = [this] { calls << QStringLiteral("focus"); };
        return c;
    }

    std::unique_ptr<ClientSync> sync;
    QList<Job::Outcome> ends;  // every finished() of the exchange
    quint32 startedAt = 0;

    // Starts an exchange with the scripted server; it returns at once.
    void begin(ClientSyncContext c)
    {
        ends.clear();
        sync.reset();  // the exchange before gives the channel's events back first
        sync = std::make_unique<ClientSync>(std::move(c));
        QObject::connect(sync.get(), &Job::finished, [this](Job::Outcome o) { ends << o; });
        startedAt = clock.ticks;
        EXPECT_TRUE(sync->start(QStringLiteral("127.0.0.1")));
        EXPECT_TRUE(sync->running()) << "it returns at once and goes on from its events";
    }
    // The server's answers said so far, delivered.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return ch.inFlight == 0; }, HungMs));
    }
    // Drives the exchange until done() holds: the server's answers as they
    // come, the clock moved on to the next timer whenever nothing else is to
    // be done. False when the exchange ended, or waits for nothing, first.
    bool driveUntil(const std::function<bool()>& done)
    {
        for (;;) {
            settle();
            if (done())
                return true;
            if (!sync->running() || !clock.runNext())
                return false;
        }
    }
    // The time on the test's clock since the exchange began.
    quint32 took() const { return clock.ticks - startedAt; }

    ClientSync::Result run()
    {
        begin(context());
        EXPECT_TRUE(driveUntil([&] { return !sync->running(); })) << "the exchange waits for nothing";
        EXPECT_EQ(ends, QList<Job::Outcome>{Job::Outcome::Done});
        if (!sync->result()) {
            ADD_FAILURE() << "the exchange ended without a result";
            return ClientSync::Result::ConnectionLost;
        }
        return *sync->result();
    }

    int attempts(const char* item) const
    {
        const QStringList lines = progress.Text1.split(QStringLiteral("\r\n"));
        const int at = int(lines.indexOf(QStringLiteral("Client is requesting ") + QLatin1String(item)));
        int n = 0;
        for (int i = at + 1; i < lines.size() && lines[i].startsWith(QLatin1String("Attempt # ")); ++i)
            ++n;
        for (int i = at + 1; i < lines.size() && !lines[i].startsWith(QLatin1String("Client is requesting")); ++i)
            if (lines[i].startsWith(QLatin1String("Attempt # ")))
                n = lines[i].mid(10).toInt();
        return n;
    }
};

}  // namespace lantest
