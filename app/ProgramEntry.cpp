#include "app/ProgramEntry.h"

#include "app/MainLoad.h"
#include "app/Program.h"
#include "app/StaleTemporaries.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"

namespace Ostrelsubmain {

bool Main(Program& p, std::unique_ptr<platform::InstanceLock>& lock)
{
    p.IniFile.File = Program::file(QStringLiteral("Ostrel.ini"));
    lock = std::make_unique<platform::InstanceLock>(platform::programFolder());
    if (!lock->acquire()) {
        // A folder that cannot be written is no running copy.
        const QString text = lock->error().isEmpty()
                                 ? QStringLiteral("Ostrel is already running on this computer,\r\n"
                                                  "You can not run more than one instance of the program")
                                 : QStringLiteral("Ostrel can't write to its program folder\r\n%1\r\n%2")
                                       .arg(platform::programFolder(), lock->error());
        platform::boxes().show(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               QStringLiteral("Ostrel"));
        return false;
    }
    removeStaleTemporaries(platform::programFolder());
    const QString Main = QStringLiteral("Main");
    const QString empty = QStringLiteral("<!--empty-->");
    p.IniFile.SaveSetting(Main, QStringLiteral("Version"), QStringLiteral("Ostrel|202|251003"));
    p.IniFile.SaveSetting(Main, QStringLiteral("WebComment"), p.IniFile.GetSetting(Main, QStringLiteral("WebComment"), empty));
    p.IniFile.SaveSetting(Main, QStringLiteral("WebComment2"), p.IniFile.GetSetting(Main, QStringLiteral("WebComment2"), empty));
    if (p.IniFile.GetSetting(Main, QStringLiteral("FTPPort"), QStringLiteral("21")) == QLatin1String("21"))
        p.IniFile.SaveSetting(Main, QStringLiteral("FTPPort"), QStringLiteral("21"));

    p.windows().show(Form::frmStart);
    p.windows().repaint(Form::frmStart);

    Form_Load(p);
    if (p.run.ProgramClosing)
        return true;
    // Keep the splash up for 5 seconds without processing events.
    const quint32 start = platform::clock().tickCount();
    while (platform::clock().tickCount() - start <= 5000u)
        platform::clock().sleep(10);
    p.windows().unload(Form::frmStart);
    p.windows().show(Form::Form1);
    return true;
}

}  // namespace Ostrelsubmain
