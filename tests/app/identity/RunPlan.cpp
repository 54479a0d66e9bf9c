// The plan of the identity run: the user's actions before each record.
#include "app/identity/Runner.h"

#include "app/identity/UserActions.h"
#include "ui/MainCommands.h"

#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace identity {
namespace {

// The plan's frequencies: one in n records, at random or (the rare ones)
// every n records.
constexpr int UnitsEvery = 45, ChillEvery = 400, AlarmsEvery = 150, IntervalsEvery = 500, PointEvery = 20,
              SensorOkEvery = 25, AdditionalEvery = 120, LargeTextEvery = 700, MinimiseEvery = 500,
              OffsetEvery = 700, SilenceEvery = 350, JumpEvery = 250;
constexpr int ModeEvery = 600, RestartEvery = 450, MonthEndEvery = 1000;
constexpr int DaylightSavingAt = 150;

// The unit options of the Units dialog; each one's settings key is "f" and
// the name after "opt".
const char* const kUnitOptions[] = {"optWindms", "optWindkph", "optWindmph", "optWindknots", "optBarmb", "optBarhpa",
                                    "optBarinhg", "optTempC",   "optTempF",   "optRainmm",    "optRainin"};
// The main window's boxes the pointer visits.
const char* const kBoxes[] = {
    "Text2_0",    "Text2_1",    "Text2_2",     "Text2_3",     "Text2_5",    "Text2_6",     "Text2_7",
    "Text2_8",    "Text2_9",    "TxtHeatInd",  "TxtWindChill", "TxtPeakRain", "TxtRainLH",  "TxtBarTrend",
    "TxtWinDir",  "TxtRainTot", "TxtWindHiG",  "TxtOShi",     "TxtOSLo",    "TxtOsHumHi",  "TxtOsHumLo",
    "TxtTempMax", "TxtTempMin", "TxtHumMax",   "TxtHumMin",   "TxtBarMax",  "TxtBarMin",   "TxtGustMax",
    "TxtRainMax", "TxtYTempMax", "TxtYTempMin", "TxtYBarMax", "TxtYBarMin", "TxtYGustMax", "TxtRainToday",
};
// The desktop's locale, the first at the start, the next after each restart.
const char* const kLocales[] = {"en_US", "fr_FR", "de_DE", "C"};

// "Wind", "Bar", "Temp" or "Rain".
QString unitGroup(const QString& option)
{
    for (const char* g : {"Wind", "Bar", "Temp", "Rain"})
        if (option.mid(3).startsWith(QLatin1String(g)))
            return QString::fromLatin1(g);
    return {};
}

// The first changeover at hour after t (the console's clock).
QDateTime changeoverAfter(const QDateTime& t, int hour)
{
    QDateTime at(t.date(), QTime(hour, 0), Qt::UTC);
    return at <= t ? at.addDays(1) : at;
}

// The changeover hour of each of the plan's modes.
const int kChangeoverHour[] = {9, 0, 10};

}  // namespace

void Runner::preparePlan()
{
    // The unit options in a shuffled order; the changes take them in turn.
    for (const char* o : kUnitOptions)
        unitRotation_ << QString::fromLatin1(o);
    for (int i = int(unitRotation_.size()) - 1; i > 0; --i)
        unitRotation_.swapItemsAt(i, plan_.range(0, i));
}

void Runner::withAnswer(bool yes, const std::function<void()>& act)
{
    // A question (OK/Cancel or Yes/No) gets the answer; a notice its OK.
    d_.boxes.onShow = [this, yes](const ShownBox& b) {
        using platform::MsgButtons, platform::MsgResult;
        if (b.buttons == MsgButtons::OKCancel)
            d_.boxes.answers.push_front(yes ? MsgResult::OK : MsgResult::Cancel);
        else if (b.buttons == MsgButtons::YesNo || b.buttons == MsgButtons::YesNoCancel)
            d_.boxes.answers.push_front(yes ? MsgResult::Yes : MsgResult::No);
    };
    act();
    d_.boxes.onShow = nullptr;
}

void Runner::changeUnits()
{
    const QString option = unitRotation_[unitChanges_ % unitRotation_.size()];
    const bool inDialog = unitChanges_ % 2 == 0;
    ++unitChanges_;
    const int variant = plan_.range(0, 5);
    const int otherDraw = plan_.range(0, 11);
    if (inDialog) {
        unitsDialog(*program_, {option});
        capture("units dialog " + option.toUtf8());
        return;
    }
    // The group's flags in the settings file: the one chosen; as hand edits
    // may leave them, none (variant 0) or another one of the group too
    // (variant 1).
    QStringList group;
    for (const char* o : kUnitOptions)
        if (unitGroup(QString::fromLatin1(o)) == unitGroup(option))
            group << QString::fromLatin1(o);
    const QString other = group[otherDraw % group.size()];
    QList<SettingEdit> edits;
    for (const QString& name : group) {
        const bool on = (name == option && variant != 0) || (name == other && variant == 1);
        edits << SettingEdit{QStringLiteral("Main"), QLatin1Char('f') + name.mid(3),
                             on ? QStringLiteral("True") : QStringLiteral("False")};
    }
    editSettings(*program_, edits);
    capture("settings units " + option.toUtf8() + " variant " + QByteArray::number(variant));
}

void Runner::changeMode(int kind, bool yes)
{
    static const QStringList clicks[] = {{QStringLiteral("optMidnight")},
                                         {QStringLiteral("optNineam")},
                                         {QStringLiteral("optNineam"), QStringLiteral("optonehour")}};
    const bool rollover = plan_.oneIn(2);
    const bool first = plan_.oneIn(2);
    QStringList c = clicks[kind];
    if (rollover)
        c << (first ? QStringLiteral("OptFirst") : QStringLiteral("OptLast"));
    withAnswer(yes, [&] { unitsDialog(*program_, c); });
    if (yes)
        mode_ = kind == 0 ? 1 : kind == 1 ? 0 : 2;
    capture("units dialog " + c.join(QLatin1Char(' ')).toUtf8() + (yes ? " yes" : " no"));
}

void Runner::changeAlarms()
{
    const stationsim::Reading& r = walk_.reading();
    // Thresholds about the readings now, so the alarms come and go.
    auto near = [this](double v, double spread, double lo, double hi) {
        const double t = std::clamp(v + plan_.range(-int(spread * 10), int(spread * 10)) / 10.0, lo, hi);
        return QString::number(t, 'f', 1);
    };
    const QString values[] = {
        near(r.outTemp + 1, 3, -40, 59), near(r.outTemp - 1, 3, -39, 59), near(r.outHumidity + 2, 5, 10, 96),
        near(r.outHumidity - 2, 5, 11, 96), near(r.pressure + 1, 3, 795, 1049), near(r.pressure - 1, 3, 796, 1049),
        near(r.gust, 3, 0, 55), near(r.rainRate, 5, 0, 998), near(3, 3, 0, 998), near(r.outTemp - 3, 4, -11, 55),
        near(r.outTemp - 8, 4, -10, 56), near(r.inTemp + 1, 2, 0.1, 50), near(r.inTemp - 1, 2, 1, 50)};
    static const char* const thresholds[] = {"ATempHi", "ATempLo", "AHumHi", "AHumLo", "ABarHi", "ABarLo", "AWindHi",
                                             "ARainHi", "ARainAm", "ADewHi", "ADewLo", "AItempHi", "AItempLo"};
    static const char* const switches[] = {"fAOuTempHi", "fAOuTempLo", "fAOuHumHi", "fAOuHumLo", "fABarHi",
                                           "fABarLo",    "fARainHi",   "fARainAm",  "fADewHi",   "fADewLo",
                                           "faDewCu",    "fAInTempHi", "fAInTempLo", "fAWindHi", "fASound"};
    QList<SettingEdit> edits;
    const int bad = plan_.oneIn(8) ? plan_.range(0, 12) : -1;
    for (int i = 0; i < 13; ++i) {
        QString v = values[i];
        if (i == bad)
            v = plan_.oneIn(2) ? QStringLiteral("warm") : QStringLiteral("5000");
        else if (plan_.oneIn(10))
            v.replace(QLatin1Char('.'), QLatin1Char(','));
        edits << SettingEdit{QStringLiteral("Alarms"), QString::fromLatin1(thresholds[i]), v};
    }
    for (const char* s : switches)
        edits << SettingEdit{QStringLiteral("Alarms"), QString::fromLatin1(s),
                             plan_.oneIn(2) ? QStringLiteral("True") : QStringLiteral("False")};
    QByteArray what = "settings alarms";
    for (const SettingEdit& e : edits)
        what += ' ' + e.key.toUtf8() + '=' + e.value.toUtf8();
    editSettings(*program_, edits);
    capture(what);
}

void Runner::changeIntervals()
{
    static const char* const logMins[] = {"1", "2", "3", "5", "15", "0", "2.5", "x"};
    static const char* const wuMins[] = {"5", "6", "10", "3"};
    static const char* const ftpMins[] = {"1", "2", "3"};
    const QList<SettingEdit> edits{
        {QStringLiteral("Main"), QStringLiteral("LogMin"), QString::fromLatin1(plan_.pick(logMins))},
        {QStringLiteral("FTP"), QStringLiteral("WUmins"), QString::fromLatin1(plan_.pick(wuMins))},
        {QStringLiteral("FTP"), QStringLiteral("FTPMins"), QString::fromLatin1(plan_.pick(ftpMins))}};
    editSettings(*program_, edits);
    capture("settings LogMin=" + edits[0].value.toUtf8() + " WUmins=" + edits[1].value.toUtf8() + " FTPMins="
            + edits[2].value.toUtf8());
}

void Runner::setLocale(int index)
{
    locale_ = index;
    if (languages_ == Languages::Keep)
        return;
    // As a program started in that language has it: Qt's locale and the C
    // library's.
    const char* name = kLocales[index % std::size(kLocales)];
    const bool c = QLatin1String(name) == QLatin1String("C");
    QLocale::setDefault(c ? QLocale::c() : QLocale(QString::fromLatin1(name)));
    const std::string cName = c ? std::string("C") : std::string(name) + ".UTF-8";
    EXPECT_TRUE(std::setlocale(LC_ALL, cName.c_str()))
        << "the locale " << cName << " is not compiled on this machine (scripts/deps.sh compiles it)";
}

QDateTime Runner::jumpTarget(int kind, int draw) const
{
    const QDateTime now = walk_.time();
    switch (kind) {
    case 0: return changeoverAfter(now.addSecs(60), kChangeoverHour[mode_]).addSecs(-40);
    case 1: return changeoverAfter(now.addSecs(60), 0).addSecs(-40);
    case 2: {  // the last minute of the month
        const QDate d = now.date();
        QDateTime end(QDate(d.year(), d.month(), d.daysInMonth()).addDays(1), QTime(0, 0), Qt::UTC);
        if (end <= now.addSecs(60))
            end = end.addMonths(1);
        return end.addSecs(-50);
    }
    case 3: return now.addSecs(3600 * (2 + draw % 39));
    default: return now.addDays(1 + draw % 3).addSecs(7 * 60);
    }
}

void Runner::restart(int kind, bool normal)
{
    const int draw = plan_.range(0, 1000);
    const QDateTime changeover = changeoverAfter(walk_.time().addSecs(120), kChangeoverHour[mode_]);
    // Stopped before the changeover: started again just after it (within
    // the first minute) or minutes later, or the program stopped for a
    // while or for days.
    if (kind == 1 || kind == 2) {
        jumpTo(changeover.addSecs(-60));
        for (int i = 0; i < 6; ++i)
            record();
    }
    stop(normal);
    dump_.line("program stopped (restart kind " + QByteArray::number(kind) + ")");
    switch (kind) {
    case 0: walk_.pass(60000 * (1 + draw % 10)); break;
    case 1: walk_.jumpTo(changeover.addSecs(20)); break;
    case 2: walk_.jumpTo(changeover.addSecs(60 * (2 + draw % 30))); break;
    default: walk_.jumpTo(walk_.time().addDays(2).addSecs(draw)); break;
    }
    dump_.line("clocks at " + walk_.time().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
    // The desktop's locale changes while the program is stopped: number
    // texts and month names follow it from the next start.
    setLocale(locale_ + 1);
    nominal_ += RecordGapMs;
    start();
}

void Runner::plannedActions(int i)
{
    // Every draw is made on every record, in this order; the rare actions
    // come at fixed records so that a short run has each of them.
    const bool units = plan_.oneIn(UnitsEvery);
    const bool chill = plan_.oneIn(ChillEvery);
    const bool mode = i % ModeEvery == ModeEvery / 2;
    const bool modeYes = plan_.range(0, 3) != 0;
    const bool alarms = plan_.oneIn(AlarmsEvery);
    const bool intervals = plan_.oneIn(IntervalsEvery);
    const bool restartNow = i % RestartEvery == RestartEvery / 2;
    const bool normalExit = plan_.oneIn(2);
    const bool point = plan_.oneIn(PointEvery);
    const int box = plan_.range(0, int(std::size(kBoxes)) - 1);
    const bool sensorOk = plan_.oneIn(SensorOkEvery);
    const bool additional = plan_.oneIn(AdditionalEvery);
    const bool largeText = plan_.oneIn(LargeTextEvery);
    const bool minimise = plan_.oneIn(MinimiseEvery);
    const bool offset = plan_.oneIn(OffsetEvery);
    static const int offsets[] = {0, 45, -40, 2};
    const int offsetTo = plan_.pick(offsets);
    const bool silence = plan_.oneIn(SilenceEvery);
    const int silenceSeconds = plan_.range(15, 200);
    const bool monthEnd = i % MonthEndEvery == MonthEndEvery / 2;
    const bool jump = plan_.oneIn(JumpEvery) || monthEnd;
    static const int jumpKinds[] = {0, 0, 0, 1, 3, 4};  // mostly just before the changeover
    const int jumpKind = monthEnd ? 2 : plan_.pick(jumpKinds);
    const int jumpDraw = plan_.range(0, 1000);

    if (units)
        changeUnits();
    if (chill) {
        unitsDialog(*program_, {QStringLiteral("chkNewWC")});
        capture("units dialog chkNewWC");
    }
    if (mode)
        changeMode(modeChanges_++ % 3, modeYes);
    if (alarms)
        changeAlarms();
    if (intervals)
        changeIntervals();
    if (restartNow)
        restart(restarts_++ % 4, normalExit);
    if (point) {
        const QString name = QString::fromLatin1(kBoxes[box]);
        pointAt(*program_, name, [&] { capture("pointer on " + name.toUtf8()); });
        capture("pointer off");
    }
    if (sensorOk && clickIn(*program_, Form::OstrelSensor, QStringLiteral("Command1")))
        capture("sensor window OK");
    if (additional)
        openAdditional();
    if (largeText) {
        if (clickIn(*program_, Form::OstrelBIG, QStringLiteral("fbb_0"))) {
            capture("large-text window hidden");
        } else {
            runMainCommand(program_->p().commands, "mnuBIG");
            capture("large-text window shown");
        }
    }
    if (minimise) {
        if (QWidget* main = program_->window(Form::Form1)) {
            const bool min = main->isMinimized();
            main->setWindowState(min ? Qt::WindowNoState : Qt::WindowMinimized);
            capture(min ? "main window restored" : "main window minimised");
        }
    }
    if (offset) {
        offsetMinutes_ = offsetTo;
        setClocks_ = true;
        dump_.line("computer clock " + QByteArray::number(offsetTo) + " min ahead of the console");
    }
    if (silence) {
        walk_.pass(qint64(silenceSeconds) * 1000);
        nextRecord_ += quint32(silenceSeconds) * 1000;
        dump_.line("silence " + QByteArray::number(silenceSeconds) + " s");
    }
    // Through the night daylight saving starts, early in the run.
    const QDateTime springForward(QDate(2035, 3, 25), QTime(1, 57), Qt::UTC);
    if (i == DaylightSavingAt && walk_.time() < springForward)
        jumpTo(springForward);
    if (jump)
        jumpTo(jumpTarget(jumpKind, jumpDraw));
}

void Runner::jumpTo(const QDateTime& consoleTime)
{
    walk_.jumpTo(consoleTime);
    setClocks_ = true;
    dump_.line("clocks jump to " + consoleTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
}

void Runner::openAdditional()
{
    // The Additional button shows the window until it is closed: it is
    // looked at, then closed by its own button.
    WindowSystem& windows = program_->p().windows();
    windows.onShow = [this](Form f) {
        if (f != Form::OstrelAdditional)
            return;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] {
            capture("additional-data window open");
            clickIn(*program_, Form::OstrelAdditional, QStringLiteral("fb1"));
            if (program_->p().windows().isVisible(Form::OstrelAdditional))
                program_->p().windows().hide(Form::OstrelAdditional);
        }, Qt::QueuedConnection);
    };
    if (clickIn(*program_, Form::Form1, QStringLiteral("fmb_4"))) {
        untilClosed(*program_, Form::OstrelAdditional);
        capture("additional-data window closed");
    }
    windows.onShow = nullptr;
}

}  // namespace identity
