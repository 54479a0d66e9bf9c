#pragma once
// The identity run's driver (IdentityRun.h): the program's life, the steps
// and what is written after each (IdentityRun.cpp), and the plan of the
// user's actions (RunPlan.cpp).
#include "app/identity/DumpStream.h"
#include "app/identity/FolderCapture.h"
#include "app/identity/IdentityProgram.h"
#include "app/identity/IdentityRun.h"
#include "app/identity/Rng.h"
#include "app/identity/RunClock.h"
#include "app/identity/StationWalk.h"
#include "app/identity/VirtualTimers.h"
#include "app/identity/WindowCapture.h"
#include "support/NetPeers.h"

#include "platform/Services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

namespace identity {

// The console sends a record every 5 s.
constexpr quint32 RecordGapMs = 5000;

// The windows are never drawn: what they show is read from the widgets, and
// drawing every change offscreen would cost most of the run.
class NoPainting : public QObject {
public:
    NoPainting() { QCoreApplication::instance()->installEventFilter(this); }
    ~NoPainting() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        return e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint;
    }
};

class Runner {
public:
    Runner(const QString& folder, const RunDoubles& d, DumpStream& dump, quint64 seed, Languages languages);
    bool ready() const { return peer_.ok(); }
    void run(int records);

private:
    // The test clock.
    void setTime(quint32 ticks, bool exact = false);
    void anchor(const QDateTime& console, quint32 ticks);
    // The program.
    void start();
    void stop(bool normal);
    // Steps.
    void record();
    void runTimersUntil(quint32 until);
    void settleJobs();
    void flush();
    void capture(const QByteArray& what);
    QByteArray normalise(QByteArray text) const;
    // The plan.
    void preparePlan();
    void plannedActions(int i);
    void changeUnits();
    void changeMode(int kind, bool yes);
    void changeAlarms();
    void changeIntervals();
    void setLocale(int index);
    void restart(int kind, bool normal);
    void openAdditional();
    void jumpTo(const QDateTime& consoleTime);
    QDateTime jumpTarget(int kind, int draw) const;
    void withAnswer(bool yes, const std::function<void()>& act);

    QString folder_;
    RunDoubles d_;
    Languages languages_;
    RunClock clock_;
    platform::ServicesOverride services_;
    DumpStream& dump_;
    Rng plan_;
    StationWalk walk_;
    WeatherNetPeer peer_;
    std::unique_ptr<IdentityProgram> program_;
    VirtualTimers timers_;
    WindowCapture windows_;
    FolderCapture files_;
    NoPainting noPainting_;

    quint32 nominal_ = 0;  // the tick count of the current step
    quint32 nextRecord_ = 0;
    QDateTime anchorTime_;  // the computer's time at anchorTicks_
    quint32 anchorTicks_ = 0;
    int offsetMinutes_ = 0;  // the computer's clock ahead of the console's
    bool setClocks_ = false;  // the computer's clock is set from the console's at the next record
    int step_ = 0;
    // What the plan chose so far.
    QStringList unitRotation_;
    int unitChanges_ = 0, modeChanges_ = 0, restarts_ = 0;
    int locale_ = 0;
    int mode_ = 0;  // the changeover: 0 9 am, 1 midnight, 2 10 am
    // What was written of the doubles' records and the server's requests.
    QList<BalloonNotice> raised_;  // the notices raised since the last capture
    qsizetype boxes_ = 0, sounds_ = 0, started_ = 0, opened_ = 0, requests_ = 0;
    qint64 requestBytes_ = 0;
    int beeps_ = 0, stops_ = 0;
};

}  // namespace identity
