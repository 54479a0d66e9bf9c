#include "records/ChangeoverCheck.h"

#include "RecordsFixture.h"

#include <gtest/gtest.h>

namespace {

using records::ChangeoverTime;
using recordstest::at;

// The program's side of the check: flags, and a trace of what was called.
struct CheckRig {
    bool changebusy = false, coMailSent = false, revisitftp = false, revisitmail = false, revisitwu = false;
    QStringList trace;
    records::ChangeoverLatch latch;
    records::ChangeoverCheckSettings settings;
    records::ChangeoverCheckHooks hooks;

    CheckRig()
    {
        hooks.lockDialogs = [this] { trace << "lock"; };
        hooks.buildChangeoverMail = [this] { trace << QStringLiteral("mail built busy=%1").arg(changebusy); };
        hooks.DoChangeover = [this] { trace << QStringLiteral("changeover busy=%1").arg(changebusy); };
        hooks.lateChangeover = [this](const records::ChangeoverDecision& d) {
            trace << QStringLiteral("late %1 passed").arg(d.passed);
        };
        // The mail send defers itself while a changeover is busy.
        hooks.uploadmail = [this] {
            if (changebusy) {
                revisitmail = true;
                trace << "mail deferred";
            } else {
                trace << "mail sent";
            }
        };
        hooks.revisitmail = hooks.uploadmail;
        hooks.FTPupload = [this] { trace << QStringLiteral("ftp busy=%1").arg(changebusy); };
        hooks.wunderground = [this] { trace << "wu"; };
    }

    records::ChangeoverDecision block(const QDateTime& t)
    {
        coMailSent = false;
        return records::MailChangeover(t, settings, latch,
                                       {changebusy, coMailSent, revisitftp, revisitmail, revisitwu}, hooks);
    }
};

TEST(ChangeoverCheck, StationPcLocksBuildsTheMailFirstAndSendsItOnceAfterTheWork)
{
    CheckRig rig;
    rig.settings.mode = ChangeoverTime::NineAm;
    rig.settings.sendMail = true;
    rig.settings.MailList = {"07:00", "*CHANGE*", "18:00", "*CHANGE*"};
    rig.revisitftp = true;  // an upload that met a mail send earlier
    EXPECT_FALSE(rig.block(at(2026, 3, 5, 8, 59, 45)).run());
    EXPECT_EQ(rig.trace, QStringList{"ftp busy=0"});
    rig.trace.clear();

    EXPECT_TRUE(rig.block(at(2026, 3, 5, 8, 59, 55)).run());
    EXPECT_EQ(rig.trace, (QStringList{"lock", "mail built busy=1", "changeover busy=1", "mail deferred",
                                      "mail deferred", "mail sent"}));
    EXPECT_TRUE(rig.coMailSent);
    EXPECT_FALSE(rig.changebusy);
    EXPECT_FALSE(rig.revisitmail);

    // The rest of the window and the catch-up minute do nothing more.
    rig.trace.clear();
    for (int s : {57, 59})
        EXPECT_FALSE(rig.block(at(2026, 3, 5, 8, 59, s)).run());
    EXPECT_FALSE(rig.block(at(2026, 3, 5, 9, 0, 5)).run());
    EXPECT_TRUE(rig.trace.isEmpty());
    EXPECT_FALSE(rig.coMailSent);
}

TEST(ChangeoverCheck, MailSwitchOffQueuesNoMail)
{
    CheckRig rig;
    rig.settings.sendMail = false;
    rig.settings.MailList = {"*CHANGE*"};
    EXPECT_TRUE(rig.block(at(2026, 3, 5, 9, 0, 7)).run());  // the catch-up minute
    EXPECT_EQ(rig.trace, (QStringList{"lock", "mail built busy=1", "changeover busy=1"}));
    EXPECT_FALSE(rig.coMailSent);
}

TEST(ChangeoverCheck, LanClientRunsTheChangeoverWithoutBusyFlagLockOrMail)
{
    CheckRig rig;
    rig.settings.mode = ChangeoverTime::Midnight;
    rig.settings.client = true;
    rig.settings.sendMail = true;
    rig.settings.MailList = {"*CHANGE*"};
    EXPECT_TRUE(rig.block(at(2026, 3, 5, 23, 59, 52)).run());
    EXPECT_EQ(rig.trace, QStringList{"changeover busy=0"});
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
    EXPECT_EQ(rig.trace, (QStringList{"lock", "mail built busy=1", "late 1 passed", "changeover busy=1",
                                      "mail deferred", "mail deferred", "mail sent"}));
    EXPECT_TRUE(rig.coMailSent);
    rig.trace.clear();
    EXPECT_FALSE(rig.block(at(2026, 3, 5, 9, 1, 40)).run());
    EXPECT_TRUE(rig.trace.isEmpty());
}

// The start-up load's catch-up queues its mail for the check of the same
// block, once however many entries ask (also while another mail goes out:
// the mail job sends it after that one); nothing on a LAN client or with the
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
        const records::ChangeoverFlags flags{rig.changebusy, rig.coMailSent, rig.revisitftp,
                                             rig.revisitmail, rig.revisitwu};
        EXPECT_EQ(records::changeoverMailWanted(rig.settings), c.mailed);
        records::queueChangeoverMail(rig.settings, flags, rig.hooks);
        EXPECT_FALSE(rig.changebusy);
        EXPECT_EQ(rig.revisitmail, c.mailed);
        rig.block(at(2026, 3, 5, 10, 15, 0));
        EXPECT_EQ(rig.trace.count("mail sent"), c.mailed ? 1 : 0) << rig.trace.join(", ").toStdString();
    }
}

TEST(ChangeoverCheck, DeferredJobsRunInOrderWithTheirFlagsCleared)
{
    CheckRig rig;
    rig.revisitftp = rig.revisitmail = rig.revisitwu = true;
    rig.block(at(2026, 3, 5, 12, 0, 0));
    EXPECT_EQ(rig.trace, (QStringList{"ftp busy=0", "mail sent", "wu"}));
    EXPECT_TRUE(rig.coMailSent);
    EXPECT_FALSE(rig.revisitftp || rig.revisitmail || rig.revisitwu);
}

}  // namespace
