#pragma once
// Test doubles of the platform services.
#include "platform/Clock.h"
#include "platform/ClockTimer.h"
#include "platform/FileDialogs.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/NetworkState.h"
#include "platform/ProcessControl.h"
#include "platform/Sound.h"
#include "platform/TimeZone.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// A clock the test sets; every sleep advances both the time and the tick
// count. The timers made on it (platform::ClockTimer) fire when its time
// passes their due tick: advance() runs them in time order (ties in the
// order they were armed), those that fired ones start included. Its after()
// sleeps and runs at once; with holdTimers it keeps the function until
// advance() has moved the clock past its time, as the event loop runs a
// timer, unless its context has gone by then.
class FakeClock final : public platform::Clock {
public:
    FakeClock() = default;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    ~FakeClock() override
    {
        for (const Armed& a : armed_)
            forget(*a.timer);
    }

    QDateTime time = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    quint32 ticks = 1000;
    bool holdTimers = false;
    QDateTime now() const override { return time; }
    quint32 tickCount() const override { return ticks; }
    void sleep(int ms) override { advance(ms); }
    void after(int ms, QObject* context, std::function<void()> f) override
    {
        if (!holdTimers) {
            sleep(ms);
            f();
            return;
        }
        held_.push_back({ticks + quint32(std::max(0, ms)), ++armings_, context, context != nullptr, std::move(f)});
    }
    void advance(int ms)
    {
        const quint32 end = ticks + quint32(std::max(0, ms));
        for (;;) {
            const std::optional<Armed> timer = firstDue(end);
            const auto held = firstHeld(end);
            if (!timer && held == held_.end())
                break;
            if (held != held_.end() && (!timer || dueBefore(held->due, held->order, timer->due, timer->order))) {
                const Held h = *held;
                held_.erase(held);
                move(std::max(0, int(qint32(h.due - ticks))));
                if (h.context || !h.hasContext)
                    h.f();
                continue;
            }
            disarm(*timer->timer);
            move(std::max(0, int(qint32(timer->due - ticks))));
            fire(*timer->timer);
        }
        move(int(end - ticks));
    }
    // Moves the time on to the next armed timer and fires it; false when no
    // timer is armed.
    bool runNext()
    {
        if (armed_.empty())
            return false;
        const auto first = std::min_element(armed_.begin(), armed_.end(),
                                            [this](const Armed& a, const Armed& b) { return earlier(a, b); });
        advance(std::max(0, int(qint32(first->due - ticks))));
        return true;
    }
    // The timers armed on this clock.
    int armedCount() const { return int(armed_.size()); }
    std::function<void(int)> onSleep;

protected:
    void arm(platform::ClockTimer& t, int ms) override
    {
        disarm(t);
        armed_.push_back({ticks + quint32(ms), ++armings_, &t});
    }
    void disarm(platform::ClockTimer& t) override
    {
        std::erase_if(armed_, [&t](const Armed& a) { return a.timer == &t; });
    }

private:
    struct Armed {
        quint32 due;
        quint64 order;
        platform::ClockTimer* timer;
    };
    struct Held {
        quint32 due;
        quint64 order;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> f;
    };
    bool dueBefore(quint32 dueA, quint64 orderA, quint32 dueB, quint64 orderB) const
    {
        const qint32 da = qint32(dueA - ticks), db = qint32(dueB - ticks);
        return da != db ? da < db : orderA < orderB;
    }
    bool earlier(const Armed& a, const Armed& b) const { return dueBefore(a.due, a.order, b.due, b.order); }
    // The first timer due by end.
    std::optional<Armed> firstDue(quint32 end) const
    {
        std::optional<Armed> first;
        for (const Armed& a : armed_)
            if (qint32(a.due - end) <= 0 && (!first || earlier(a, *first)))
                first = a;
        return first;
    }
    // The first held function due by end, or held_.end().
    std::vector<Held>::iterator firstHeld(quint32 end)
    {
        auto first = held_.end();
        for (auto h = held_.begin(); h != held_.end(); ++h)
            if (qint32(h->due - end) <= 0
                && (first == held_.end() || dueBefore(h->due, h->order, first->due, first->order)))
                first = h;
        return first;
    }
    void move(int ms)
    {
        ticks += quint32(ms);
        time = time.addMSecs(ms);
        if (onSleep && ms > 0)
            onSleep(ms);
    }

    std::vector<Armed> armed_;
    std::vector<Held> held_;
    quint64 armings_ = 0;
};

struct ShownBox {
    QString text;
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
    QString title;
};

// Answers message boxes from a script and records every box shown. With the
// script empty, a box gets OK (OK boxes), No (Yes/No) or Cancel (the others).
class ScriptedBoxes final : public platform::MessageBoxes {
public:
    std::deque<platform::MsgResult> answers;
    QList<ShownBox> shown;
    std::function<void(const ShownBox&)> onShow;

    platform::MsgResult show(const QString& text, platform::MsgButtons buttons,
                             platform::MsgIcon icon, const QString& title) override
    {
        shown.append({text, buttons, icon, title});
        if (onShow)
            onShow(shown.last());
        if (!answers.empty()) {
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }
        switch (buttons) {
        case platform::MsgButtons::OK: return platform::MsgResult::OK;
        case platform::MsgButtons::YesNo: return platform::MsgResult::No;
        default: return platform::MsgResult::Cancel;
        }
    }
};

class RecordingSound final : public platform::Sound {
public:
    QStringList played;
    int stops = 0;
    int beeps = 0;
    std::function<void()> onBeep;  // runs at each beep (what changes before a retry)
    void play(const QString& path) override { played << path; }
    void stop() override { ++stops; }
    void beep() override
    {
        ++beeps;
        if (onBeep)
            onBeep();
    }
};

class RecordingLauncher final : public platform::Launcher {
public:
    struct Start {
        QString program;
        QStringList args;
    };
    QList<Start> started;
    QStringList opened;
    QList<OpenFailed> onFailed;  // each opened document's, for a test to tell a failure
    bool result = true;
    bool startProgram(const QString& program, const QStringList& args) override
    {
        started.append({program, args});
        return result;
    }
    bool openDocument(const QString& pathOrUrl, OpenFailed failed = {}) override
    {
        opened << pathOrUrl;
        onFailed << std::move(failed);
        return result;
    }
};

// Records that the program ended instead of ending the test process.
class FakeProcessControl final : public platform::ProcessControl {
public:
    int endCount = 0;
    int lastCode = -1;
    void endProcess(int code) override
    {
        ++endCount;
        lastCode = code;
    }
};

class FakeTimeZone final : public platform::TimeZoneSource {
public:
    platform::TimeZoneInformation info;
    platform::TimeZoneInformation current() const override { return info; }
};

// Answers the file dialogs from a script ("" = cancelled) and records each
// dialog shown ("open" or the folder picker's title) and what each open
// dialog was asked to show.
class ScriptedFileDialogs final : public platform::FileDialogs {
public:
    std::deque<QString> answers;
    QStringList shown;
    QList<platform::OpenFileRequest> requests;
    QString openFile(const platform::OpenFileRequest& request = {}) override
    {
        requests << request;
        return next(QStringLiteral("open"));
    }
    QString chooseFolder(const QString& title) override { return next(title); }

private:
    QString next(const QString& what)
    {
        shown << what;
        if (answers.empty())
            return {};
        const QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The system's answer on the network connection, as the test sets it
// (connected unless told otherwise); counts the questions.
class FakeNetworkState final : public platform::NetworkState {
public:
    bool online = true;
    int asked = 0;
    bool connected() override
    {
        ++asked;
        return online;
    }
};
