// One page run over 200 templates (pages 0 to 99 and 100 to 199) of about
// 10 KB, each using every tag, with the raw data file and the WML page.
#include "publish/PageGenerator.h"
#include "publish/Resolver.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QByteArray pageTemplate()
{
    QByteArray t = "<html><head><title>Weather</title></head><body><table>\r\n";
    for (int i = 0; i < publish::tagCount(); ++i) {
        const QByteArray name = publish::tagName(i);
        t += "<tr><td class=\"name\">" + name.mid(2, 10) + "</td><td>" + name + "</td></tr>\r\n";
    }
    while (t.size() < 10 * 1024)
        t += "<p>Readings of the station on the roof, refreshed every few minutes. /~user/pics/a.jpg</p>\r\n";
    return t + "</table></body></html>\r\n";
}

void PageRunOf200Templates(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray tmpl = pageTemplate();
    for (int n = 0; n < 200; ++n) {
        QFile f(dir.filePath(n == 0 ? QStringLiteral("myhtml.html") : QStringLiteral("myhtml%1.html").arg(n)));
        f.open(QIODevice::WriteOnly);
        f.write(tmpl);
    }
    QFile wml(dir.filePath("ostrelwap.wml"));
    wml.open(QIODevice::WriteOnly);
    wml.write(tmpl);
    wml.close();

    StationClock clock;
    clock.dtvar = QDateTime(QDate(2026, 12, 13), QTime(18, 5, 9));
    clock.WebTime = clock.logtime = "18:05:09";
    CurrentConditions cc;
    cc.WebOSTemp = QStringLiteral("12.3 \u00B0C");
    cc.rawostemp = "+12.3";
    cc.rawwindas = "3.1";
    cc.rawbaro = "1013";
    AlarmState alarm;
    DayExtremes ext;
    ext.TxtHumMax.Text = "98% at 05:12";
    RainAccounting rain;
    RainLastHourRing ring;
    UnitState units;
    units.tunit = QStringLiteral(" \u00B0C");
    ProgramSettings settings;
    settings.location.Latitude = "51.5083";
    settings.location.Longitude = "-0.1275";
    UploadState upload;
    publish::PublishState ps;
    SunTimes sun;
    auto graph = std::make_unique<GraphState>();
    TextBox additional[21];
    const publish::TagContext tags{clock, cc, alarm, ext, sun, rain, ring, units, settings, upload, ps.utc, *graph,
                                   additional, dir.path()};
    bool busy = false;
    ErrorPolicyHost policy;
    int pages = 0;
    for (auto _ : state) {
        cc.rawpeakgust = 6.2;
        const auto r = publish::genhtml(
            publish::PageRun{dir.path(), "index.html", true, tags, ps, cc, busy, policy, nullptr});
        pages = r.pages;
    }
    state.counters["pages"] = pages;
    state.counters["template_bytes"] = double(tmpl.size());
}

}  // namespace

BENCHMARK(PageRunOf200Templates)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
