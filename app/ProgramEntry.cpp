/*
 * Starts the program. It takes the per-folder instance lock, removes temporaries left by
 * interrupted writes, then stamps and seeds the settings. It then shows the splash and runs the
 * main window's load. When the load ends, TimSplash ticks once after SplashMs and swaps the splash
 * for the main window, unless an exit has begun.
 */
#include "app/ProgramEntry.h"

#include "app/MainLoad.h"
#include "app/Program.h"
#include "app/StaleTemporaries.h"
#include "netservices/FtpKeys.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

namespace Ostrelsubmain {
namespace {

constexpr int SplashMs = 5000;

// The timer is stopped first so no second tick follows. If an exit started meanwhile, the windows
// are left to the exit sequence, which unloads every window itself.
void endSplash(Program& p)
{
    p.TimSplash.stop();
    if (p.run.ProgramClosing)
        return;
    p.windows().unload(Form::frmStart);
    p.windows().show(Form::Form1);
}

}  // namespace

bool Main(Program& p, std::unique_ptr<platform::InstanceLock>& lock)
{
    p.IniFile.File = Program::file(QStringLiteral("Ostrel.ini"));
    lock = std::make_unique<platform::InstanceLock>(platform::programFolder());
    // An empty error means another instance holds the lock. Error text means the folder could not
    // be written. Either way, nothing is written to the settings.
    if (!lock->acquire()) {
        // A folder that cannot be written is no running copy.
        const QString text = lock->error().isEmpty()
                                 ? QStringLiteral("Ostrel is already running on this computer,\r\n"
                                                  "You can not run more than one instance of the program")
                                 : QStringLiteral("Ostrel can't write to its program folder\r\n%1\r\n%2")
                                       .arg(platform::programFolder(), lock->error());
        platform::boxes().show(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               QStringLiteral("Ostrel"));
        // lock is a reference parameter, so a lock that was acquired stays held by the caller
        // after Main returns.
        return false;
    }
    // Runs only once the lock is held. The FTP local path and remote file fall back to the default
    // save folder and an empty name.
    removeStaleTemporaries(platform::programFolder(),
                           p.IniFile.GetSetting(QStringLiteral("FTP"), QStringLiteral("LocalPath"),
                                                netservices::defaultLocalSaveFolder()),
                           p.IniFile.GetSetting(QStringLiteral("FTP"), QStringLiteral("FTPRemoteFile"), QString()));
    const QString Main = QStringLiteral("Main");
    const QString empty = QStringLiteral("<!--empty-->");
    p.IniFile.SaveSetting(Main, QStringLiteral("Version"), QStringLiteral("Ostrel|202|251003"));
    // Reading with a default and saving it back writes the placeholder when the key is missing and
    // leaves an existing value unchanged.
    p.IniFile.SaveSetting(Main, QStringLiteral("WebComment"), p.IniFile.GetSetting(Main, QStringLiteral("WebComment"), empty));
    p.IniFile.SaveSetting(Main, QStringLiteral("WebComment2"), p.IniFile.GetSetting(Main, QStringLiteral("WebComment2"), empty));
    // Saved only when the port reads as 21, either missing or already 21; any other port is left
    // alone.
    if (p.IniFile.GetSetting(Main, QStringLiteral("FTPPort"), QStringLiteral("21")) == QLatin1String("21"))
        p.IniFile.SaveSetting(Main, QStringLiteral("FTPPort"), QStringLiteral("21"));

    // repaint makes the splash paint now, before the load's work starts.
    p.windows().show(Form::frmStart);
    p.windows().repaint(Form::frmStart);

    // The main window follows the load (on a first run, the Comms/Files
    // dialog's close) after the splash's 5 seconds, which the event loop
    // serves: the splash is painted and the station link runs meanwhile.
    Form_Load(p, [&p] {
        if (p.run.ProgramClosing)
            return;
        p.TimSplash.setInterval(SplashMs);
        // SingleShotConnection drops the connection after its first tick, so endSplash runs once.
        QObject::connect(&p.TimSplash, &platform::Timer::tick, &p, [&p] { endSplash(p); },
                         Qt::SingleShotConnection);
        p.TimSplash.restart();
    });
    return true;
}

}  // namespace Ostrelsubmain
