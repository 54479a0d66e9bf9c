// The internet settings dialog as the user meets it (offscreen): opened from
// the main window's Internet command, it shows the stored settings, its rules
// answer clicks, "Done" stores what a restart shows again, and once the
// station runs its force buttons start their jobs.
#include "station/StationRecords.h"
#include "ui/DesktopFixture.h"

#include "app/MailJobs.h"
#include "app/WeatherNetJobs.h"
#include "netservices/WeatherNetCycle.h"
#include "core/ValueHelpers.h"
#include "platform/UpDownPicker.h"
#include "support/PickerClicks.h"
#include "ui/MainCommands.h"
#include "ui/MainWindow.h"
#include "support/NetPeers.h"
#include "support/TransportPeers.h"
#include "support/WaitLimit.h"
#include "support/XDesktop.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

namespace {

// Notes a widget's hide, and a count read when it is shown again.
class VisibilityWatch : public QObject {
public:
    VisibilityWatch(QWidget& w, std::function<int()> count) : w_(w), count_(std::move(count))
    {
        w_.installEventFilter(this);
    }
    ~VisibilityWatch() override { w_.removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &w_ && e->type() == QEvent::Hide)
            hidden = true;
        if (o == &w_ && e->type() == QEvent::Show && hidden && countAtShow < 0)
            countAtShow = count_();
        return false;
    }
    bool hidden = false;
    int countAtShow = -1;

private:
    QWidget& w_;
    std::function<int()> count_;
};

class InternetDialogWindow : public DesktopTest {
protected:
    QByteArray storedIni() const
    {
        return "[Main]\r\nHasRun=True\r\nLatitude=51.5\r\nLongitude=-0.12\r\n[FTP]\r\n"
               "FTPen=True\r\nFTPServer=ftp.example.org\r\nFTPRemDir=public_html\r\nFTPRemoteFile=weather.html\r\n"
               "FTPUser=me\r\nFTPPass=" + helpers::Encrypt("ftp pw", 0).toLatin1() + "\r\nFTPHours=1\r\n"
               "FTPMins=30\r\nEMailEn=True\r\nMailServer=127.0.0.1:2525\r\nMailTo=to@example.org\r\n"
               "MailMyAddr=me@example.org\r\nnumofentries=2\r\nMailList(0)=18:00\r\nMailList(1)=*C\r\n"
               "Dial=True\r\nHangup=True\r\nWUactive=True\r\nWUmins=15\r\nWUuser=KX1\r\nWUpass="
               + helpers::Encrypt("wu pw", 0).toLatin1() + "\r\nAdditional_Files=/srv/a.txt\r\nUploadCount=3\r\n";
    }
    template <typename T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    static void click(QWidget& w, const char* name)
    {
        QWidget* c = child<QWidget>(w, name);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
    }
    static void arrowUp(QWidget& w, const char* picker, int times = 1)
    {
        clickArrow(*child<UpDownPicker>(w, picker), PickerArrow::Up, times);
    }
    // The [FTP] section of a settings file.
    static QByteArray ftpSection(const QByteArray& ini)
    {
        const qsizetype from = ini.indexOf("[FTP]\r\n");
        const qsizetype to = ini.indexOf("\r\n[", from);
        return from < 0 ? QByteArray() : ini.mid(from, to < 0 ? -1 : to - from);
    }
    static QString text(QWidget& w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    static bool ticked(QWidget& w, const char* name) { return child<QCheckBox>(w, name)->isChecked(); }
    static QStringList items(QWidget& w)
    {
        QStringList l;
        auto* list = child<QListWidget>(w, "MailList");
        for (int i = 0; i < list->count(); ++i)
            l << list->item(i)->text();
        return l;
    }
};

TEST_F(InternetDialogWindow, ShowsTheStoredSettingsAndItsRulesAnswerClicks)
{
    start(storedIni());
    EXPECT_TRUE(mainCommandAvailable(p->commands, QStringLiteral("mnuInternet")));
    p->publishing.TimerFTP.start();
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        EXPECT_FALSE(p->publishing.TimerFTP.isActive());  // activation stops the FTP schedule
        EXPECT_EQ(w.windowTitle(), "Ostrel FTP / Email Setup");
        EXPECT_TRUE(ticked(w, "ChkEnableFTP"));
        EXPECT_TRUE(ticked(w, "ChkSendMail"));
        EXPECT_TRUE(ticked(w, "chkWU"));
        EXPECT_TRUE(ticked(w, "ChkHangup"));
        EXPECT_EQ(text(w, "TxtFTPServer"), "ftp.example.org");
        EXPECT_EQ(text(w, "TxtFTPPass"), "ftp pw");
        EXPECT_EQ(child<QLineEdit>(w, "TxtFTPPass")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(text(w, "TxtHours"), "1");
        EXPECT_EQ(text(w, "TxtMins"), "30");
        EXPECT_EQ(text(w, "txtWUmins"), "15");
        EXPECT_EQ(text(w, "txtUploads"), "3");
        EXPECT_EQ(text(w, "TxtMailTimeHours"), "00");
        EXPECT_EQ(items(w), QStringList({"*CHANGE*", "18:00"}));
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtFTPfiles")->toPlainText(), "/srv/a.txt");
        EXPECT_TRUE(child<QLineEdit>(w, "txtWUuser")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(w, "txtHWUser")->isEnabled());
        // Start-up is not complete: no force button; "Hangup Now" and "Done" always.
        for (const char* b : {"cmdFTP", "cmdMail", "cmdUpload"})
            EXPECT_FALSE(child<QPushButton>(w, b)->isEnabled()) << b;
        EXPECT_TRUE(child<QPushButton>(w, "Command5")->isEnabled());
        shoot(w, "OstrelFTPSetup-desktop");

        // FTP and "e-mail too" exclude each other; mail off clears and
        // disables "e-mail too"; dial-up off clears and disables hang-up.
        click(w, "ChkDoEmailToo");
        EXPECT_TRUE(ticked(w, "ChkDoEmailToo"));
        EXPECT_FALSE(ticked(w, "ChkEnableFTP"));
        click(w, "ChkEnableFTP");
        EXPECT_FALSE(ticked(w, "ChkDoEmailToo"));
        click(w, "ChkDoEmailToo");
        click(w, "ChkSendMail");
        EXPECT_FALSE(ticked(w, "ChkDoEmailToo"));
        EXPECT_FALSE(child<QCheckBox>(w, "ChkDoEmailToo")->isEnabled());
        click(w, "ChkSendMail");
        EXPECT_TRUE(child<QCheckBox>(w, "ChkDoEmailToo")->isEnabled());
        click(w, "ChkEnableFTP");
        click(w, "ChkDial");
        EXPECT_FALSE(ticked(w, "ChkHangup"));
        EXPECT_FALSE(child<QCheckBox>(w, "ChkHangup")->isEnabled());
        click(w, "chkWU");
        EXPECT_FALSE(child<QLineEdit>(w, "txtWUuser")->isEnabled());
        click(w, "chkWU");

        // The pickers: hours to 24 carries 0 minutes; the network interval
        // steps from 15 through 20 to 30.
        arrowUp(w, "VScroll1", 30);
        EXPECT_EQ(text(w, "TxtHours"), "24");
        EXPECT_EQ(text(w, "TxtMins"), "0");
        arrowUp(w, "VScroll2");
        EXPECT_EQ(text(w, "TxtMins"), "0");
        arrowUp(w, "VScroll3", 2);
        EXPECT_EQ(text(w, "txtWUmins"), "30");

        // A time near the 9:00 am changeover is the changeover entry; others
        // go in text order; Remove takes the selected one.
        arrowUp(w, "VScroll5", 7);
        arrowUp(w, "VScroll6", 15);
        EXPECT_EQ(text(w, "TxtMailTimeHours"), "07");
        EXPECT_EQ(text(w, "TxtMailTimeMins"), "15");
        click(w, "Command2");
        arrowUp(w, "VScroll5");
        arrowUp(w, "VScroll6", 44);
        EXPECT_EQ(text(w, "TxtMailTimeMins"), "59");
        click(w, "Command2");
        EXPECT_EQ(items(w), QStringList({"*CHANGE*", "*CHANGE*", "07:15", "18:00"}));
        click(w, "Command3");  // nothing selected
        EXPECT_EQ(items(w).size(), 4);
        child<QListWidget>(w, "MailList")->setCurrentRow(1);
        click(w, "Command3");
        EXPECT_EQ(items(w), QStringList({"*CHANGE*", "07:15", "18:00"}));

        // APRS without a location: the warning, and the box still ticks.
        p->settings.location.Latitude = "999";
        click(w, "chkAPRS");
        EXPECT_TRUE(ticked(w, "chkAPRS"));
        ASSERT_FALSE(boxes.shown.isEmpty());
        EXPECT_EQ(boxes.shown.last().text, "Can't select upload to APRS as there is\r\nno valid location data entered yet");
        click(w, "chkAPRS");
        p->settings.location.Latitude = "51.5";

        // Browse for a file to attach.
        fileDialogs.answers = {"/var/log/a.log"};
        click(w, "Command4");
        EXPECT_EQ(text(w, "TxtMailAttach"), "/var/log/a.log");
        shoot(w, "OstrelFTPSetup-edited");

        // A changeover locks the open dialog and gives it back.
        p->dialogLocks.internet = {QStringLiteral("Temporarily Locked"), false};
        desktop->refreshAll();
        EXPECT_EQ(w.windowTitle(), "Temporarily Locked");
        EXPECT_FALSE(w.isEnabled());
        p->dialogLocks.internet = SettingsDialogLocks().internet;
        desktop->refreshAll();
        EXPECT_TRUE(w.isEnabled());
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_FALSE(desktop->widget(Form::OstrelFTPSetup)->isVisible());
    EXPECT_TRUE(p->windows().mainEnabled());
    EXPECT_TRUE(p->publishing.TimerFTP.isActive());  // "Done" starts the FTP schedule again
    EXPECT_EQ(p->IniFile.GetSetting("FTP", "FTPHours", ""), "24");
    EXPECT_EQ(p->IniFile.GetSetting("FTP", "MailList(1)", ""), "07:15");
}

// The dial-up boxes keep their captions and settings, but neither they nor
// their tool tips promise dialling: this computer dials nothing.
TEST_F(InternetDialogWindow, DialUpBoxesSayTheyAreNotUsedHere)
{
    start(storedIni());
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        shoot(w, "OstrelFTPSetup-dialup");
        for (const char* box : {"ChkDial", "ChkHangup"}) {
            SCOPED_TRACE(box);
            auto* b = child<QCheckBox>(w, box);
            EXPECT_TRUE(b->toolTip().startsWith("Not used on this computer")) << b->toolTip().toStdString();
            EXPECT_TRUE(b->isChecked());  // as stored
        }
        EXPECT_EQ(child<QCheckBox>(w, "ChkDial")->text(), "Let Ostrel dial the connection as required?");
        auto* note = child<QLabel>(w, "lblDialNote");
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains("not used on this computer"));
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
}

TEST_F(InternetDialogWindow, DoneStoresWhatARestartShows)
{
    start(storedIni());
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        auto* server = child<QLineEdit>(w, "TxtFTPServer");
        server->selectAll();
        QTest::keyClicks(server, "ftp.example.net");
        auto* pass = child<QLineEdit>(w, "txtWUpass");
        pass->selectAll();
        QTest::keyClicks(pass, "new pw");
        auto* to = child<QLineEdit>(w, "TxtMailTo");
        to->selectAll();
        QTest::keyClicks(to, "bad address");
        click(w, "ChkDial");
        click(w, "Command1");  // refused: the dialog stays with the entries
        EXPECT_EQ(boxes.shown.last().text, "The \"Mail To\" entry appears invalid.");
        EXPECT_TRUE(w.isVisible());
        to->selectAll();
        QTest::keyClicks(to, "friend@example.org");
        auto* files = child<QPlainTextEdit>(w, "txtFTPfiles");
        files->setFocus();
        files->moveCursor(QTextCursor::End);
        QTest::keyClicks(files, ",");
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(p->netServices.creds.wunderpass, "new pw");
    const QByteArray saved = read("Ostrel.ini");
    EXPECT_FALSE(saved.contains("new pw"));
    EXPECT_TRUE(saved.contains("\r\nFTPServer=ftp.example.net\r\n"));
    EXPECT_TRUE(saved.contains("\r\nAdditional_Files=/srv/a.txt\r\n"));  // the trailing comma goes

    // A restart shows the same settings.
    p.reset();
    start(saved);
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        EXPECT_EQ(text(w, "TxtFTPServer"), "ftp.example.net");
        EXPECT_EQ(text(w, "txtWUpass"), "new pw");
        EXPECT_EQ(text(w, "TxtMailTo"), "friend@example.org");
        EXPECT_EQ(text(w, "TxtMailcc"), "null");
        EXPECT_FALSE(ticked(w, "ChkDial"));
        EXPECT_FALSE(ticked(w, "ChkHangup"));
        EXPECT_FALSE(child<QCheckBox>(w, "ChkHangup")->isEnabled());
        EXPECT_EQ(items(w), QStringList({"*CHANGE*", "18:00"}));
        EXPECT_EQ(text(w, "TxtHours"), "1");
        EXPECT_EQ(text(w, "TxtMins"), "30");
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(ftpSection(read("Ostrel.ini")), ftpSection(saved));  // saved again unchanged
}

// Once start-up is complete the force buttons are open; "Force Email Now"
// hides the dialog, sends the mail to the server and shows the dialog again.
TEST_F(InternetDialogWindow, ForceEmailNowSendsAndTheDialogComesBack)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    QByteArray ini = storedIni();
    ini.replace("MailServer=127.0.0.1:2525", "MailServer=127.0.0.1:" + QByteArray::number(smtp.port()));
    start(ini);
    p->stationLink.link.fullystarted = true;
    p->netServices.poSendMail = std::make_unique<platform::MailSender>();
    bool hiddenDuringSend = false, shownAgain = false;
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        for (const char* b : {"cmdFTP", "cmdMail", "cmdUpload"})
            EXPECT_TRUE(child<QPushButton>(w, b)->isEnabled()) << b;
        shoot(w, "OstrelFTPSetup-started");
        // The dialog goes away with the click and comes back only once the
        // server has the mail.
        VisibilityWatch watch(w, [&] { return smtp.messageCount(); });
        click(w, "cmdMail");
        // The send goes on after the click; the dialog comes back at its end.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p->mailJobs->job.running() && w.isVisible(); }, HungMs));
        hiddenDuringSend = watch.hidden && watch.countAtShow == 1;
        shownAgain = w.isVisible();
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(smtp.messageCount(), 1);
    EXPECT_TRUE(hiddenDuringSend);
    EXPECT_TRUE(shownAgain);
}

// "Force Email Now" is open only while the mail's server, recipient and
// sender each look complete: at the dialog's activation, with station blocks
// coming while it is open, and when it comes back after "Force Upload Now"
// (blocks came while it was away), as the other two force buttons are.
TEST_F(InternetDialogWindow, ForceEmailNowIsOpenOnlyWithTheMailFieldsComplete)
{
    struct Case {
        const char* name;
        QByteArray ftpKeys;
        bool open;
    };
    const Case cases[] = {
        {"mail fields empty", {}, false},
        {"mail fields complete",
         "MailServer=127.0.0.1:2525\r\nMailTo=to@example.org\r\nMailMyAddr=me@example.org\r\n", true},
        {"recipient short", "MailServer=127.0.0.1:2525\r\nMailTo=a@b\r\nMailMyAddr=me@example.org\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 30));
        start("[Main]\r\nHasRun=True\r\n[FTP]\r\n" + c.ftpKeys);
        // The station runs and the graphs are shown.
        feedBlock(stationtest::Block().bytes());
        feedBlock(stationtest::Block().bytes());
        p->graphing.graph.activity.GraphsDisplayed = true;
        ASSERT_TRUE(p->run.fullystarted);
        // A block while the dialog is open, shown as after every event.
        const auto aBlock = [&] {
            feedBlock(stationtest::Block().bytes());
            desktop->refreshAll();
        };
        QList<bool> mailOpen, uploadOpen;
        whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
            QApplication::processEvents();
            const auto note = [&] {
                mailOpen << child<QPushButton>(w, "cmdMail")->isEnabled();
                uploadOpen << child<QPushButton>(w, "cmdUpload")->isEnabled();
            };
            note();  // at activation
            aBlock();
            note();
            // Force Upload Now: blocks come while the dialog is away.
            VisibilityWatch watch(w, [] { return 0; });
            QTimer::singleShot(0, &w, aBlock);
            click(w, "cmdUpload");
            EXPECT_TRUE(QTest::qWaitFor([&] { return watch.countAtShow >= 0 && !p->weatherNetJobs->cycle.running(); },
                                        HungMs));
            EXPECT_TRUE(watch.hidden);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            if (p->windows().isVisible(Form::OstrelDisplay))
                emit p->TimDisplay.tick();  // the notice closes
            QApplication::processEvents();
            note();  // back
            aBlock();
            note();
            click(w, "Command1");
        });
        EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
        EXPECT_TRUE(untilCommandDone(p->windows()));
        EXPECT_EQ(mailOpen, QList<bool>(4, c.open));
        EXPECT_EQ(uploadOpen, QList<bool>(4, true));
    }
}

// The force buttons follow their fields as they are typed, with no station
// data coming in: clearing the recipient greys "Force Email Now" at once and
// typing one opens it again; "Force Upload Now" follows a network's box and
// its station ID, "Force FTP Now" the FTP server.
TEST_F(InternetDialogWindow, ForceButtonsFollowTheirFieldsAsTheyAreTyped)
{
    start(storedIni());
    p->stationLink.link.fullystarted = true;  // started; no block comes meanwhile
    QList<bool> mail, upload, ftp;
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        auto* mailTo = child<QLineEdit>(w, "TxtMailTo");
        const auto note = [&] {
            mail << child<QPushButton>(w, "cmdMail")->isEnabled();
            upload << child<QPushButton>(w, "cmdUpload")->isEnabled();
            ftp << child<QPushButton>(w, "cmdFTP")->isEnabled();
        };
        note();  // as opened: all complete
        mailTo->setFocus();
        mailTo->selectAll();
        QTest::keyClick(mailTo, Qt::Key_Backspace);
        note();  // the recipient cleared
        QTest::keyClicks(mailTo, QStringLiteral("to@"));
        note();  // three characters: still short
        QTest::keyClicks(mailTo, QStringLiteral("example.org"));
        note();  // complete again
        // Weather Underground's station ID and password cleared: its upload
        // is short of its details; a station ID typed completes them.
        for (const char* name : {"txtWUuser", "txtWUpass"}) {
            auto* box = child<QLineEdit>(w, name);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        note();
        QTest::keyClicks(child<QLineEdit>(w, "txtWUuser"), QStringLiteral("KXYZ12"));
        note();
        // The FTP server cleared with timed FTP on; unticking timed FTP
        // leaves nothing for "Force FTP Now" to ask for.
        auto* server = child<QLineEdit>(w, "TxtFTPServer");
        server->selectAll();
        QTest::keyClick(server, Qt::Key_Backspace);
        note();
        click(w, "ChkEnableFTP");
        note();
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(mail, QList<bool>({true, false, false, true, true, true, true, true}));
    EXPECT_EQ(upload, QList<bool>({true, true, true, true, false, true, true, true}));
    EXPECT_EQ(ftp, QList<bool>({true, true, true, true, true, true, false, true}));
}

// The Internet dialog is modal to the main window until its Done, also
// after a force button has hidden it for its job and brought it back: the
// main window's Settings > Comms/Files and Exit are refused all along.
TEST_F(InternetDialogWindow, AfterAForcedUploadTheDialogStaysModalUntilItsDone)
{
    WeatherNetPeer wu;
    ASSERT_TRUE(wu.ok());
    start(storedIni() + "WUhost=" + wu.host().toLatin1() + "\r\n");
    p->stationLink.link.fullystarted = true;
    Form1* main = desktop->mainWindow();
    ASSERT_TRUE(main);
    connectMainCommands(p->commands, *main);
    // A button's menu item chosen with the mouse; false when the button's
    // click opened no menu.
    const auto choose = [&](int button, const char* menu, const char* item) {
        QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("fmb_%1").arg(button)), Qt::LeftButton);
        QMenu* m = main->menu(QString::fromLatin1(menu));
        if (!m || !m->isVisible())
            return false;
        QAction* a = main->findChild<QAction*>(QString::fromLatin1(item));
        EXPECT_TRUE(a && a->isEnabled()) << item;
        const QPoint at = m->actionGeometry(a).center();
        QTest::mouseMove(m, at);
        QTest::mouseClick(m, Qt::LeftButton, {}, at);
        return true;
    };
    struct Refusal {
        bool mainDisabled, commsRefused, exitRefused;
    };
    const auto tryTheMainWindow = [&] {
        const Refusal r{!main->isEnabled(), !choose(1, "mnuSetup", "SetupComms"), !choose(0, "mnuExit", "mnuExit1")};
        EXPECT_FALSE(p->windows().isVisible(Form::Form2));
        EXPECT_EQ(process.endCount, 0);
        if (p->windows().isVisible(Form::Form2))
            p->windows().hide(Form::Form2);  // a refusal that failed leaves nothing open
        return r;
    };
    Refusal beforeForce{}, afterForce{};
    int requestsAtReturn = -1;
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        beforeForce = tryTheMainWindow();
        VisibilityWatch watch(w, [&] { return int(wu.requests().size()); });
        click(w, "cmdUpload");
        EXPECT_TRUE(QTest::qWaitFor([&] { return watch.countAtShow >= 0; }, HungMs));
        requestsAtReturn = watch.countAtShow;
        afterForce = tryTheMainWindow();
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(requestsAtReturn, 1);
    for (const Refusal& r : {beforeForce, afterForce}) {
        EXPECT_TRUE(r.mainDisabled);
        EXPECT_TRUE(r.commsRefused);
        EXPECT_TRUE(r.exitRefused);
    }

    // After Done both work again.
    bool commsShown = false;
    whenShown(desktop, Form::Form2, [&](QWidget& w) {
        commsShown = true;
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(choose(1, "mnuSetup", "SetupComms"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_TRUE(commsShown);
    EXPECT_TRUE(choose(0, "mnuExit", "mnuExit1"));
    EXPECT_EQ(process.endCount, 1);
}

// What the desktop is asked to do with the program's windows, in order:
// each one shown or raised ("frmTip raised"), by name.
class StackingLog : public QObject {
public:
    StackingLog() { qApp->installEventFilter(this); }
    ~StackingLog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isWindow() && (e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange))
            steps << w->objectName() + (e->type() == QEvent::Show ? QStringLiteral(" shown") : QStringLiteral(" raised"));
        return false;
    }
    // The last of the steps of these windows.
    QString last(const QStringList& windows) const
    {
        for (qsizetype i = steps.size() - 1; i >= 0; --i)
            if (windows.contains(steps[i].section(QLatin1Char(' '), 0, 0)))
                return steps[i];
        return {};
    }
    QStringList steps;
};

// The force buttons with nothing set up: Force Upload Now's status message
// (which stays above the other windows) and Force FTP Now's balloon about
// the missing templates show while the dialog is away, the balloon is raised
// above the dialog when it comes back (also once the dialog is activated),
// and the dialog comes back where the user left it. (On a desktop with a
// window manager: InternetDialogOnADesktop.)
TEST_F(InternetDialogWindow, ForceButtonsWithNothingSetUpShowTheirNoticesAboveTheDialogThatComesBackInPlace)
{
    start();
    p->stationLink.link.fullystarted = true;
    struct Press {
        const char* button;
        QString noticeStep;  // the notice's last step, after the dialog's
    };
    const Press presses[] = {{"cmdUpload", {}}, {"cmdFTP", QStringLiteral("frmTip raised")}};
    QStringList statusTexts, lastSteps;
    QList<QPoint> places;
    QList<bool> statusOnTop;
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        w.move(w.pos() + QPoint(37, 23));  // placed by the user
        QApplication::processEvents();
        places << w.pos();
        for (const Press& press : presses) {
            StackingLog log;
            VisibilityWatch watch(w, [] { return 0; });
            click(w, press.button);
            EXPECT_TRUE(QTest::qWaitFor([&] { return watch.countAtShow >= 0 && !p->weatherNetJobs->cycle.running(); }, HungMs));
            EXPECT_TRUE(watch.hidden) << press.button;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            places << w.pos();
            statusTexts << (p->windows().isVisible(Form::OstrelDisplay) ? p->statusWindow.Label1 : QString());
            QWidget* status = desktop->widget(Form::OstrelDisplay);
            statusOnTop << (status && status->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            lastSteps << log.last({QStringLiteral("OstrelFTPSetup"), QStringLiteral("frmTip")});
            if (p->windows().isVisible(Form::OstrelDisplay))
                emit p->TimDisplay.tick();  // the message closes
        }
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    ASSERT_EQ(statusTexts.size(), 2);
    EXPECT_EQ(statusTexts[0], netservices::wutext::ForcedUpload);
    EXPECT_TRUE(statusOnTop[0]);
    ASSERT_FALSE(raised.isEmpty());
    EXPECT_EQ(raised.last().title, QStringLiteral("Template error"));
    EXPECT_EQ(lastSteps[1], presses[1].noticeStep);
    for (const QPoint& at : places)
        EXPECT_EQ(at, places.first()) << at.x() << "," << at.y();
}

// The same on a desktop, where a window manager frames, places and stacks
// the windows: Xvfb with openbox. The test runs itself again there (on the
// xcb platform) unless it runs there already. The window manager stacks the
// notice above the dialog, and the dialog's frame comes back where it was,
// time after time.
using InternetDialogOnADesktop = InternetDialogWindow;

TEST_F(InternetDialogOnADesktop, ForceUploadsNoticeIsSeenAboveTheDialogThatComesBackWhereItWas)
{
    if (XDesktop::runsElsewhere())
        return;
    Form1* main = startFramed();
    ASSERT_TRUE(main);
    p->TimDisplay.setInterval(10 * HungMs);  // the notice stays until the test has looked
    QPoint placed;  // where the window manager placed the dialog, as the X server has it
    int noticesAbove = 0, placedBack = 0;
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // Placed, and the program knows where (what it would keep).
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w.frameGeometry().size() != w.size() && XDesktop::placeOf(w.winId()) == w.geometry().topLeft(); },
            HungMs));
        placed = XDesktop::placeOf(w.winId());
        // Each time the window manager stacks the notice above the dialog
        // and the dialog comes back where it was. (Once one did not, no
        // more waits for the others.)
        for (int round = 0; round < 3; ++round) {
            VisibilityWatch watch(w, [] { return 0; });
            click(w, "cmdUpload");
            EXPECT_TRUE(QTest::qWaitFor([&] { return watch.countAtShow >= 0 && !p->weatherNetJobs->cycle.running(); }, HungMs));
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            QWidget* notice = desktop->widget(Form::OstrelDisplay);
            if (notice && noticesAbove == round
                && QTest::qWaitFor([&] { return XDesktop::stacksAbove(notice->winId(), w.winId()); }, HungMs))
                ++noticesAbove;
            if (placedBack == round && QTest::qWaitFor([&] { return XDesktop::placeOf(w.winId()) == placed; }, HungMs))
                ++placedBack;
            else if (placedBack == round)
                ADD_FAILURE() << "back at " << XDesktop::placeOf(w.winId()).x() << "," << XDesktop::placeOf(w.winId()).y()
                              << ", was at " << placed.x() << "," << placed.y();
            emit p->TimDisplay.tick();  // the notice closes
        }
        click(w, "Command1");
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(noticesAbove, 3);
    EXPECT_EQ(placedBack, 3);
}

TEST_F(InternetDialogWindow, OnASmallScreenTheDialogScrolls)
{
    // The test's screen (800 x 600) is smaller than the dialog, as a full
    // HD screen is at a scale factor of 2.
    start(storedIni());
    p->windows().show(Form::OstrelFTPSetup);
    QWidget* w = desktop->widget(Form::OstrelFTPSetup);
    const QSize screen = w->screen()->availableGeometry().size();
    EXPECT_LE(w->width(), screen.width());
    EXPECT_LE(w->height(), screen.height());
    auto* scroll = w->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    QPushButton* done = child<QPushButton>(*w, "Command1");
    scroll->ensureWidgetVisible(done);  // Done is there to reach
    EXPECT_TRUE(done->visibleRegion().boundingRect().isValid());
    shoot(*w, "OstrelFTPSetup-small-screen");
}

}  // namespace
