#pragma once
// The minute tasks of the day processing (RunScheduledTasks): the e-mails at
// the listed times, the unlocking of the setup dialogs, the graph point once
// a minute, the wind rose on every pass and the rain-since-midnight
// reference at 00:00. The station clock decides every time.
#include "graphs/GraphState.h"

#include <QDateTime>
#include <QTime>
#include <QString>
#include <QStringList>
#include <functional>

struct DayExtremes;
struct StationClock;
struct StationReading;

namespace graphs {

// The station's time is that of its clock (StationClock::sentTime); none
// is never due.
//
// A listed-time entry ("HH:MM") is due when the station seconds are below 10
// and its hour and minute are the station's, in two digits each. Entries
// containing "CHANGE" never match here.
bool mailEntryDue(const QString& entry, const QTime& station);

// The graph point's window: station seconds 30 to 39.
bool graphMinuteDue(const QTime& station);

// The rain-since-midnight reference is written at 00:00 (station time) by
// the station's own program, once.
bool rainReferenceDue(bool lanClient, const DayExtremes& day, const QTime& station);

// The once-a-minute latch: true the first time it is asked in the minute of
// dtvar, false again in the same minute. An invalid time always passes.
bool takeMinute(QDateTime& last, const QDateTime& dtvar);

struct MinuteTaskContext {
    GraphState& graph;
    DayExtremes& day;  // coMailSent, rsmwritten
    const StationClock& clock;
    const StationReading& decoded;  // the rain counter for the rain reference
    bool lanClient = false;       // Form2.Check2
    bool sendMail = false;        // OstrelFTPSetup.ChkSendMail
    QStringList MailList{};         // OstrelFTPSetup.MailList, in list order
    QString rnslmPath{};            // rnslm.dat in the program folder (needed when rainReferenceDue)

    // Builds the data mail of entry i (genmail, the report and pages with
    // "e-mail too") and asks the mail job for it (uploadmail), which sends
    // it once the block's pass has returned.
    std::function<void(int)> sendListedMail{};
    std::function<void()> unlockDialogs{};      // Form2, OstrelFTPSetup, frmSetupUnits
    std::function<void()> addGraphPoint{};      // updategraphs, then CalcRainLastHour
    std::function<void()> updateWindHistory{};  // UpdateWindHistory
    // False while another program holds the file open (looked at once; the
    // step is skipped and runs again on its next turn).
    std::function<bool(const QString&)> fileFree{};
    std::function<void(const QString&)> log{};
};

// One pass of the minute tasks; the listed-time mails and the graph point
// run at most once per station minute.
void RunScheduledTasks(MinuteTaskContext& ctx);

}  // namespace graphs
