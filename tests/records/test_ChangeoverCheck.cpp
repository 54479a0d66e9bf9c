#include "records/ChangeoverCheck.h"

#include "RecordsFixture.h"

#include <gtest/gtest.h>

namespace {

using records::ChangeoverTime;
using recordstest::at;

// The program's side of the check: flags, and a trace of what was called.
struct CheckRig {
    bool changebusy = false, coMailSent = false, revisitftp = false, revisitmail = false, revisitwu = false,
         emailbusy = false;
    QStringList trace;
    records::ChangeoverLatch latch;
    records::ChangeoverCheckSettings settings;
    records::ChangeoverCheckHooks hooks;

    CheckRig()
    {
        hooks.lockDialogs = [this] { trace << "lock"; };
        hooks.buildChangeoverMail = [this] { trace << QStringLiteral("mail built busy=%1").arg(changebusy); };
        hooks.DoChangeover = [this] { trace << QStringLiteral("changeover busy=%1").arg(changebusy); };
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
                                       {changebusy, coMailSent, revisitftp, revisitmail, revisitwu, emailbusy}, hooks);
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

TEST(ChangeoverCheck, MailSwitchOffOrASendRunningQueuesNoMail)
{
    for (bool emailbusy : {false, true}) {
        CheckRig rig;
        rig.settings.sendMail = emailbusy;  // off, or on while a send runs
        rig.settings.MailList = {"*CHANGE*"};
        rig.emailbusy = emailbusy;
        EXPECT_TRUE(rig.block(at(2026, 3, 5, 9, 0, 7)).run());  // the catch-up minute
        EXPECT_EQ(rig.trace, (QStringList{"lock", "mail built busy=1", "changeover busy=1"}));
        EXPECT_FALSE(rig.coMailSent);
    }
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
