#pragma once
// Recording doubles of what the network jobs call outside themselves.
#include "netservices/DialUp.h"
#include "core/Job.h"
#include "core/JobNames.h"
#include "netservices/NetDesk.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class RecordingDesk final : public netservices::NetDesk {
public:
    QStringList lines;  // program-log messages
    QList<netservices::Balloon> balloons;
    QString status;
    bool statusShown = false;
    QStringList statusShows;
    QStringList events;  // lamps and timers, in order: "lamp 1 on", "stop TimerFTP"
    QMap<QString, QString> standing;  // the standing failure of each job

    void log(const QString& message) override { lines << message; }
    void balloon(const netservices::Balloon& b) override { balloons << b; }
    QString statusText() const override { return status; }
    bool statusVisible() const override { return statusShown; }
    void showStatus(const QString& text) override
    {
        status = text;
        statusShows << text;
    }
    // Runs then at once while no message shows, else once closeStatus()
    // closes it.
    void afterStatusClosed(std::function<void()> then) override
    {
        if (statusShown)
            afterClose << std::move(then);
        else
            then();
    }
    void closeStatus()
    {
        statusShown = false;
        for (const std::function<void()>& then : std::exchange(afterClose, {}))
            then();
    }
    QList<std::function<void()>> afterClose;
    void setLamp(netservices::Lamp lamp, bool running) override
    {
        events << QStringLiteral("lamp %1 %2").arg(int(lamp)).arg(running ? "on" : "off");
    }
    void stopTimer(netservices::JobTimer t) override { events << QStringLiteral("stop ") + name(t); }
    void startTimer(netservices::JobTimer t) override { events << QStringLiteral("start ") + name(t); }
    void failed(const char* job, const QString& message) override
    {
        standing.insert(QString::fromLatin1(job), message);
    }
    void succeeded(const char* job) override { standing.remove(QString::fromLatin1(job)); }

    QStringList timerEvents() const
    {
        QStringList out;
        for (const QString& e : events)
            if (!e.startsWith(QLatin1String("lamp")))
                out << e;
        return out;
    }

    static QString name(netservices::JobTimer t)
    {
        switch (t) {
        case netservices::JobTimer::TimComFail: return QStringLiteral("TimComFail");
        case netservices::JobTimer::TimerFTP: return QStringLiteral("TimerFTP");
        case netservices::JobTimer::timWU: return QStringLiteral("timWU");
        case netservices::JobTimer::TimUI: return QStringLiteral("TimUI");
        case netservices::JobTimer::TimAlarm: return QStringLiteral("TimAlarm");
        }
        return {};
    }
};

// A reachability test whose answer the test sets (reached: Done, else
// Failed); it answers from the event loop, as the real one does.
class ScriptedReachability final : public Job {
public:
    bool reached = false;
    int runs = 0;
    std::function<void()> onRun;

protected:
    void run() override
    {
        ++runs;
        if (onRun)
            onRun();
        later([this] { finish(reached ? Outcome::Done : Outcome::Failed); });
    }
};

// A connection whose answers the test sets; records what was asked. Its
// reachability test answers `reachable` from the event loop.
class ScriptedConnection final : public netservices::Connection {
public:
    bool connected = true;
    bool connectsWhenDialled = false;
    bool reachable = false;
    QStringList calls;

    bool IsConnected() override
    {
        calls << QStringLiteral("IsConnected");
        return connected;
    }
    void DialUp() override
    {
        calls << QStringLiteral("DialUp");
        connected = connectsWhenDialled;
    }
    void HangUpDialUp() override { calls << QStringLiteral("HangUpDialUp"); }
    Job& reachability() override
    {
        if (!test_) {
            test_ = std::make_shared<ScriptedReachability>();
            test_->onRun = [this] {
                calls << QStringLiteral("CheckInternet");
                test_->reached = reachable;
            };
        }
        return *test_;
    }

private:
    std::shared_ptr<ScriptedReachability> test_;
};
