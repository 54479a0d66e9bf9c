#pragma once
// A desktop of a test's own: Xvfb with the openbox window manager, where the
// test binary runs one of its tests again on the xcb platform (a window
// manager frames, places and stacks the windows there, which the offscreen
// platform does not), with a screen reader's accessibility bus if asked
// (Qt tells the accessibility events only while one listens). Every process
// it starts ends with it.
#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QWindow>

#include <memory>

class XDesktop {
public:
    XDesktop();
    ~XDesktop();
    // Why the desktop could not be started (a program not installed, a
    // server that would not start); empty once it runs.
    QString problem() const { return problem_; }
    // What listens to the test's run beside the desktop.
    enum class Listener {
        None,
        // The accessibility bus (AT-SPI) of a D-Bus session of the run's own,
        // with Qt's accessibility on, as while a screen reader runs.
        ScreenReader,
    };
    // Why the listener cannot be had (a program not installed); empty when it can.
    static QString problemOf(Listener listener);
    // Runs the test (its suite and name) in the test binary on this desktop;
    // true when it passed. output: everything it wrote.
    bool runTest(const QString& suite, const QString& name, QByteArray* output, Listener listener = Listener::None);
    // For the test running now, at its start: unless it runs on the xcb
    // platform already, runs it again on a desktop of its own (with the
    // listener), its outcome this test's, and returns true (the test then
    // returns); a desktop or listener that cannot be had skips it. False
    // when it runs on the desktop (the test goes on).
    static bool runsElsewhere(Listener listener = Listener::None);

    // On the desktop (in the test run there): whether the window manager's
    // stacking of its windows (its _NET_CLIENT_LIST_STACKING, read with
    // xprop) has the window upper above the window lower.
    static bool stacksAbove(WId upper, WId lower);
    // Where the window is on the screen as the X server has it (xwininfo's
    // absolute upper left); (-1, -1) when it cannot be read.
    static QPoint placeOf(WId window);

private:
    QString problem_;
    QString display_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> manager_;
};
