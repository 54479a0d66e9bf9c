// One page run over 200 templates (pages 0 to 99 and 100 to 199) of about
// 10 KB, each using every tag, with the raw data file and the WML page.
#include "publish/PageGenerator.h"
#include "publish/Resolver.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Builds one page template: a header, then a table row per tag holding a short label and the tag
// itself, then filler paragraphs until the text reaches 10 KB, then the closing markup. Every line
// ends with CR LF.
QByteArray pageTemplate()
{
    QByteArray t = "<html><head><title>Weather</title></head><body><table>\r\n";
    // Indexes run from 0 to tagCount() - 1, so each tag appears exactly once in every template.
    for (int i = 0; i < publish::tagCount(); ++i) {
        const QByteArray name = publish::tagName(i);
        // The label drops the tag's first two characters and keeps at most ten more; a shorter tag
        // gives a shorter label.
        t += "<tr><td class=\"name\">" + name.mid(2, 10) + "</td><td>" + name + "</td></tr>\r\n";
    }
    // Filler is added a whole line at a time, so the body ends at or just past 10240 bytes before
    // the closing markup is appended.
    while (t.size() < 10 * 1024)
        t += "<p>Readings of the station on the roof, refreshed every few minutes. /~user/pics/a.jpg</p>\r\n";
    return t + "</table></body></html>\r\n";
}

// Writes 200 identical templates and the WML page into a temporary folder, builds the reading,
// units, extremes and tag context once, and times only the page run inside the loop.
void PageRunOf200Templates(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray tmpl = pageTemplate();
    for (int n = 0; n < 200; ++n) {
        // The first file is myhtml.html and the rest are myhtml1.html to myhtml199.html; each
        // QFile is closed when it goes out of scope at the end of its pass.
        QFile f(dir.filePath(n == 0 ? QStringLiteral("myhtml.html") : QStringLiteral("myhtml%1.html").arg(n)));
        f.open(QIODevice::WriteOnly);
        f.write(tmpl);
    }
    QFile wml(dir.filePath("ostrelwap.wml"));
    wml.open(QIODevice::WriteOnly);
    wml.write(tmpl);
    // Closed here so its bytes are written out before the timed loop starts.
    wml.close();

    StationClock clock;
    clock.dtvar = QDateTime(QDate(2026, 12, 13), QTime(18, 5, 9));
    clock.time = {0x180509, 6};  // the console's digits of 18:05:09
    clock.day = 13;
    clock.month = 12;
    UnitState units;
    // These texts and factors are the ones deriveUnits gives for C, km/h, hPa and mm, set by hand
    // so the tags format with one consistent set of units.
    units.temp = TempUnit::C;
    units.wind = WindUnit::kph;
    units.pressure = PressureUnit::hpa;
    units.rain = RainUnit::mm;
    units.tunit = QStringLiteral(" \u00B0C");
    units.wunit = QStringLiteral("km/h");
    units.wcorr = 3.6;
    units.bunit = QStringLiteral("hPa");
    units.bcorr = 1;
    units.runit = QStringLiteral("mm");
    units.rcorr = 1;
    // Stored as the exact text "True", the form the configuration flags use.
    units.tnineam = QStringLiteral("True");
    // A reading as the decoders leave it: the tags make every text from
    // these numbers as the page is written.
    CurrentConditions cc;
    cc.outdoorTemp.set(12.3, units);
    cc.indoorTemp.set(21.5, units);
    cc.outdoorHum.set(87, units);
    cc.outdoorHum.digits = {0x87, 2};
    cc.indoorHum.set(45, units);
    cc.indoorHum.digits = {0x45, 2};
    cc.heatIndex.show(qty::State::NotAvailable);
    cc.dewPoint.set(10.2, units);
    cc.chill.set(-2.5, units);
    cc.wetBulb.set(11.1, units);
    cc.wetBulb.outdoorC = 12.3;
    cc.wetBulb.dewC = 10.2;
    cc.pressure.set(1013, units);
    cc.pressureTrend.set(2, units);
    cc.forecast = {4, qty::Outlook::PartlyCloudy};
    cc.rainRate.set(1.5, units);
    cc.rainCounter.set(123.4, units);
    cc.gust.set(5.4, units);
    cc.averageWind.set(3.1, units);
    cc.averageDirection.set(220, units);
    cc.averageDirection.sector = 5;
    cc.gustDirection.set(225, units);
    cc.gustDirection.sector = 5;
    cc.gustDirection.digits = {0x225, 3};
    AlarmState alarm;
    // Today's extremes as the day processing leaves them.
    DayExtremes ext;
    using records::Box;
    ext.today.set(Box::TempMax, 14.1, QStringLiteral("13:42"), units);
    ext.today.set(Box::TempMin, -5.5, QStringLiteral("06:10"), units);
    ext.today.set(Box::HumMax, 98, QStringLiteral("05:12"), units);
    ext.today.set(Box::GustMax, 10, QStringLiteral("11:02"), units, QStringLiteral("270\u00B0"));
    ext.today.set(Box::BarMax, 1021, QStringLiteral("00:10"), units);
    ext.today.set(Box::RainMax, 12.7, QStringLiteral("09:31"), units);
    ext.taken.tempMax = 14.1;
    ext.taken.tempMin = -5.5;
    ext.taken.windMax = 10;
    ext.taken.barMax = 1021;
    ext.taken.rainRateMax = 12.7;
    ext.yesterday.showAll(qty::Shows::NoDataAvailable);
    RainAccounting rain;
    RainLastHourRing ring;
    ring.hour.shown.set(0.5, units);
    ring.hour.sum = 0.5f;
    fmt::MonthNames months;
    months[12] = QStringLiteral("December");
    ProgramSettings settings;
    settings.location.Latitude = "51.5083";
    settings.location.Longitude = "-0.1275";
    UploadState upload;
    publish::PublishState ps;
    SunTimes sun;
    auto graph = std::make_unique<GraphState>();
    graph->gustOfLastHour.set(25.2, units);
    const publish::TagContext tags{clock, cc, alarm, ext, sun, rain, ring, units, months, settings, upload, ps.utc,
                                   *graph, dir.path()};
    ErrorPolicyHost policy;
    int pages = 0;
    for (auto _ : state) {
        // Set again before each run, so every pass starts from the same raw peak gust whatever the
        // previous run left there.
        cc.rawpeakgust = 6.2;
        const auto r = publish::genhtml(
            publish::PageRun{dir.path(), "index.html", true, tags, ps, cc, policy, nullptr});
        pages = r.pages;
    }
    state.counters["pages"] = pages;
    state.counters["template_bytes"] = double(tmpl.size());
}

}  // namespace

BENCHMARK(PageRunOf200Templates)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
