#pragma once
// Test doubles of the platform services.
#include "platform/Clock.h"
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
#include <deque>
#include <functional>
#include <vector>

// A clock the test sets; every sleep advances both the time and the tick count.
// Its after() sleeps and runs at once; with holdTimers it keeps the function
// until advance() has moved the clock past its time, as the event loop runs a
// timer, unless its context has gone by then.
class FakeClock final : public platform::Clock {
public:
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
        held_.push_back({ticks + quint32(ms), context, context != nullptr, std::move(f)});
    }
    void advance(int ms)
    {
        ticks += quint32(ms);
        time = time.addMSecs(ms);
        if (onSleep)
            onSleep(ms);
        runDueTimers();
    }
    std::function<void(int)> onSleep;

private:
    struct HeldTimer {
        quint32 due;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> f;
    };
    void runDueTimers()
    {
        for (;;) {
            auto due = held_.end();
            for (auto t = held_.begin(); t != held_.end(); ++t) {
                if (qint32(ticks - t->due) >= 0 && (due == held_.end() || qint32(due->due - t->due) > 0))
                    due = t;
            }
            if (due == held_.end())
                return;
            const HeldTimer t = *due;
            held_.erase(due);
            if (t.context || !t.hasContext)
                t.f();
        }
    }
    std::vector<HeldTimer> held_;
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
    bool result = true;
    bool startProgram(const QString& program, const QStringList& args) override
    {
        started.append({program, args});
        return result;
    }
    bool openDocument(const QString& pathOrUrl) override
    {
        opened << pathOrUrl;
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
