/*
 * Derives three things from the day records' context: the changeover mode, a program-log writer
 * stamped with the station clock, and the FileWork bundle of folder, stamps, local-save settings
 * and notice calls that file routines take.
 */
#include "records/DayRecordsSupport.h"

#include "core/ProgramLog.h"
#include "core/WindowActions.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "records/BusyCheck.h"
#include "records/DayRecordsContext.h"
#include "formatting/ReadingFormat.h"

namespace records {

ChangeoverTime changeoverMode(const DayRecordsContext& p)
{
    ChangeoverSettings s;
    // Only the exact text "True" sets tmidnight; any other text, including another case of that
    // word, clears it.
    s.tmidnight = p.station.units.tmidnight == QLatin1String("True");
    s.AddOneHour = p.settings.changeover.AddOneHour;
    return changeoverTime(s);
}

todayfile::LogLine programLog(const DayRecordsContext& p)
{
    const StationClock& clock = p.station.clock;
    // Captures the clock by reference, so each line takes dtvar as it stands when the line is
    // written, and the writer must not outlive p.
    return [&clock](const QString& message) { appendProgramLog(clock.dtvar, message); };
}

FileWork fileWork(DayRecordsContext& p)
{
    FileWork w;
    w.folder = platform::programFolder();
    w.dtvar = p.station.clock.dtvar;
    w.dtstring = fmt::clockStamp(p.station.clock, p.station.fields.MonthNames);
    w.computerDate = platform::clock().now().date();
    w.LocalSave = p.settings.internet.ftp.LocalSave;
    w.LocalPath = p.settings.internet.ftp.LocalPath;
    w.notices.log = [](const QString& line) { appendProgramLogLine(line); };
    WindowSystem& windows = p.stationDisplay.windows;
    w.notices.balloon = [&windows](const QString& title, const QString& text, bool restore) {
        // When asked, the window comes back from the tray before the notice is raised.
        if (restore)
            windows.restoreFromTray();
        raiseNotice(windows, QStringLiteral("TxtHeatInd"), title, text, QStringLiteral("!"), 10000);
    };
    // The in-use check carries its own copy of the program-log writer.
    w.notices.checkInUse = [log = programLog(p)](const QString& path) {
        busycheck::fileFree(path, log, QStringLiteral("copied as it stands"));
    };
    return w;
}

}  // namespace records
