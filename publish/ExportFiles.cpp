/*
 * Writes the minute's data exports. The first is one comma-separated line of current readings and
 * today's extremes, written as both OstrelData.txt and OstrelData.csv; the second, made only when
 * wxtexttemplate.txt exists in the folder, is that template expanded with the program's tags into
 * wxtext.txt. GenDataFiles drives the whole run: it first stores the changeover word, the upload
 * minutes and the extremes in the shared PublishState, then builds the line once for both files.
 * ExportResult records which files were written.
 */
#include "publish/ExportFiles.h"

#include "core/NumberText.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "publish/GeneratedFiles.h"
#include "publish/Resolver.h"
#include "publish/TagRules.h"
#include "publish/TemplateScan.h"
#include "formatting/ReadingFormat.h"

#include <QStringList>

namespace publish {

void fillExportNumbers(const TagContext& c, ExportNumbers& n)
{
    // The boxes' numbers as the boxes show them, with their decimals in
    // every language (a box's text may hold the desktop's decimal comma).
    auto box = [&c](records::Box b) { return fmt::extremeNumber(c.ext.today[b]); };
    using records::Box;
    n.dumpdouthitemp = box(Box::TempMax);
    n.dumpdoutlotemp = box(Box::TempMin);
    n.dumpdinhitemp = box(Box::InMax);
    n.dumpdinlotemp = box(Box::InMin);
    n.dumpdouthihum = box(Box::HumMax);
    n.dumpdoutlohum = box(Box::HumMin);
    n.dumpwindmax = box(Box::GustMax);
    n.dumpbaromax = box(Box::BarMax);
    n.dumpbaromin = box(Box::BarMin);
    n.dumprainratemax = box(Box::RainMax);
    n.dumpdmaxdew = box(Box::DewMax);
    n.dumpdmindew = box(Box::DewMin);
    n.dumpdminchill = box(Box::ChillMin);
    n.dumpdmaxhi = box(Box::HiMax);
}

// The fields go in a fixed order: current readings first, then the fourteen extremes in
// fillExportNumbers' order, then the two rain-day values, 34 in all. The assert checks that count
// against kExportFields, and num::dot writes the extremes with a dot for decimals.
QByteArray exportDataLine(const TagContext& c, const ExportNumbers& n)
{
    const CurrentConditions& cc = c.cc;
    constexpr fmt::Purpose out = fmt::Purpose::Export;
    const QStringList fields = {
        fmt::outdoorTemperature(cc.outdoorTemp, out),
        fmt::outdoorHumidity(cc.outdoorHum, out),
        fmt::indoorTemperature(cc.indoorTemp, out),
        fmt::indoorHumidity(cc.indoorHum, out),
        fmt::pressure(cc.pressure, out),
        fmt::trend(cc.pressureTrend, out),
        fmt::dewPoint(cc.dewPoint, out),
        fmt::heatIndex(cc.heatIndex, out),
        fmt::chill(cc.chill, out),
        fmt::gust(cc.gust, out),
        fmt::gustDirection(cc.gustDirection, out),
        fmt::average(cc.averageWind, out),
        fmt::averageDirection(cc.averageDirection, out),
        fmt::rainRate(cc.rainRate, out),
        fmt::rainToday(c.ext.rainTodayTaken, out),
        fmt::rainTotal(cc.rainCounter, out),
        fmt::forecastCode(cc.forecast),
        fmt::wetBulbExport(cc.wetBulb),
        num::dot(n.dumpdouthitemp),
        num::dot(n.dumpdoutlotemp),
        num::dot(n.dumpdinhitemp),
        num::dot(n.dumpdinlotemp),
        num::dot(n.dumpdouthihum),
        num::dot(n.dumpdoutlohum),
        num::dot(n.dumpwindmax),
        num::dot(n.dumpbaromax),
        num::dot(n.dumpbaromin),
        num::dot(n.dumprainratemax),
        num::dot(n.dumpdmaxdew),
        num::dot(n.dumpdmindew),
        num::dot(n.dumpdminchill),
        num::dot(n.dumpdmaxhi),
        num::dot(c.rain.DaySinceRain),
        num::dot(c.rain.LastRain),
    };
    Q_ASSERT(fields.size() == kExportFields);
    // The joined text is converted to the program's code page and ends in CR LF.
    return platform::toCodePage(fields.join(QLatin1Char(','))) + "\r\n";
}

ExportResult GenDataFiles(const ExportRun& run)
{
    ExportResult result;
    PublishState& s = run.state;
    const TagContext& c = run.tags;
    // An empty word leaves the previous cotime in place.
    const QString word = rules::changeoverWord(c.units.tmidnight, c.units.tnineam, c.settings.changeover.AddOneHour);
    if (!word.isEmpty())
        s.cotime = word;
    // Hours and minutes combine into minutes, so 1 and 30 give 90; int() truncates each value
    // first.
    run.upload.FTPMinutes = int(num::val(c.settings.internet.ftp.FTPHours)) * 60 + int(num::val(c.settings.internet.ftp.FTPMins));
    fillExportNumbers(c, s.dump);

    const QByteArray line = exportDataLine(c, s.dump);
    auto writeData = [&](const QString& name) {
        const QString path = folderFile(run.folder, name);
        // A file held by another program is skipped and its flag stays false; both files get the
        // same line.
        return !platform::isFileInUse(path) && platform::replaceOutputFile(path, line);
    };
    result.txtWritten = writeData(QStringLiteral("OstrelData.txt"));
    result.csvWritten = writeData(QStringLiteral("OstrelData.csv"));

    const QString tmpl = folderFile(run.folder, QStringLiteral("wxtexttemplate.txt"));
    if (!platform::fileExists(tmpl))
        return result;
    // The expansion goes to a work file that is then moved over wxtext.txt, so the target is
    // replaced only by a finished expansion; a work file left by an earlier run is removed first.
    const QString work = folderFile(run.folder, QStringLiteral("tpwxtexttemplate.txt"));
    const QString target = folderFile(run.folder, QStringLiteral("wxtext.txt"));
    removeIfExists(work);
    // Held by another program: this minute's text is skipped and the previous
    // one stays; the next minute looks again.
    if (platform::isFileInUse(target))
        return result;
    bool ok = false;
    const QByteArray text = platform::readFile(tmpl, &ok);
    if (!ok)
        return result;
    // The cache reads tags from the same context and uses the charset templateCharset finds in the
    // template; std::ref makes expandTemplate work on this one cache rather than a copy.
    TagCache cache(c);
    cache.setCharset(templateCharset(text));
    const QByteArray expanded = expandTemplate(text, std::ref(cache));
    result.wxtextWritten = writeWorkFile(work, expanded) && moveOver(work, target);
    return result;
}

}  // namespace publish
