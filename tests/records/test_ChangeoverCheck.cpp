#include "records/ChangeoverCheck.h"

#include "RecordsFixture.h"
#include "support/JobDoubles.h"

#include <gtest/gtest.h>

namespace {

using records::ChangeoverTime;
using recordstest::at;

// The program's side of the check: the changeover's marks, the rules with
// the re-runs of the jobs that waited, and a trace of what was called.
struct CheckRig {
    bool coMailSent = false, mailOwed = false;
    QStringList trace;
    JobRules jobs;
    records::ChangeoverLatch latch;
    records::ChangeoverCheckSettings settings;
    records::ChangeoverCheckHooks hooks;

    CheckRig()
    {
        hooks.lockDialogs = [this] { trace << "lock"; };
        hooks.buildChangeoverMail = [this] { trace << "mail built"; };
        hooks.DoChangeover = [this] { trace << "changeover"; };
        hooks.lateChangeover = [this](const records::ChangeoverDecision& d) {
            trace << QStringLiteral("late %1 passed").arg(d.passed);
        };
        hooks.uploadmail = [this] { trace << "changeover mail asked for"; };
        ftp.onRun = [this] { trace << "ftp again"; };
        jobs.attach(LongJob::FtpUpload, ftp, [this] { ftp.start(); });
        jobs.attach(LongJob::Mail, mail, [this] { trace << "waiting mails again"; });
        jobs.attach(LongJob::WeatherNet, weather, [this] { trace << "wu again"; });
    }

    records::ChangeoverDecision block(const QDateTime& t)
    {
        coMailSent = false;
        return records::MailChangeover(t, settings, latch, {coMailSent, mailOwed}, jobs, hooks);
    }

    StandInJob ftp, mail, weather;
};

TEST(ChangeoverCheck, StationPcLocksBuildsTheMailFirstAndAsksForItOnceAfterTheWork)
{
    CheckRig rig;
    rig.settings.mode = ChangeoverTime::NineAm;
    rig.settings.sendMail = true;
    rig.settings.MailList = {"07:00", "*CHANGE*", "18:00", "*CHANGE*"};
    rig.jobs.owe(LongJob::FtpUpload);  // an upload that met a mail send earlier
    EXPECT_FALSE(rig.block(at(2026, 3, 5, 8, 59, 45)).run());
    EXPECT_EQ(rig.trace, QStringList{"ftp again"});
    rig.trace.clear();

    EXPECT_TRUE(rig.block(at(2026, 3, 5, 8, 59, 55)).run());
    EXPECT_EQ(rig.trace, (QStringList{"lock", "mail built", "changeover", "changeover mail asked for"}));
    EXPECT_TRUE(rig.coMailSent);
    EXPECT_FALSE(rig.mailOwed);

    // The rest of the window and the catch-up minute do nothing more.
    rig.trace.clear();
    for (int s : {57, 59})
        EXPECT_FALSE(rig.block(at(2026, 3, 5, 8, 59, s)).run());
    EXPECT_FALSE(rig.block(at(2026, 3, 5, 9, 0, 5)).run());
    EXPECT_TRUE(rig.trace.isEmpty());
    EXPECT_FALSE(rig.coMailSent);
}

TEST(ChangeoverCheck, MailSwitchOffAsksForNoMail)
{
    CheckRig rig;
    rig.settings.sendMail = false;
    rig.settings.MailList = {"*CHANGE*"};
    EXPECT_TRUE(rig.block(at(2026, 3, 5, 9, 0, 7)).run());  // the catch-up minute
    EXPECT_EQ(rig.trace, (QStringList{"lock", "mail built", "changeover"}));
    EXPECT_FALSE(rig.coMailSent);
}

TEST(ChangeoverCheck, LanClientRunsTheChangeoverWithoutLockOrMail)
{
    CheckRig rig;
    rig.settings.mode = ChangeoverTime::Midnight;
    rig.settings.client = true;
    rig.settings.sendMail = true;
    rig.settings.MailList = {"*CHANGE*"};
    EXPECT_TRUE(rig.block(at(2026, 3, 5, 23, 59, 52)).run());
    EXPECT_EQ(rig.trace, QStringList{"changeover"});
    EXPECT_FALSE(rig.coMailSent);
    EXPECT_FALSE(rig.block(at(2026, 3, 5, 23, 59, 58)).run());
}

// A day closed late after a silent link: noted before the work, then
// mailed like the catch-up minute's, once.
TEST(ChangeoverCheck, LateCloseIsNotedAndMailedOnce)
{
    CheckRig rig;
    rig.settings.sendMail = true;
    rig.settings.MailList = {"*CHANGE*", "*CHANGE*"};
    EXPECT_FALSE(rig.block(at(2026, 3, 5, 8, 59, 30)).run());
    EXPECT_EQ(rig.block(at(2026, 3, 5, 9, 1, 30)).kind, records::ChangeoverKind::Late);
    EXPECT_EQ(rig.trace,
              (QStringList{"lock", "mail built", "late 1 passed", "changeover", "changeover mail asked for"}));
    EXPECT_TRUE(rig.coMailSent);
    rig.trace.clear();
    EXPECT_FALSE(rig.block(at(2026, 3, 5, 9, 1, 40)).run());
    EXPECT_TRUE(rig.trace.isEmpty());
}

// The start-up load's catch-up leaves its mail owed to the check of the same
// block, once however many entries ask; nothing on a LAN client or with the
// switch off.
TEST(ChangeoverCheck, StartupCatchUpMailGoesOutWithTheCheck)
{
    struct Case {
        bool client, sendMail;
        QStringList MailList;
        bool mailed;
    };
    const Case cases[] = {
        {false, true, {"*CHANGE*", "07:00", "*CHANGE*"}, true},
        {false, true, {"07:00"}, false},
        {false, false, {"*CHANGE*"}, false},
        {true, true, {"*CHANGE*"}, false},
    };
    for (const Case& c : cases) {
        CheckRig rig;
        rig.settings.client = c.client;
        rig.settings.sendMail = c.sendMail;
        rig.settings.MailList = c.MailList;
        EXPECT_EQ(records::changeoverMailWanted(rig.settings), c.mailed);
        records::queueChangeoverMail(rig.settings, {rig.coMailSent, rig.mailOwed});
        EXPECT_EQ(rig.mailOwed, c.mailed);
        EXPECT_TRUE(rig.trace.isEmpty());  // nothing asked for yet
        rig.block(at(2026, 3, 5, 10, 15, 0));
        EXPECT_EQ(rig.trace.count("changeover mail asked for"), c.mailed ? 1 : 0)
            << rig.trace.join(", ").toStdString();
        EXPECT_FALSE(rig.mailOwed);
    }
}

// The re-runs at the end of every check: the FTP upload, then the mails that
// waited, then the changeover's own mail, each mark cleared; the
// weather-network upload never waits, so it is owed none.
TEST(ChangeoverCheck, TheJobsThatWaitedRunAgainInOrderWithTheirMarksCleared)
{
    CheckRig rig;
    rig.jobs.owe(LongJob::FtpUpload);
    rig.jobs.owe(LongJob::Mail);
    rig.mailOwed = true;
    rig.block(at(2026, 3, 5, 12, 0, 0));
    EXPECT_EQ(rig.trace, (QStringList{"ftp again", "waiting mails again", "changeover mail asked for"}));
    EXPECT_TRUE(rig.coMailSent);
    EXPECT_FALSE(rig.jobs.owed(LongJob::FtpUpload) || rig.jobs.owed(LongJob::Mail) || rig.mailOwed);
    rig.trace.clear();
    rig.block(at(2026, 3, 5, 12, 0, 10));
    EXPECT_TRUE(rig.trace.isEmpty());
    EXPECT_FALSE(rig.coMailSent);
}

}  // namespace
