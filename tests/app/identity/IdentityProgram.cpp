/*
 * Prepares the program folder and builds the program the way the application's entry does.
 * prepareFolder writes the settings file and the templates, which must be in place before an
 * IdentityProgram is made. The constructor registers the forms, hands the windows and a scripted
 * port to Program while keeping plain pointers to them, connects the main commands, runs the
 * program's entry, and ends the splash on the run's clock. The destructor removes the program
 * before the instance lock, then delivers the pending deferred deletions.
 */
#include "app/identity/IdentityProgram.h"

#include "platform/Clock.h"
#include "platform/Services.h"
#include "support/EveryTag.h"

#include "app/ProgramEntry.h"
#include "app/Shutdown.h"
#include "core/ValueHelpers.h"
#include "ui/DesktopWindows.h"
#include "ui/FormRegistry.h"
#include "ui/MainCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace identity {
namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    // When the file cannot be opened, nothing is written and no error is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
}

const char* const kSummaryTags[] = {
    "SUMMAXTEMP", "SUMMINTEMP", "SUMMAXHUMI", "SUMMINHUMI", "SUMMAXDEWP", "SUMMINDEWP", "SUMMINCHIL",
    "SUMMAXHIND", "SUMMAXBARO", "SUMMINBARO", "SUMMAXWIND", "SUMAXINTMP", "SUMININTMP", "SUMAVGTEMP",
    "SUMAVMXTMP", "SUMAVMNTMP", "SUMAVGHUMI", "SUMAVMXHUM", "SUMAVMNHUM", "SUMAVDEWPT", "SUMAVMAXDP",
    "SUMAVMINDP", "SUBAVMINWC", "SUBAVMAXHI", "SUBAVGBARO", "SUBAVMXBAR", "SUBAVMNBAR", "SUBAVINTMP",
    "SUBAVMXITP", "SUBAVMNITP", "SUBDAYWTRN", "SUBMXRNRAT", "SUBRAINTOT", "SUBMXAVWND", "SUBMXAWDIR",
    "SUBRAINDYS", "SUBDAYSNRN", "SUBLSTRAIN", "SUBCHGTIME", "SUBPERCOVD",
};

QByteArray settingsText(const FolderSettings& s)
{
    const QByteArray host = s.weatherNetHost.toLatin1();
    // Lines end in CRLF, and the local path is written in the local 8-bit encoding. Both upload
    // hosts are set to the run's server. The passwords are stored in the form helpers::Encrypt
    // gives them.
    return "[Main]\r\n"
           "HasRun=True\r\n"
           "fcom1=True\r\n"
           "fwrtlog=True\r\n"
           "LogMin=2\r\n"
           "Latitude=51.4779\r\n"
           "Longitude=-0.0015\r\n"
           "DrwGrafs=False\r\n"
           "ErrorPop=False\r\n"
           "WUactive=True\r\n"
           "HWactive=True\r\n"
           "LogAPRS=True\r\n"
           "WebComment=Hello <b>weather</b> \xB0 here\r\n"
           "WebComment2=<!--empty-->\r\n"
           "[FTP]\r\n"
           "FTPen=False\r\n"
           "LocalSave=True\r\n"
           "LocalPath=" + s.localPath.toLocal8Bit() + "\r\n"
           "FTPRemoteFile=index.html\r\n"
           "FTPHours=0\r\n"
           "FTPMins=2\r\n"
           "WUactive=True\r\n"
           "HWactive=True\r\n"
           "APRSactive=False\r\n"
           "WUmins=5\r\n"
           "WUuser=KX#1 2\r\n"
           "WUpass=" + helpers::Encrypt(QStringLiteral("p&ss w+rd"), 0).toLatin1() + "\r\n"
           "HWuser=HWX12\r\n"
           "HWpass=" + helpers::Encrypt(QStringLiteral("hw:pass"), 0).toLatin1() + "\r\n"
           "APRSuser=CW1234\r\n"
           "APRSpass=12345\r\n"
           "WUhost=" + host + "\r\n"
           "HWhost=" + host + "\r\n";
}

}  // namespace

void prepareFolder(const QString& folder, const FolderSettings& s)
{
    const QString dir = folder + QLatin1Char('/');
    // The local save folder is made first, so the program can write into it.
    QDir().mkpath(s.localPath);
    writeFile(dir + QStringLiteral("Ostrel.ini"), settingsText(s));
    // The three templates differ in their surrounding texts and line ends, CRLF in the page and LF
    // in parts of the WML page.
    writeFile(dir + QStringLiteral("myhtml.html"), everyTag("<html><body>\r\n", "<br>\r\n", "</body></html>\r\n"));
    writeFile(dir + QStringLiteral("ostrelwap.wml"), everyTag("<wml><card>\r\n", "<br/>\n", "</card></wml>\n"));
    writeFile(dir + QStringLiteral("wxtexttemplate.txt"), everyTag("Weather\r\n", "\r\n", "End\r\n"));
    QByteArray summary = "<html><body>\r\n";
    for (const char* tag : kSummaryTags)
        summary += QByteArray(tag) + ": ~~" + tag + "~~<br>\r\n";
    writeFile(dir + QStringLiteral("ostrelsummarytemplate.html"), summary + "</body></html>\r\n");
    writeFile(dir + QStringLiteral("webfiletag.txt"), "A file tag's text \xB0\r\n");
}

IdentityProgram::IdentityProgram(std::function<void(const BalloonNotice&)> onNotice)
{
    registerDesktopForms();
    auto windows = std::make_unique<DesktopWindows>();
    // The plain pointers are taken before the moves and stay valid only while program_ owns the
    // windows and the port.
    desktop_ = windows.get();
    auto port = std::make_unique<FakeCommPort>();
    port_ = port.get();
    program_ = std::make_unique<Program>(std::move(windows), std::move(port));
    program_->windows().onBalloon = std::move(onNotice);
    desktop_->attach(program_->ui, program_->mainWindow);
    // Form1 is loaded first because connectMainCommands takes the main window from the desktop.
    desktop_->load(Form::Form1);
    connectMainCommands(program_->commands, *desktop_->mainWindow());
    // The entry receives lock_, which the destructor releases only after the program is gone.
    Ostrelsubmain::Main(*program_, lock_);
    // The splash's five seconds pass on the run's clock, counted in the
    // 10-ms steps the run has always used, with no event served; then the
    // splash's timer ends it.
    platform::clock().sleep(5010);
    // The tick is sent only when the splash timer is still running.
    if (program_->TimSplash.isActive())
        emit program_->TimSplash.tick();
}

IdentityProgram::~IdentityProgram()
{
    // The program goes before the lock, so the lock is held through the program's teardown.
    program_.reset();
    lock_.reset();
    // Objects queued with deleteLater are deleted now, not during a later step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* IdentityProgram::window(Form f) const
{
    return desktop_->widget(f);
}

void IdentityProgram::exit(bool normal)
{
    // The normal exit runs the Exit menu command's handler; the forced one runs Form_Unload, as
    // the desktop closing the window does.
    normal ? mnuExit1_Click(*program_) : Form_Unload(*program_);
}

}  // namespace identity
