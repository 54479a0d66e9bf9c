// A change of units in the running program, through the Units command and
// its Done: every box of the day's extremes, yesterday's, the rain and the
// gust of the last hour, every value box and the other windows' readings
// show, right after Done (before the next block) and from then on, what a
// program that had always run in the new units shows for the same readings.
#include "support/StationProgramFixture.h"  // readable texts in the messages
#include "support/ProgramFixture.h"

#include "setup/UnitsRules.h"
#include "setup/UnitsSave.h"
#include "formatting/ReadingFormat.h"
#include "station/StationRecords.h"
#include "ui/CyclicLine.h"
#include "ui/MainCommands.h"

#include <QDir>
#include <functional>
#include <utility>
#include <vector>

namespace {

using stationtest::Block;

struct Units {
    WindUnit wind;
    PressureUnit pressure;
    RainUnit rain;
    TempUnit temp;
};

// The settings keys of a unit choice, as the Units dialog stores them.
QByteArray unitKeys(const Units& u)
{
    auto flag = [](bool on) { return on ? QByteArray("True") : QByteArray("False"); };
    return "fWindms=" + flag(u.wind == WindUnit::ms) + "\nfWindkph=" + flag(u.wind == WindUnit::kph)
           + "\nfWindmph=" + flag(u.wind == WindUnit::mph) + "\nfWindknots=" + flag(u.wind == WindUnit::knots)
           + "\nfBarmb=" + flag(u.pressure == PressureUnit::mb) + "\nfBarhpa=" + flag(u.pressure == PressureUnit::hpa)
           + "\nfBarinhg=" + flag(u.pressure == PressureUnit::inhg) + "\nfRainmm=" + flag(u.rain == RainUnit::mm)
           + "\nfRainin=" + flag(u.rain == RainUnit::in) + "\nfTempC=" + flag(u.temp == TempUnit::C)
           + "\nfTempF=" + flag(u.temp == TempUnit::F) + "\n";
}

const QDate Day(2026, 12, 14);

QDateTime at(int h, int m, int s)
{
    return QDateTime(Day, QTime(h, m, s));
}

// One station block a time: what the station reads at t.
using Weather = std::function<Block(const QDateTime&)>;

// The day the long run sees from 08:55: the day before ends at 09:00 (its
// highest temperature 6.5 °C at 08:57), then it warms to 31.5 °C at 09:11:30
// (after the last periodic save of the today file, at 09:09:50), rain falls
// from 09:03 to 09:08 at up to 3 mm/hour, the pressure rises to 1015 hPa, a
// 7.2 m/s gust blows at 09:05:10 and one of 8.6 m/s at 09:13:05.
Block longDay(const QDateTime& t)
{
    const int m = int(at(9, 0, 0).secsTo(t) / 60);  // minutes since 09:00 (negative before)
    Block b;
    b.outTemp(m < 0 ? (t.time() == QTime(8, 57, 0) ? 6.5 : 5.0) : 24.0 + 0.5 * std::min(m, 11));
    if (t == at(9, 11, 30))
        b.outTemp(31.5);
    b.outHumidity(m < 0 ? 80 : 60 + (m % 5) * 4);
    b.inTemp(20.0 + 0.1 * std::max(m, 0));
    b.pressure(m < 0 ? 1009 : 1010 + std::min(std::max(m, 0), 5));
    b.rainCounter(1200 + std::clamp(m - 2, 0, 5));
    b.rainRate(m >= 3 && m <= 8 ? (m == 4 ? 3 : 1) : 0);
    b.gust(3.0, 250);
    if (t == at(9, 5, 10))
        b.gust(7.2, 270);
    if (t == at(9, 13, 5))
        b.gust(8.6, 280);
    b.average(2.1, 255);
    return b;
}

// A day the program joins at 09:30, without day files: warm at 09:31, then
// cooling, a 7.2 m/s gust at 09:32:20.
Block shortDay(const QDateTime& t)
{
    const int s = int(at(9, 30, 0).secsTo(t));
    Block b;
    b.outTemp(s < 60 ? 18.0 : (s < 70 ? 21.5 : 19.0 - 0.1 * (s / 10 - 7)));
    b.outHumidity(55);
    b.pressure(1002);
    b.rainCounter(300);
    b.gust(t == at(9, 32, 20) ? 7.2 : 2.5, 90);
    b.average(1.2, 95);
    return b;
}

using Boxes = std::vector<std::pair<const char*, QString>>;

class UnitsChangeRun : public ProgramTest {
protected:
    // A program started afresh on an empty program folder with these units.
    void startProgram(const Units& u)
    {
        p.reset();
        for (const QString& f : QDir(home->path()).entryList(QDir::Files))
            QFile::remove(file(f));
        auto fake = std::make_unique<FakeCommPort>();
        port = fake.get();
        p = std::make_unique<Program>(nullptr, std::move(fake));
        p->IniFile.File = file("Ostrel.ini");
        p->publishing.TimerFTP.setInterval(10000);
        p->publishing.TimUI.setInterval(60000);
        p->netServices.timWU.setInterval(60000);
        writeIni("[Main]\nHasRun=True\ntmidnight=False\ntnineam=True\n" + unitKeys(u));
        load();
    }

    // Blocks every 10 s from `from` up to and including `to`.
    void run(const Weather& weather, const QDateTime& from, const QDateTime& to)
    {
        for (QDateTime t = from; t <= to; t = t.addSecs(10)) {
            clock.time = t;
            const QTime h = t.time();
            port->receive(weather(t).date(Day.day(), Day.month()).time(h.hour(), h.minute(), h.second()).bytes());
        }
    }

    // The Units command: the user picks the units and presses Done.
    void changeUnits(const Units& u)
    {
        p->windows().onShow = [this, u](Form f) {
            if (f != Form::frmSetupUnits)
                return;
            frmSetupUnits_selectWind(p->setup, u.wind);
            frmSetupUnits_selectBar(p->setup, u.pressure);
            frmSetupUnits_selectRain(p->setup, u.rain);
            frmSetupUnits_selectTemp(p->setup, u.temp);
            frmSetupUnits_Command1_Click(p->setup);
        };
        ASSERT_TRUE(runMainCommand(p->commands, "SetupUnits"));
        p->windows().onShow = {};
    }

    // Every box and published text that shows a stored extreme or a value
    // derived from the readings of the day or the last hour, made by the
    // formatting module as the windows, the pages and the data log make
    // them.
    Boxes boxes() const
    {
        using fmt::Purpose;
        const DayExtremes& e = p->dayRecords.ext;
        const CurrentConditions& c = p->stationLink.cc;
        const qty::RainLastHour& rainHour = p->stationLink.rainRing.hour;
        const GraphState& g = p->graphing.graph;
        const MainWindowLive& live = p->stationLink.live;
        const fmt::MonthNames& months = p->fields.MonthNames;
        Boxes out;
        // The main window's and the additional window's record boxes.
        static const char* const names[records::BoxCount][2] = {
            {"TxtTempMax", "TxtYTempMax"}, {"TxtTempMin", "TxtYTempMin"}, {"TxtHumMax", "TxtYHumMax"},
            {"TxtHumMin", "TxtYHumMin"},   {"TxtBarMax", "TxtYBarMax"},   {"TxtBarMin", "TxtYBarMin"},
            {"TxtGustMax", "TxtYGustMax"}, {"TxtRainMax", "TxtYRainMax"}, {"TxtRainToday", "TxtRainYest"},
            {"Additional.Text1", "Additional.Text7"}, {"Additional.Text2", "Additional.Text8"},
            {"Additional.Text3", "Additional.Text9"}, {"Additional.Text4", "Additional.Text10"},
            {"Additional.Text5", "Additional.Text11"}, {"Additional.Text6", "Additional.Text12"},
        };
        for (int i = 0; i < records::BoxCount; ++i) {
            out.emplace_back(names[i][0], fmt::extreme(e.today.box[i]));
            out.emplace_back(names[i][1], fmt::extreme(e.yesterday.box[i]));
        }
        const std::pair<const char*, QString> more[] = {
            {"txtDSR", p->dayRecords.additional.txtDSR.Text},
            // The main window's value boxes.
            {"Text2(0) outdoor", fmt::outdoorTemperature(c.outdoorTemp, Purpose::Box)},
            {"Text2(8) indoor", fmt::indoorTemperature(c.indoorTemp, Purpose::Box)},
            {"Text2(5) dew point", fmt::dewPoint(c.dewPoint, Purpose::Box)},
            {"chill", fmt::chill(c.chill, Purpose::Box)},
            {"heat index", fmt::heatIndex(c.heatIndex, Purpose::Box)},
            {"rain rate", fmt::rainRate(c.rainRate, Purpose::Box)},
            {"rain total", fmt::rainTotal(c.rainCounter, Purpose::Box)},
            {"gust large", fmt::gust(c.gust, Purpose::Large)},
            {"average large", fmt::average(c.averageWind, Purpose::Large)},
            {"Text2(2) average", fmt::average(c.averageWind, Purpose::Box)},
            {"Text2(3) pressure", fmt::pressure(c.pressure, Purpose::Box)},
            {"Text2(4) rain last hour", fmt::rainLastHour(rainHour, Purpose::Box)},
            {"Text2(6) gust", fmt::gust(c.gust, Purpose::Box)},
            {"TxtRainLH", rainHour.boxEmptied ? QString() : fmt::rainLastHour(rainHour, Purpose::Box)},
            // The extremes the console keeps in its own memory.
            {"TxtOShi", fmt::stationTemperatureRecord(c.stationHigh, months)},
            {"TxtOSLo", fmt::stationTemperatureRecord(c.stationLow, months)},
            {"TxtWindHiG", fmt::stationGustRecord(c.stationGust, months)},
            // The gauge, its label and their tooltips.
            {"Label36", live.gaugeTop ? num::display(*live.gaugeTop) : QString()},
            {"Gauge1 value", QString::number(live.Gauge1Value)},
            {"Gauge1 tooltip", fmt::gustOfLastHour(g.gustOfLastHour, Purpose::Box)},
            {"Gauge1 maximum", QString::number(live.Gauge1Max)},
            // The large-text window's cyclic items and the page tags.
            {"DisWindGLH", cyclicItemText({p->shownReadings, g}, 9)},
            {"DisRainTot", cyclicItemText({p->shownReadings, g}, 5)},
            {"DisRainLH", cyclicItemText({p->shownReadings, g}, 6)},
            {"WindGustLH", fmt::gustOfLastHour(g.gustOfLastHour, Purpose::Page)},
            {"numWindGustLH", fmt::gustOfLastHour(g.gustOfLastHour, Purpose::PageNumber)},
            {"WebWindG", fmt::gust(c.gust, Purpose::Page)},
            {"WEBRAINTOD", fmt::rainToday(e.rainTodayTaken, Purpose::Page)},
            {"logwindgs", fmt::gust(c.gust, Purpose::Log)},
        };
        out.insert(out.end(), std::begin(more), std::end(more));
        return out;
    }

    void expectSame(const Boxes& changed, const Boxes& always)
    {
        ASSERT_EQ(changed.size(), always.size());
        for (size_t i = 0; i < changed.size(); ++i)
            EXPECT_EQ(changed[i].second.toStdString(), always[i].second.toStdString()) << changed[i].first;
    }
};

TEST_F(UnitsChangeRun, EveryBoxShowsTheNewUnitsFromDoneOn)
{
    constexpr Units kphMetric{WindUnit::kph, PressureUnit::mb, RainUnit::mm, TempUnit::C};
    constexpr Units mphImperial{WindUnit::mph, PressureUnit::inhg, RainUnit::in, TempUnit::F};
    constexpr Units knotsHpa{WindUnit::knots, PressureUnit::hpa, RainUnit::mm, TempUnit::C};
    constexpr Units msImperial{WindUnit::ms, PressureUnit::mb, RainUnit::in, TempUnit::F};
    struct Case {
        const char* name;
        Units from, to;
        Weather weather;
        QDateTime start, change, end;
    };
    const Case cases[] = {
        // The day files are there and the day's high came after their last save.
        {"km/h mB mm C to MPH In.Hg In. F", kphMetric, mphImperial, longDay, at(8, 55, 0), at(9, 12, 5), at(9, 16, 5)},
        {"MPH In.Hg In. F to KT hPa mm C", mphImperial, knotsHpa, longDay, at(8, 55, 0), at(9, 12, 5), at(9, 16, 5)},
        {"KT hPa mm C to m/S mB In. F", knotsHpa, msImperial, longDay, at(8, 55, 0), at(9, 12, 5), at(9, 16, 5)},
        {"m/S mB In. F to km/h mB mm C", msImperial, kphMetric, longDay, at(8, 55, 0), at(9, 12, 5), at(9, 16, 5)},
        // No today file yet: the change comes before the first periodic save.
        {"no day files, km/h C to MPH F", kphMetric, mphImperial, shortDay, at(9, 30, 0), at(9, 33, 5), at(9, 36, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What a program that always ran in the new units shows.
        startProgram(c.to);
        run(c.weather, c.start, c.change.addSecs(-10));
        const Boxes alwaysBeforeChange = boxes();
        run(c.weather, c.change, c.change);
        const Boxes alwaysAtChange = boxes();
        run(c.weather, c.change.addSecs(10), c.end);
        const Boxes alwaysAtEnd = boxes();

        startProgram(c.from);
        run(c.weather, c.start, c.change.addSecs(-10));
        changeUnits(c.to);
        {
            SCOPED_TRACE("right after Done");
            expectSame(boxes(), alwaysBeforeChange);
        }
        run(c.weather, c.change, c.change);
        {
            SCOPED_TRACE("first block after Done");
            expectSame(boxes(), alwaysAtChange);
            // Before its first rain day the program shows the amount as a bare
            // "0"; from the day it holds it carries the unit.
            EXPECT_EQ(p->dayRecords.additional.txtAmtLastRain.Text, QStringLiteral("0 ") + p->units.runit);
        }
        run(c.weather, c.change.addSecs(10), c.end);
        {
            SCOPED_TRACE("minutes later");
            expectSame(boxes(), alwaysAtEnd);
        }
    }
}

}  // namespace
