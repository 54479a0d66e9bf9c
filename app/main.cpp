#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/ProgramEntry.h"
#include "app/Shutdown.h"
#include "core/ProgramLog.h"
#include "platform/EventPump.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/SignalWatcher.h"
#include "platform/TimeZone.h"
#include "publish/FtpSession.h"
#include "ui/DesktopWindows.h"
#include "ui/MainWindow.h"
#include "ui/FormRegistry.h"
#include "ui/MainCommands.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// A box's words when no one sees the boxes: on standard error, and in the
// program log once this copy holds its folder (never into the log of a copy
// already running there). As outside text: a box may quote a device, a file
// or a server's reply.
void tellHeadless(const QString& line, const platform::InstanceLock* lock)
{
    const QString told = logText(line);
    std::fprintf(stderr, "Ostrel: %s\n", told.toLocal8Bit().constData());
    std::fflush(stderr);
    if (lock && lock->held())
        appendProgramLogComputerTime(QStringLiteral(" ") + told);
}

}  // namespace

int main(int argc, char** argv)
{
    // First of all, so a termination signal at any point of the start-up
    // closes the program in order instead of killing it.
    platform::catchTerminationSignals();
    CommandLineOutcome cl;
    {
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        QTextStream out(stdout), err(stderr);
        cl = handleCommandLine(args, out, err);
        if (!cl.run)
            return cl.exitCode;
    }
    platform::readTimeZoneOnce();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Headless, no box waits for a person: each one's words are told on
    // standard error and in the program log, and it gets the answer that
    // changes nothing.
    std::unique_ptr<platform::InstanceLock> lock;  // the program folder's, taken at the start
    platform::HeadlessMessageBoxes headlessBoxes([&lock](const QString& line) { tellHeadless(line, lock.get()); });
    std::optional<platform::ServicesOverride> noPerson;
    if (cl.headless) {
        platform::Services headless;
        headless.boxes = &headlessBoxes;
        noPerson.emplace(headless);
    }

    QString folderError;
    if (!platform::makeProgramFolder(&folderError)) {
        const QString text = QStringLiteral("Ostrel can't create its program folder\r\n%1\r\n%2")
                                 .arg(platform::programFolder(), folderError);
        std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(": "))));
        platform::boxes().show(text, platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Ostrel"));
        return 1;
    }
    registerDesktopForms();

    auto windows = std::make_unique<DesktopWindows>();
    DesktopWindows* desktop = windows.get();
    Program program(std::move(windows));
    desktop->attach(program.ui, program.mainWindow);
    // The upload's success notice comes every cycle: one window serves them all.
    desktop->keepNoticeWindow(QLatin1String(kFtpSuccessAnchor), QLatin1String(kFtpSuccessTitle));
    platform::setAfterEventHook([desktop] { desktop->refreshAll(); });

    // The desktop session ending, or a termination signal, closes the program
    // in order. A copy that found another one running in its folder has
    // started nothing: it just ends, and writes nothing into that copy's files.
    // A request before the folder's lock is decided is kept until it is.
    bool closeAsked = false;
    auto closeInOrder = [&program, &lock, &closeAsked] {
        if (!lock) {
            closeAsked = true;
            return;
        }
        if (!lock->held()) {
            QCoreApplication::exit(0);
            return;
        }
        if (!program.run.ProgramClosing)
            Form_Unload(program);
    };
    platform::SignalWatcher watcher;
    QObject::connect(&watcher, &platform::SignalWatcher::terminationRequested, closeInOrder);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [closeInOrder](QSessionManager&) { closeInOrder(); });

    desktop->load(Form::Form1);
    connectMainCommands(program.commands, *desktop->mainWindow());
    // Refused the folder: another copy runs there (that ends well), or it
    // cannot be written (a failure).
    if (!Ostrelsubmain::Main(program, lock))
        return lock && !lock->error().isEmpty() ? 1 : 0;
    if (closeAsked)
        closeInOrder();
    return app.exec();
}
