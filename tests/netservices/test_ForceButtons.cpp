// "Force FTP Now" and the frame the force buttons share, on the program's
// state (no widgets): the busy notice while the job runs, the field checks
// with the last failing label, the remote name's checks, and a passing press hiding the dialog for a forced job and
// bringing it back.
#include "support/ProgramFixture.h"

#include "core/ErrorPolicy.h"
#include "netservices/ForceButtons.h"
#include "support/JobDoubles.h"

namespace {

class ForceFtp : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        fill();
        p->windows().show(Form::OstrelFTPSetup);
    }

    void fill()
    {
        FtpSettings& f = p->settings.internet.ftp;
        f.FTPen = true;
        f.FTPServer = QStringLiteral("ftp.example.org");
        f.FTPRemoteFile = QStringLiteral("index.html");
        f.FTPUser = QStringLiteral("user");
        f.FTPPass = QStringLiteral("pass");
    }

    // Presses the button; the calls record themselves in `calls`.
    void press()
    {
        netservices::ForceDesk desk{p->internet, p->statusMessage, p->buttons};
        netservices::cmdFTP_Click(desk, {[this] { calls << "report"; }, [this] { calls << "pages"; },
                                         [this](const netservices::ForceFinished& finished) {
                                             calls << QStringLiteral("ftp dialog=%1 settings=%2")
                                                          .arg(p->windows().isVisible(Form::OstrelFTPSetup))
                                                          .arg(p->buttons.fmb[1].Enabled);
                                             finished();
                                         }});
    }

    QStringList shownTexts() const
    {
        QStringList t;
        for (const ShownBox& b : boxes.shown)
            t << b.text;
        return t;
    }

    QStringList calls;
};

TEST_F(ForceFtp, APassingPressRunsTheForcedJobWithTheDialogHidden)
{
    p->publishing.upload.summary_uploaded = true;
    press();
    EXPECT_EQ(calls, QStringList({"report", "pages", "ftp dialog=0 settings=0"}));
    EXPECT_FALSE(p->publishing.upload.summary_uploaded);  // the summary page goes up again
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelFTPSetup));
    EXPECT_TRUE(p->buttons.fmb[1].Enabled);
    EXPECT_EQ(sound.played.size(), 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ForceFtp, OnlyTheNoticeWhileTheUploadRuns)
{
    HeldJob upload;
    p->jobRules.attach(LongJob::FtpUpload, upload);
    upload.hold();
    press();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(p->statusWindow.Label1, "FTP is currently already busy uploading");
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelDisplay));
}

TEST_F(ForceFtp, FieldChecksNameTheLastFailingField)
{
    FtpSettings& f = p->settings.internet.ftp;
    const struct {
        const char* name;
        std::function<void()> edit;
        QString message;
        QString remote = QStringLiteral("index.html");
    } cases[] = {
        {"server", [&] { f.FTPServer = "ftp"; }, "The Remote FTP Server field has not been completed."},
        {"user", [&] { f.FTPUser = "u"; }, "The  FTP Username field has not been completed."},
        {"server and password", [&] { f.FTPServer = "ftp"; f.FTPPass = ""; },
         "The FTP Password field has not been completed."},
        {"template name", [&] { f.FTPRemoteFile = " MyHtml2"; },
         "The remote file name can not be the same as a template file name.\r\nPlease choose a different remote file name.",
         " MyHtml2.html"},  // completed in its box, also when it is refused
        {"invalid name", [&] { f.FTPRemoteFile = "a:b.html"; }, "The remote file name contains invalid characters.", "a:b.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        calls.clear();
        boxes.shown.clear();
        c.edit();
        press();
        EXPECT_EQ(calls, QStringList({"report", "pages"}));  // no job
        EXPECT_EQ(shownTexts(), QStringList{c.message});
        EXPECT_TRUE(p->buttons.fmb[1].Enabled);
        EXPECT_EQ(f.FTPRemoteFile, c.remote);
        EXPECT_FALSE(p->netServices.internetDialog.entsok && c.message.endsWith("completed."));
    }
}

TEST_F(ForceFtp, WithoutTimedFtpOrMailTheFieldsAreNotChecked)
{
    FtpSettings& f = p->settings.internet.ftp;
    f.FTPen = false;
    f.FTPServer.clear();
    f.FTPUser.clear();
    f.FTPRemoteFile = QStringLiteral("myweather");
    press();
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(f.FTPRemoteFile, "myweather");  // completed only for FTP, mail or local save
    f.LocalSave = true;
    calls.clear();
    press();
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(f.FTPRemoteFile, "myweather.html");
}

}  // namespace
