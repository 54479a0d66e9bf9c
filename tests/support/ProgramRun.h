#pragma once
// The real program as a process on a program folder, offscreen: started
// with its station port and LAN address, ended by the termination signal as
// a desktop session ends it. Its waits are bounded by HungMs, a limit only a
// hung program reaches, however loaded the machine.
#include "support/WaitLimit.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The folder's Ostrel.ini: [Main] with HasRun=True and the lines given (CR LF).
void writeProgramSettings(const QString& folder, const QByteArray& mainLines = {});

class ProgramRun {
public:
    explicit ProgramRun(QString folder);
    ~ProgramRun();  // a program still running is killed
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The desktop's language of the runs that follow ("de_DE.UTF-8"): LC_ALL.
    void setLocale(const QString& name) { locale_ = name; }
    void start(const QString& comPort = {}, const QString& lanAddress = {}, const QStringList& arguments = {});
    // Started, and its start line is in the log.
    bool started();
    // Its handler of the termination signal is in place: a signal from now
    // on closes it in order, whatever it is busy with.
    bool takesSignals();
    // The termination signal: true when it closed in order.
    bool stop();
    // Ended at once (no closing in order).
    bool kill();

    QString path(const QString& name) const;
    QByteArray file(const QString& name) const;
    QByteArray log() const { return file(QStringLiteral("osrprog.log")); }

    QProcess process;

private:
    QString folder_;
    QString locale_;
    qsizetype startsBefore_ = 0;
};
