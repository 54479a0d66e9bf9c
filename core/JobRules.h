#pragma once
// The rules between the program's long jobs, in one place. Each job asks
// them when it starts work and reads the others' state through them (each
// job's own state, read through the job); app/ hands them the jobs.
//
// Which job waits for which. A job that waits defers itself and is owed a
// re-run (below):
// - a mail waits while an FTP upload or a weather-network upload runs, tested
//   in that order, both when it is asked for and when its turn in the mail
//   queue comes;
// - an FTP upload waits while a mail is being sent, unless that mail's
//   "e-mail too" follow-up started it;
// - a weather-network upload waits for no job.
// What else holds while they run:
// - the FTP schedule's tick and the serial watchdog's tick do nothing while
//   any of the three runs;
// - no alarm mail is asked for while a mail is being sent;
// - a force button only shows its busy notice while its job runs;
// - the LAN server answers that it is busy while an FTP upload runs, and the
//   graphs leave the Display button to the FTP upload while it runs;
// - a job hangs up the line (when asked to) only when the others that need
//   it are done (each says which).
// The daily changeover runs inside one block's pass: no step of another job
// runs meanwhile, so none waits for it; the mail it asks for joins the mail
// queue after its work, in the mail's turn below.
//
// The re-runs, at the end of every changeover check (a later block's), in
// this order: the FTP upload, then the mails that waited (each as the kind of
// mail it is), each mark cleared before its job runs again.
#include <array>
#include <functional>

class Job;

// The long jobs whose runs other work looks at.
enum class LongJob { FtpUpload, Mail, WeatherNet };

class JobRules {
public:
    // The job and what runs it again after it waited (app/ fills them).
    void attach(LongJob which, const Job& job, std::function<void()> rerun = {});

    // The job runs now (read through the job).
    bool runs(LongJob which) const;
    // One of the three runs: the FTP schedule's and the serial watchdog's
    // ticks do nothing.
    bool anyRuns() const;

    // A mail asked for now, or at its turn in the queue, waits.
    bool mailWaits() const { return runs(LongJob::FtpUpload) || runs(LongJob::WeatherNet); }
    // An FTP upload waits (startedByMail: a mail's follow-up started it).
    bool ftpUploadWaits(bool startedByMail) const { return !startedByMail && runs(LongJob::Mail); }

    // A job that waited is owed a re-run.
    void owe(LongJob which);
    bool owed(LongJob which) const;

    // The turns of the re-runs, in their order: turn(which, owed) for each
    // job that can wait (the FTP upload, then the mail), its mark cleared
    // first. rerun() runs the job again.
    void takeTurns(const std::function<void(LongJob which, bool owed)>& turn);
    void rerun(LongJob which) const;

private:
    struct Entry {
        const Job* job = nullptr;
        std::function<void()> rerun;
        bool owed = false;
    };
    const Entry& entry(LongJob which) const { return jobs_[size_t(which)]; }
    Entry& entry(LongJob which) { return jobs_[size_t(which)]; }

    std::array<Entry, 3> jobs_;
};
