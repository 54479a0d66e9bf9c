/*
 * Runs a private X display for tests that need a real window manager. The constructor starts Xvfb,
 * reads the display number it picks and starts openbox on it, recording a problem text instead
 * whenever a step fails. runTest starts this test binary again, filtered to one test, on that
 * display with the xcb platform, optionally inside its own D-Bus session; runsElsewhere is what a
 * test calls to do this for itself and report the outcome. stacksAbove and placeOf are used inside
 * that second run, where they ask xprop and xwininfo about the windows. The destructor stops
 * openbox before Xvfb.
 */
#include "support/XDesktop.h"

#include "support/Peers.h"
#include "support/WaitLimit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Asks the process to terminate and kills it only if it has not ended within HungMs; a null or
// already ended process is left alone, and the wait after the kill is not checked.
void end(QProcess* p)
{
    if (!p || p->state() == QProcess::NotRunning)
        return;
    const auto ended = [p] { return p->state() == QProcess::NotRunning; };
    p->terminate();
    if (!QTest::qWaitFor(ended, HungMs)) {
        p->kill();
        (void)QTest::qWaitFor(ended, HungMs);
    }
}

}  // namespace

XDesktop::XDesktop()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    // All four programs are checked at once, since the rerun on this desktop needs xprop and
    // xwininfo as well.
    if (xvfb.isEmpty() || openbox.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) {
        problem_ = QStringLiteral("Xvfb, openbox, xprop or xwininfo is not installed (scripts/deps.sh installs them)");
        return;
    }
    // The server picks a free display and names it on its output once it
    // takes connections.
    server_ = std::make_unique<QProcess>();
    endWithTheTest(*server_);
    // -displayfd 1 makes the server write its display number to standard output once it is ready;
    // -nolisten tcp keeps it to local connections.
    server_->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // Output is gathered until a newline shows the number is complete, or until the server exits.
    QByteArray named;
    (void)QTest::qWaitFor(
        [&] {
            named += server_->readAllStandardOutput();
            return named.contains('\n') || server_->state() == QProcess::NotRunning;
        },
        HungMs);
    // No newline means the server ended or the wait ran out; its error output becomes the problem
    // text.
    if (!named.contains('\n')) {
        problem_ = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server_->readAllStandardError());
        return;
    }
    // Output "99\n" gives display ":99".
    display_ = QLatin1Char(':') + QString::fromLatin1(named.trimmed());
    manager_ = std::make_unique<QProcess>();
    endWithTheTest(*manager_);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    manager_->setProcessEnvironment(env);
    // openbox's output is discarded, as nothing reads it.
    manager_->setStandardOutputFile(QProcess::nullDevice());
    manager_->setStandardErrorFile(QProcess::nullDevice());
    manager_->start(openbox, {});
}

XDesktop::~XDesktop()
{
    end(manager_.get());
    end(server_.get());
}

bool XDesktop::stacksAbove(WId upper, WId lower)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!QTest::qWaitFor([&] { return xprop.state() == QProcess::NotRunning; }, HungMs))
        return false;
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400101, 0x40010b", bottom to top.
    const QByteArray out = xprop.readAllStandardOutput();
    // Everything after the '#' is the comma-separated window list.
    const QByteArray listed = out.mid(out.indexOf('#') + 1);
    qsizetype upperAt = -1, lowerAt = -1, i = 0;
    for (const QByteArray& id : listed.split(',')) {
        bool ok = false;
        // Base 16 accepts the 0x prefix; an id that fails to convert still advances the position,
        // so positions stay those of the list.
        const WId w = WId(id.trimmed().toULongLong(&ok, 16));
        if (ok && w == upper)
            upperAt = i;
        if (ok && w == lower)
            lowerAt = i;
        ++i;
    }
    // Later in the list is higher in the stack, so upper must come after lower, and a missing id
    // gives false: with list 0x400101, 0x40010b and upper 0x40010b, upperAt is 1 and lowerAt 0, so
    // true.
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

QPoint XDesktop::placeOf(WId window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    // A hung xwininfo gives (-1, -1), the answer for a place that cannot be read.
    if (!QTest::qWaitFor([&] { return xwininfo.state() == QProcess::NotRunning; }, HungMs))
        return {-1, -1};
    QPoint at(-1, -1);
    // A coordinate whose line is absent stays -1.
    for (const QByteArray& line : xwininfo.readAllStandardOutput().split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith("Absolute upper-left X:"))
            at.setX(l.mid(l.indexOf(':') + 1).trimmed().toInt());
        if (l.startsWith("Absolute upper-left Y:"))
            at.setY(l.mid(l.indexOf(':') + 1).trimmed().toInt());
    }
    return at;
}

QString XDesktop::problemOf(Listener listener)
{
    if (listener == Listener::None)
        return {};
    // dbus-run-session gives the run its own session bus and dbus-send starts the accessibility
    // bus on it, so both are needed.
    for (const char* program : {"dbus-run-session", "dbus-send"})
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/deps.sh installs it)").arg(QLatin1String(program));
    // The service file is checked as the sign that the accessibility bus can be started on
    // request.
    if (!QFileInfo::exists(QStringLiteral("/usr/share/dbus-1/services/org.a11y.Bus.service")))
        return QStringLiteral("the accessibility bus (at-spi2-core) is not installed (scripts/deps.sh installs it)");
    return {};
}

bool XDesktop::runTest(const QString& suite, const QString& name, QByteArray* output, Listener listener)
{
    // Fails at once, starting nothing, when the desktop or the listener is not available.
    if (!problem_.isEmpty() || !problemOf(listener).isEmpty())
        return false;
    QProcess run;
    endWithTheTest(run);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    // xcb, with WAYLAND_DISPLAY removed, makes the rerun use the X display rather than the
    // platform this run uses.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The rerun is this same binary, limited to the one test by the gtest filter.
    QString program = QCoreApplication::applicationFilePath();
    QStringList args = {QStringLiteral("--gtest_filter=%1.%2").arg(suite, name)};
    if (listener == Listener::ScreenReader) {
        // A session bus of the run's own; the accessibility bus started on
        // it (asking for its address starts it) before the test, whose Qt
        // then finds it and tells it everything, as for a screen reader.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        // The arguments read -- sh -c "..." program --gtest_filter=..., so dbus-run-session runs
        // sh inside the new session; sh asks for the bus address first and only if that succeeds
        // execs the test binary, with $0 as the program and $@ as the filter.
        args = QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                           QStringLiteral("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                                          "org.a11y.Bus.GetAddress >/dev/null && exec \"$0\" \"$@\""),
                           program}
               + args;
        program = QStringLiteral("dbus-run-session");
    }
    run.setProcessEnvironment(env);
    // Merged channels put standard output and standard error into the one stream that output
    // receives.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, args);
    // Its own waits are bounded by HungMs; the run by two of them.
    const bool ended = QTest::qWaitFor([&] { return run.state() == QProcess::NotRunning; }, 2 * HungMs);
    // A run that overran is stopped and counts as failed, whatever its exit code.
    if (!ended)
        end(&run);
    if (output)
        *output = run.readAll();
    // Passing needs a normal exit with code 0.
    return ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

bool XDesktop::runsElsewhere(Listener listener)
{
    // Already on xcb: the test goes on here.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return false;
    // GTEST_SKIP returns only from the lambda, so each caller below returns true itself and the
    // test then returns.
    const auto skip = [](const QString& why) { GTEST_SKIP() << why.toStdString(); };
    if (!problemOf(listener).isEmpty()) {
        skip(problemOf(listener));
        return true;
    }
    // This desktop exists only for the one rerun; leaving the function ends openbox and Xvfb.
    XDesktop x;
    if (!x.problem().isEmpty()) {
        skip(x.problem());
        return true;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QByteArray output;
    EXPECT_TRUE(x.runTest(QLatin1String(test->test_suite_name()), QLatin1String(test->name()), &output, listener))
        << output.toStdString();
    // The output must report exactly one passed test, so a filter that matched nothing, or a rerun
    // that skipped, fails here even though the process exited with 0.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return true;
}
