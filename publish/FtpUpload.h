#pragma once
// The FTP schedule and the publishing cycle it starts: refusals and
// deferrals, the page run, the connection test, one FTP session
// (publish/FtpSession.h), the notices of its outcome, the local-save copy
// (publish/LocalSave.h) and the restart of what the cycle paused.
#include "publish/FtpSession.h"

#include "core/Job.h"

#include <QString>


struct FtpSettings;
struct PublishContext;

// How a publishing cycle was asked for: by the schedule (or the changeover's
// re-run), by a mail's "e-mail too" follow-up (which has made the pages and
// tested the connection), or by "Force FTP Now".
enum class FtpStart { Timed, ByMail, Forced };

namespace publish {

// One publishing cycle at a time, as a job: started, it returns at once and
// goes on from the page run's end, the status window's closing, the
// reachability test's answer and the session's end (its sub-jobs), and ends
// whichever way with finished(). An error in a step fails it with the
// general FTP notice and line, what it paused given back. Abandoned (the
// program is closing, or the per-block watchdog gives it up): the connection
// dropped, nothing reported.
class FtpCycle : public Job {
    Q_OBJECT
public:
    explicit FtpCycle(PublishContext& p);

    // Starts a cycle as asked (the refusals are FTPupload's); nothing while
    // one runs. Job::start() starts a timed one.
    void upload(FtpStart how);

    // The session of the cycle (its sub-job).
    const FtpSession& session() const { return session_; }

protected:
    // From step 5 on (the refusals are FTPupload's).
    void run() override;
    void failing(const JobError& e) override;
    void ending(Outcome outcome) override;

private:
    void prepare();
    void connectThenSession(bool forcedNotice);
    void offline();
    void startSession();
    void sessionEnded();
    void resume();
    void finishCycle();
    void notice(const QString& anchor, const QString& title, const QString& text, int ms);
    void setLamp(bool running);

    PublishContext& p_;
    FtpSession session_;
    FtpStart how_ = FtpStart::Timed;
    bool paused_ = false;  // the session's pause is on
};

// The program's cycle (made on first use).
FtpCycle& ftpCycle(PublishContext& p);

}  // namespace publish

// The FTP interval of the settings in minutes (hours x 60 + minutes).
int ftpIntervalMinutes(const FtpSettings& ftp);

// The tick of TimerFTP (every 10 s): on a station PC, once start-up is
// complete and station data has arrived and no long job runs, counts the
// tick and starts a cycle on the fourth counted tick after start-up (or
// after the internet settings were confirmed) and then once every FTP
// interval.
void TimerFTP_Timer(PublishContext& p);

// Starts one publishing cycle and returns at once (publish::ftpCycle's
// finished() tells its end). Refused on a LAN client,
// while closing, before start-up is complete, with neither FTP, local save,
// "e-mail too" nor a forced run, and while a cycle runs; refused with the
// "Template error" notice when there is nothing to publish. A cycle that
// waits for a mail (core/JobRules.h) ends at once, owed a re-run.
// The timers it pauses for the session (TimComFail, TimAlarm), the FTP lamp
// and the button bar are restored on every way out, errors included.
void FTPupload(PublishContext& p, FtpStart how = FtpStart::Timed);

// The end of a cycle, also when the time-out cancels it: TimComFail and
// TimAlarm started, the schedule's count at 0, and the hang-up when it is
// asked for and no mail or weather-network upload still needs the line.
void endCycle(PublishContext& p);

// True when at least one source of a cycle is in the folder: a page template
// myhtml.html .. myhtml99.html, ostrelwap.wml, VidCap.jpg or VidCap.png.
bool publishingSourcesExist(const QString& folder);
