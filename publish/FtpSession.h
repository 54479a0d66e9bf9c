#pragma once
// One FTP session (PerformUpload): connect and log in through the FTP
// component, send the files in their fixed order, quit, and report success.
// Every step runs under the time-out TimFTPTOT; the component's events
// (publish/FtpEvents.h) set the flags the session goes on from. The session
// is a job, the FTP cycle's sub-job: started, it returns at once, moves on
// from the component's events and the time-out's ticks and ends Done, or
// Failed when an error of its own ended it (GenFTPError). Abandoned, it drops
// the connection and reports nothing.
//
// Upload order: the pages osrxauto.html .. osrxauto99.html under the main
// page's remote name with their number; VidCap.jpg and VidCap.png (with timed
// FTP on, only while younger than three FTP intervals); wx.wml;
// ostrelsummary.html (once after each changeover or forced run, then only
// while young, or always without timed FTP); ostrelraw.txt; the additional
// files every Nth session; the files named in OTLFiles.txt, after which the
// list is deleted (a failed transfer keeps it for the next session). Files of
// the two lists go up only when they are regular files (links resolved) of at
// most 16 MB, under their own file name; each one sent is logged.
//
// Outcome: FTPConnectFailed (the login failed or the time-out cancelled the
// session), FTPError (a transfer or command failed: the later files are not
// sent), GenFTPError with genFTPETxt (an error of the session itself, such as
// an unreadable upload list), or none of them after success.
#include "core/Controls.h"
#include "core/Job.h"

#include <QList>
#include <QString>

#include <functional>

struct ButtonBar;
struct PublishContext;

namespace publish {

class FtpSession : public Job {
    Q_OBJECT
public:
    explicit FtpSession(PublishContext& p, QObject* parent = nullptr);

protected:
    // PerformUpload.
    void run() override;
    void failing(const JobError& e) override;
    void ending(Outcome outcome) override;

private:
    enum class Step { Idle, Connecting, LoggedIn, Putting, PutDone, Closing, Quitting };
    struct Put {
        QString local;
        QString remote;
        std::function<void()> after;  // once the file has gone up
    };
    enum class Phase { Pages, Fixed, Additional, UploadList, Close };

    void advance();
    void evaluate();
    void nextFile();
    void planPhase(Phase phase);
    void put(const Put& item);
    void close();
    void succeed();
    void cancelled();
    bool aborted();
    QString file(const QString& name) const;
    bool tooOld(const QString& path) const;
    void listed(const QString& path);

    PublishContext& p_;
    Step step_ = Step::Idle;
    Phase phase_ = Phase::Pages;
    QList<Put> queue_;
    Put current_;
    std::function<void()> phaseDone_;  // when a phase's files have all gone up
    bool inside_ = false, again_ = false;
};

}  // namespace publish

// The notice of a successful session, under the wind-chill box.
inline constexpr char kFtpSuccessAnchor[] = "TxtWindChill";
inline constexpr char kFtpSuccessTitle[] = "FTP Message";

// The button bar as the session and the cycle switch it: items 0, 1, 4, 2,
// 3, 5 and 6 in that order.
void enableButtonBar(ButtonBar& bar, bool on);
