/*
 * Runs the real program binary as a child process, offscreen, on a folder passed through
 * OSTREL_HOME, and judges its state from the folder's log and /proc. start first counts the start
 * lines already in the log. started() then waits for a new one, not one from an old run.
 * takesSignals polls the kernel's record of caught signals. stop sends SIGTERM and kill sends
 * SIGKILL, each wait bounded by HungMs.
 */
#include "support/ProgramRun.h"

#include "platform/Files.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether the process has a handler for the signal ("SigCgt" of its status).
bool catches(qint64 pid, int sig)
{
    // SigCgt is a hex mask in which bit n-1 stands for signal n, so SIGTERM (15) is bit 14. A
    // missing or unreadable status file gives false.
    for (const QByteArray& line : readAll(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1u;
    return false;
}

}  // namespace

void writeProgramSettings(const QString& folder, const QByteArray& mainLines)
{
    platform::replaceFile(folder + QStringLiteral("/Ostrel.ini"), "[Main]\r\nHasRun=True\r\n" + mainLines);
}

ProgramRun::ProgramRun(QString folder) : folder_(std::move(folder))
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ProgramRun::~ProgramRun()
{
    kill();
}

void ProgramRun::start(const QString& comPort, const QString& lanAddress, const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty port or address sets nothing, so any value already in the system environment stays.
    env.insert(QStringLiteral("OSTREL_HOME"), folder_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!comPort.isEmpty())
        env.insert(QStringLiteral("OSTREL_COM1"), comPort);
    if (!lanAddress.isEmpty())
        env.insert(QStringLiteral("OSTREL_LAN_ADDRESS"), lanAddress);
    if (!locale_.isEmpty())
        env.insert(QStringLiteral("LC_ALL"), locale_);
    process.setProcessEnvironment(env);
    // The count is taken before the start, so a log line from an earlier run cannot satisfy
    // started().
    startsBefore_ = log().count("Program started");
    process.start(QStringLiteral(OSTREL_BINARY), arguments);
}

bool ProgramRun::started()
{
    // Each of the two waits has its own HungMs limit.
    return process.waitForStarted(HungMs)
           && QTest::qWaitFor([&] { return log().count("Program started") > startsBefore_; }, HungMs);
}

bool ProgramRun::takesSignals()
{
    return process.waitForStarted(HungMs) && QTest::qWaitFor([&] {
        // Checked only while the process is running, because a finished process's pid may have no
        // status file.
        return process.state() == QProcess::Running && catches(process.processId(), SIGTERM);
    }, HungMs);
}

bool ProgramRun::stop()
{
    process.terminate();
    // A process ended by the signal itself has exited abnormally, so true means the program
    // handled SIGTERM and exited on its own.
    return process.waitForFinished(HungMs) && process.exitStatus() == QProcess::NormalExit;
}

bool ProgramRun::kill()
{
    // A process already ended counts as success, so the destructor can call this after stop().
    if (process.state() == QProcess::NotRunning)
        return true;
    process.kill();
    return process.waitForFinished(HungMs);
}

QString ProgramRun::path(const QString& name) const
{
    return folder_ + QLatin1Char('/') + name;
}

QByteArray ProgramRun::file(const QString& name) const
{
    return readAll(path(name));
}
