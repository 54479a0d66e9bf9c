#include "records/DayRecordsSupport.h"

#include "core/ProgramLog.h"
#include "core/WindowActions.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "records/BoundedWait.h"
#include "records/DayRecordsContext.h"

namespace records {

ChangeoverTime changeoverMode(const DayRecordsContext& p)
{
    ChangeoverSettings s;
    s.tmidnight = p.station.units.tmidnight == QLatin1String("True");
    s.AddOneHour = p.settings.changeover.AddOneHour;
    return changeoverTime(s);
}

todayfile::LogLine programLog(const DayRecordsContext& p)
{
    const StationClock& clock = p.station.clock;
    return [&clock](const QString& message) { appendProgramLog(clock.dtvar, message); };
}

FileWork fileWork(DayRecordsContext& p)
{
    FileWork w;
    w.folder = platform::programFolder();
    w.dtvar = p.station.clock.dtvar;
    w.dtstring = p.station.clock.dtstring;
    w.computerDate = platform::clock().now().date();
    w.LocalSave = p.settings.internet.ftp.LocalSave;
    w.LocalPath = p.settings.internet.ftp.LocalPath;
    w.notices.log = [](const QString& line) { appendProgramLogLine(line); };
    WindowSystem& windows = p.stationDisplay.windows;
    w.notices.balloon = [&windows](const QString& title, const QString& text, bool restore) {
        if (restore)
            windows.restoreFromTray();
        raiseNotice(windows, QStringLiteral("TxtHeatInd"), title, text, QStringLiteral("!"), 10000);
    };
    w.notices.waitWhileInUse = [log = programLog(p)](const QString& path) {
        boundedwait::whileFileInUse(path, 5000, log);
    };
    return w;
}

void showYesterdayTexts(DayRecordsContext& p, const YesterdayTexts& t)
{
    DayExtremes& e = p.ext;
    e.TxtYTempMax.Text = t.TxtYTempMax;
    e.TxtYTempMin.Text = t.TxtYTempMin;
    e.TxtYHumMax.Text = t.TxtYHumMax;
    e.TxtYHumMin.Text = t.TxtYHumMin;
    e.TxtYRainMax.Text = t.TxtYRainMax;
    e.TxtYBarMax.Text = t.TxtYBarMax;
    e.TxtYBarMin.Text = t.TxtYBarMin;
    e.TxtYGustMax.Text = t.TxtYGustMax;
    e.TxtRainYest.Text = t.TxtRainYest;
    TextBox* a = p.stationDisplay.additional.Text;
    a[7].Text = t.Text7;
    a[8].Text = t.Text8;
    a[9].Text = t.Text9;
    a[10].Text = t.Text10;
    a[11].Text = t.Text11;
    a[12].Text = t.Text12;
}

void showTodayTexts(DayRecordsContext& p, const TodayTexts& t)
{
    DayExtremes& e = p.ext;
    e.TxtTempMax.Text = t.TxtTempMax;
    e.TxtTempMin.Text = t.TxtTempMin;
    e.TxtHumMax.Text = t.TxtHumMax;
    e.TxtHumMin.Text = t.TxtHumMin;
    e.TxtRainMax.Text = t.TxtRainMax;
    e.TxtBarMax.Text = t.TxtBarMax;
    e.TxtBarMin.Text = t.TxtBarMin;
    e.TxtGustMax.Text = t.TxtGustMax;
    e.TxtRainToday.Text = t.TxtRainToday;
    e.boxNumber = t.numbers;
    TextBox* a = p.stationDisplay.additional.Text;
    a[1].Text = t.Text1;
    a[2].Text = t.Text2;
    a[3].Text = t.Text3;
    a[4].Text = t.Text4;
    a[5].Text = t.Text5;
    a[6].Text = t.Text6;
}

}  // namespace records
