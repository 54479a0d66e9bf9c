#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <map>
#include <unistd.h>

namespace platform {

// The openers started for documents, each watched until it ends: a non-zero
// status, a crash or a failed start is told to the caller's onFailed. An
// opener may run as long as its viewer (xdg-open without a desktop session
// runs the viewer in the foreground): it is never killed, and its watcher is
// dropped when it ends.
//
// The program's own launcher is never destroyed, so an opener still running
// when the program ends goes on running, with its viewer, as a detached start
// would; its process object is never destroyed (QProcess's destructor would
// kill the opener, though only it, not the viewer it started). A launcher
// destroyed before (a test's) leaves each running opener to a process object
// that deletes itself once the opener has ended, telling nobody.
class OpenerWatchers {
public:
    ~OpenerWatchers()
    {
        for (auto& [process, watch] : watches_) {
            QProcess* left = watch.process.release();
            QObject::connect(left, &QProcess::finished, left, &QObject::deleteLater);
            QObject::connect(left, &QProcess::errorOccurred, left, [left](QProcess::ProcessError e) {
                if (e == QProcess::FailedToStart)
                    left->deleteLater();
            });
        }
        // The watchers' handlers go with context_, the first member destroyed.
    }

    void watch(std::unique_ptr<QProcess> owned, const QString& opener, Launcher::OpenFailed onFailed)
    {
        QProcess* process = owned.get();
        watches_.emplace(process, Watch{std::move(owned), std::move(onFailed)});
        QObject::connect(process, &QProcess::errorOccurred, &context_, [this, process, opener](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                end(process, QStringLiteral("%1 could not be started: %2").arg(opener, process->errorString()));
        });
        QObject::connect(process, &QProcess::finished, &context_,
                         [this, process, opener](int code, QProcess::ExitStatus status) {
                             if (status == QProcess::CrashExit)
                                 end(process, QStringLiteral("%1 ended abnormally").arg(opener));
                             else if (code != 0)
                                 end(process, QStringLiteral("%1 ended with status %2").arg(opener).arg(code));
                             else
                                 end(process, {});
                         });
        // Its own session, as a detached start has: a terminal's Ctrl+C or
        // hang-up meant for Ostrel does not reach the viewer.
        process->setChildProcessModifier([] { ::setsid(); });
        process->start();
    }

    int running() const { return int(watches_.size()); }

private:
    struct Watch {
        std::unique_ptr<QProcess> process;
        Launcher::OpenFailed onFailed;
    };

    // The watcher goes (the process object once its signal has been
    // handled); a failure reaches the caller from the event loop, outside
    // the process's signal and never within openDocument: it may show a box.
    void end(QProcess* process, const QString& why)
    {
        const auto it = watches_.find(process);
        if (it == watches_.end())
            return;
        Launcher::OpenFailed onFailed = std::move(it->second.onFailed);
        it->second.process.release()->deleteLater();
        watches_.erase(it);
        if (!why.isEmpty() && onFailed)
            QMetaObject::invokeMethod(&context_, [onFailed = std::move(onFailed), why] { onFailed(why); },
                                      Qt::QueuedConnection);
    }

    std::map<QProcess*, Watch> watches_;
    // The handlers of the openers' ends and the failures not yet told: they
    // go first when the watchers go.
    QObject context_;
};

DesktopLauncher::DesktopLauncher() : watchers_(std::make_unique<OpenerWatchers>()) {}

DesktopLauncher::~DesktopLauncher() = default;

int DesktopLauncher::openersRunning() const
{
    return watchers_->running();
}

bool DesktopLauncher::startProgram(const QString& program, const QStringList& args)
{
    return QProcess::startDetached(program, args);
}

bool DesktopLauncher::startProgramDetachedSilent(const QString& program, const QStringList& args,
                                                 const QString& workingDir)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool DesktopLauncher::openDocument(const QString& pathOrUrl, OpenFailed onFailed)
{
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl)
                                                              : QUrl::fromLocalFile(pathOrUrl);
    if (!url.isLocalFile())
        return QDesktopServices::openUrl(url);
    // A file goes to the desktop's opener by name, so a failure can say
    // which program was missing, or how it ended.
    const QString file = url.toLocalFile();
    if (!QFileInfo::exists(file))
        return false;
    const QString opener = QStandardPaths::findExecutable(documentOpener());
    if (opener.isEmpty())
        return false;
    auto process = std::make_unique<QProcess>();
    process->setProgram(opener);
    process->setArguments({file});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    watchers_->watch(std::move(process), documentOpener(), std::move(onFailed));
    return true;
}

}  // namespace platform
