#pragma once
// A stand-in for the desktop's opener (xdg-open) first on PATH for its
// lifetime: a shell script of the body given, in a folder of its own, with
// the system's folders after it on PATH.
#include "platform/Launcher.h"
#include "support/WaitLimit.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

class StandInOpener {
public:
    // body: the script after "#!/bin/sh" (a body of its own "#!" line is the
    // whole script).
    explicit StandInOpener(const QByteArray& body) : savedPath_(qgetenv("PATH"))
    {
        QFile script(dir_.filePath(QStringLiteral("xdg-open")));
        valid_ = dir_.isValid() && script.open(QIODevice::WriteOnly)
                 && script.write(body.startsWith("#!") ? body : "#!/bin/sh\n" + body) > 0;
        script.close();
        valid_ = valid_ && script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir_.path()) + ":/usr/bin:/bin");
    }
    ~StandInOpener() { qputenv("PATH", savedPath_); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    bool valid() const { return valid_; }
    // A file in the stand-in's folder, for the script to write or wait for.
    QString file(const QString& name) const { return dir_.filePath(name); }
    QByteArray quoted(const QString& name) const { return "'" + QFile::encodeName(file(name)) + "'"; }

private:
    QTemporaryDir dir_;
    QByteArray savedPath_;
    bool valid_ = false;
};

// Until every opener the launcher started has ended and what it had to tell
// (told from the event loop) has been told.
inline bool openersSettled(const platform::DesktopLauncher& launcher)
{
    if (!QTest::qWaitFor([&] { return launcher.openersRunning() == 0; }, HungMs))
        return false;
    bool passed = false;
    QObject marker;
    QMetaObject::invokeMethod(&marker, [&passed] { passed = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&passed] { return passed; }, HungMs);
}
