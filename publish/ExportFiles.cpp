#include "publish/ExportFiles.h"

#include "core/NumberText.h"
#include "platform/Files.h"
#include "publish/FileText.h"
#include "publish/GeneratedFiles.h"
#include "publish/Resolver.h"
#include "publish/TagRules.h"
#include "publish/TemplateScan.h"

#include <QStringList>

namespace publish {

void fillExportNumbers(const TagContext& c, ExportNumbers& n)
{
    const DayExtremes& e = c.ext;
    auto box = [&](int i) { return num::val(additionalText(c, i)); };
    n.dumpwetbulb = box(13);
    n.dumpdouthitemp = num::val(e.TxtTempMax.Text);
    n.dumpdoutlotemp = num::val(e.TxtTempMin.Text);
    n.dumpdinhitemp = box(5);
    n.dumpdinlotemp = box(6);
    n.dumpdouthihum = num::val(e.TxtHumMax.Text);
    n.dumpdoutlohum = num::val(e.TxtHumMin.Text);
    n.dumpwindmax = num::val(e.TxtGustMax.Text);
    n.dumpbaromax = num::val(e.TxtBarMax.Text);
    n.dumpbaromin = num::val(e.TxtBarMin.Text);
    n.dumprainratemax = num::val(e.TxtRainMax.Text);
    n.dumpdmaxdew = box(1);
    n.dumpdmindew = box(2);
    n.dumpdminchill = box(3);
    n.dumpdmaxhi = box(4);
}

QByteArray exportDataLine(const TagContext& c, const ExportNumbers& n)
{
    const CurrentConditions& cc = c.cc;
    const QStringList fields = {
        cc.dumpostemp,   cc.dumposhum,   cc.dumpintemp,  cc.dumpinhum,
        cc.dumpbaro,     cc.dumptrend,   cc.dumpdew,     cc.dumphind,
        cc.dumpchill,    cc.dumpwindgs,  cc.dumpwindgdr, cc.dumpwindas,
        cc.dumpwindad,   cc.dumprainr,   c.ext.dumpraintoday,
        cc.dumptotr,     cc.dumpoutlook,
        num::dot(n.dumpwetbulb),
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
    return toFileText(fields.join(QLatin1Char(','))) + "\r\n";
}

ExportResult GenDataFiles(const ExportRun& run)
{
    ExportResult result;
    PublishState& s = run.state;
    const TagContext& c = run.tags;
    const QString word = rules::changeoverWord(c.units.tmidnight, c.units.tnineam, c.settings.changeover.AddOneHour);
    if (!word.isEmpty())
        s.cotime = word;
    run.upload.FTPMinutes = int(num::val(c.settings.internet.ftp.FTPHours)) * 60 + int(num::val(c.settings.internet.ftp.FTPMins));
    fillExportNumbers(c, s.dump);

    const QByteArray line = exportDataLine(c, s.dump);
    auto writeData = [&](const QString& name) {
        const QString path = folderFile(run.folder, name);
        return !platform::isFileInUse(path) && platform::replaceOutputFile(path, line);
    };
    result.txtWritten = writeData(QStringLiteral("OstrelData.txt"));
    result.csvWritten = writeData(QStringLiteral("OstrelData.csv"));

    const QString tmpl = folderFile(run.folder, QStringLiteral("wxtexttemplate.txt"));
    if (!platform::fileExists(tmpl))
        return result;
    const QString work = folderFile(run.folder, QStringLiteral("tpwxtexttemplate.txt"));
    const QString target = folderFile(run.folder, QStringLiteral("wxtext.txt"));
    removeIfExists(work);
    // Held past the bound: this minute's text is skipped and the previous one stays.
    if (!waitUntilFree(target, run.waitBoundMs))
        return result;
    bool ok = false;
    const QByteArray text = platform::readFile(tmpl, &ok);
    if (!ok)
        return result;
    TagCache cache(c);
    const QByteArray expanded = expandTemplate(text, std::ref(cache));
    result.wxtextWritten = writeWorkFile(work, expanded) && moveOver(work, target);
    return result;
}

}  // namespace publish
