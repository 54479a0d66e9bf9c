// The identity run's steps: the test clock, the program's start and exit, a
// record, the timers' ticks, and what is written to the dump after each.
#include "app/identity/Runner.h"


#include "ui/DesktopWindows.h"
#include "ui/MainCommands.h"
#include "ui/BalloonWindow.h"
#include "app/WeatherNetJobs.h"
#include "publish/FtpUpload.h"
#include "support/WaitLimit.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace identity {
namespace {

platform::Services withClock(platform::Clock* c)
{
    platform::Services s = platform::services();
    s.clock = c;
    return s;
}

}  // namespace

Runner::Runner(const QString& folder, const RunDoubles& d, DumpStream& dump, quint64 seed, Languages languages)
    : folder_(folder),
      d_(d),
      languages_(languages),
      services_(withClock(&clock_)),
      dump_(dump),
      plan_(seed ^ 0x5A5A5A5A12345678ull),
      walk_(seed, QDateTime(QDate(2035, 3, 23), QTime(20, 58, 40))),
      timers_([this] { return nominal_; }, [this](quint32 t) { setTime(t); }),
      windows_([this](Form f) { return program_ ? program_->window(f) : nullptr; }),
      files_(folder, {QStringLiteral("Ostrel.lock")})
{
    preparePlan();
    nominal_ = clock_.ticks;
    prepareFolder(folder_, {peer_.host(), folder_ + QStringLiteral("/local")});
}

void Runner::setTime(quint32 ticks, bool exact)
{
    nominal_ = ticks;
    clock_.ticks = exact ? ticks : std::max(ticks, clock_.ticks);
    clock_.time = anchorTime_.addMSecs(qint64(clock_.ticks - anchorTicks_));
    d_.timeZone.info.Bias = -60;
    d_.timeZone.info.StandardBias = 0;
    d_.timeZone.info.DaylightBias = -60;
    d_.timeZone.info.DaylightInForce = clock_.time.isDaylightTime();
}

void Runner::anchor(const QDateTime& console, quint32 ticks)
{
    // The computer's local time reads as the console does; in the hour
    // daylight saving skips it reads an hour on.
    QDateTime local(console.date(), console.time());
    if (!local.isValid())
        local = QDateTime(console.date(), console.time().addSecs(3600));
    anchorTime_ = local.addSecs(qint64(offsetMinutes_) * 60);
    anchorTicks_ = ticks;
}

QByteArray Runner::normalise(QByteArray text) const
{
    return text.replace(folder_.toUtf8(), "<home>").replace(peer_.host().toUtf8(), "<weather-server>");
}

void Runner::flush()
{
    QCoreApplication::processEvents();
}

void Runner::capture(const QByteArray& what)
{
    timers_.observe();
    QList<QByteArray> lines;
    if (program_) {
        Program& p = program_->p();
        program_->desktop().refreshAll();
        lines << windows_.changes(p.windows(), [this](QByteArray t) { return normalise(std::move(t)); });
        for (const BalloonNotice& n : std::exchange(raised_, {})) {
            lines << normalise(("notice " + n.anchor + " | " + n.title + " | " + n.text + " | " + n.icon + " | "
                                + QString::number(n.autoCloseMs))
                                   .toUtf8());
        }
        if (QWidget* main = program_->window(Form::Form1))
            qDeleteAll(main->findChildren<BalloonWindow*>());  // before their own timers close them
    }
    for (; boxes_ < d_.boxes.shown.size(); ++boxes_) {
        const ShownBox& b = d_.boxes.shown[boxes_];
        lines << normalise(("box " + b.title + " | " + b.text + " | " + QString::number(int(b.buttons)) + " | "
                            + QString::number(int(b.icon)))
                               .toUtf8());
    }
    for (; sounds_ < d_.sound.played.size(); ++sounds_)
        lines << normalise("sound " + d_.sound.played[sounds_].toUtf8());
    if (d_.sound.beeps != beeps_ || d_.sound.stops != stops_)
        lines << "beeps " + QByteArray::number(d_.sound.beeps - beeps_) + ", sound stops "
                     + QByteArray::number(d_.sound.stops - stops_);
    beeps_ = d_.sound.beeps;
    stops_ = d_.sound.stops;
    for (; started_ < d_.launcher.started.size(); ++started_)
        lines << normalise(("started " + d_.launcher.started[started_].program + " "
                            + d_.launcher.started[started_].args.join(QLatin1Char(' ')))
                               .toUtf8());
    for (; opened_ < d_.launcher.opened.size(); ++opened_)
        lines << normalise("opened " + d_.launcher.opened[opened_].toUtf8());
    const qint64 requestBytes = QFileInfo(peer_.file(QStringLiteral("requests.txt"))).size();
    if (requestBytes != requestBytes_) {
        requestBytes_ = requestBytes;
        const QStringList requests = peer_.requests();
        for (; requests_ < requests.size(); ++requests_)
            lines << "request " + requests[requests_].toUtf8();
    }
    lines << files_.changes([this](QByteArray t) { return normalise(std::move(t)); });

    dump_.line("== " + QByteArray::number(++step_) + ' ' + what);
    for (const QByteArray& l : lines)
        dump_.line(l);
}

// The uploads run beside the window and end with their servers' replies:
// a step that started one ends when it has ended, so what it wrote belongs
// to that step. Nothing is served when no upload runs.
void Runner::settleJobs()
{
    Program& p = program_->p();
    auto running = [&p] {
        return (p.weatherNetJobs && p.weatherNetJobs->cycle.running()) || publish::ftpCycle(p.publish).running();
    };
    QElapsedTimer waited;
    waited.start();
    while (running() && waited.elapsed() < HungMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_FALSE(running()) << "an upload did not end";
}

void Runner::start()
{
    anchor(walk_.time(), nominal_);
    setTime(nominal_);
    program_ = std::make_unique<IdentityProgram>([this](const BalloonNotice& n) { raised_.append(n); });
    Program& p = program_->p();
    // The large-text window open, the main window minimised.
    runMainCommand(p.commands, "mnuBIG");
    timers_.attach({{QStringLiteral("TimComFail"), &p.stationLink.TimComFail},
                    {QStringLiteral("Timer2"), &p.stationLink.Timer2},
                    {QStringLiteral("TimAlarm"), &p.stationLink.TimAlarm},
                    {QStringLiteral("TimDisplay"), &p.TimDisplay},
                    {QStringLiteral("TimerFTP"), &p.publishing.TimerFTP},
                    {QStringLiteral("TimUI"), &p.publishing.TimUI},
                    {QStringLiteral("GrFailTimer"), &p.graphing.GrFailTimer},
                    {QStringLiteral("timWU"), &p.netServices.timWU},
                    {QStringLiteral("TimLog"), &p.dayRecords.TimLog},
                    {QStringLiteral("TimFTPTOT"), &p.publishing.TimFTPTOT},
                    {QStringLiteral("BIGTimer1"), &p.desktop.BIGTimer1}});
    flush();
    capture("program started " + QLocale().name().toUtf8());
    // The splash held the start for its 5 s of the test clock.
    nextRecord_ = clock_.ticks + 1000;
}

void Runner::stop(bool normal)
{
    program_->exit(normal);
    flush();
    capture(normal ? "exit" : "closed by the desktop");
    program_.reset();
    windows_.reset();
    raised_.clear();
    timers_.attach({});
}

void Runner::runTimersUntil(quint32 until)
{
    timers_.runUntil(until, [this](const QString& name) {
        settleJobs();
        if (name == QLatin1String("timWU")) {
            // An upload waits for its server in real time: the step takes
            // no time.
            setTime(nominal_, true);
        }
        flush();
        capture("tick " + name.toUtf8());
    });
}

void Runner::record()
{
    const QDateTime console = walk_.time();
    const Record r = walk_.next();
    runTimersUntil(nextRecord_);
    // The computer's clock runs on by itself (across a change of daylight
    // saving too, which the console's does not follow) until the plan sets
    // the clocks again.
    if (setClocks_) {
        anchor(console, nextRecord_);
        setClocks_ = false;
    }
    setTime(nextRecord_);
    for (const QByteArray& bytes : r.arrivals)
        program_->port().receive(bytes);
    settleJobs();

    flush();
    capture(r.note.toUtf8());
    nextRecord_ = nominal_ + RecordGapMs;
}

void Runner::run(int records)
{
    setLocale(0);
    start();
    for (int i = 0; i < records; ++i) {
        plannedActions(i);
        record();
    }
    stop(true);
}

bool runIdentity(const QString& folder, const RunDoubles& doubles, DumpStream& dump, quint64 seed, int records,
                 Languages languages)
{
    Runner runner(folder, doubles, dump, seed, languages);
    if (!runner.ready())
        return false;
    runner.run(records);
    return true;
}

}  // namespace identity
