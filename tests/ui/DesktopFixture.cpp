/*
 * Runs a program with its real desktop windows for UI tests and provides helpers to drive them.
 * start writes the settings file and builds a Program from the desktop windows and a fake comm
 * port. It then attaches the desktop to the program's UI and main window, records the notices
 * raised, and loads and shows the main window. It relies on SetUp having registered the desktop
 * forms first. feedBlock passes one raw block through domaingroup as the link would. TearDown
 * drops the program, then deletes leftover balloon notices and flushes deferred deletions, so none
 * reaches the next test.
 */
#include "ui/DesktopFixture.h"

#include "station/Dispatch.h"
#include "station/WireFormat.h"

#include "app/MainLoad.h"
#include "platform/TrayIcon.h"
#include "ui/FormRegistry.h"
#include "ui/BalloonWindow.h"
#include "ui/MainWindow.h"

#include "support/WaitLimit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <QTimer>

void DesktopTest::SetUp()
{
    TestEnv::SetUp();
    registerDesktopForms();
}

void DesktopTest::TearDown()
{
    p.reset();
    // Balloon notices are top-level windows that can still be open here; each is deleted so the
    // next test starts with none.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<BalloonWindow*>(w))
            delete w;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Undoes any tray availability a test forced.
    platform::clsTrayIcon::setTrayAvailableOverride(std::nullopt);
    TestEnv::TearDown();
}

void DesktopTest::feedBlock(const QByteArray& block)
{
    // The link fields are set as the link sets them: the raw bytes, startchars as the hex of the
    // first byte, and dworkingb true only while domaingroup runs. The block must not be empty,
    // because block[0] is read.
    p->stationLink.link.RawBlock = block;
    p->stationLink.link.startchars = wire::byteHex(quint8(block[0]));
    p->stationLink.link.dworkingb = true;
    domaingroup(p->station);
    p->stationLink.link.dworkingb = false;
}

void DesktopTest::start(const QByteArray& ini)
{
    write("Ostrel.ini", ini);
    // Program takes ownership of the windows; the fixture keeps only a raw pointer to them.
    auto windows = std::make_unique<DesktopWindows>();
    desktop = windows.get();
    p = std::make_unique<Program>(std::move(windows), std::make_unique<FakeCommPort>());
    desktop->attach(p->ui, p->mainWindow);
    // Recording starts before Form_Load, so notices raised while the window loads are captured
    // too.
    raised.record(p->windows());
    p->IniFile.File = file("Ostrel.ini");
    desktop->load(Form::Form1);
    Form_Load(*p);
    p->windows().show(Form::Form1);
    QApplication::processEvents();
}

Form1* DesktopTest::startFramed()
{
    start();
    p->stationLink.link.fullystarted = true;
    Form1* main = desktop->mainWindow();
    // The window counts as framed once its frame is larger than its client area; this waits up to
    // HungMs.
    const bool framed =
        main && QTest::qWaitFor([main] { return main->frameGeometry().size() != main->size(); }, HungMs);
    EXPECT_TRUE(framed) << "no window manager frames the windows";
    return framed ? main : nullptr;
}

void whenShown(DesktopWindows* desktop, Form form, std::function<void(QWidget&)> act)
{
    // After it has run act, the timer stops and deletes itself. If the form never becomes visible,
    // it keeps polling.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = desktop->widget(form);
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(*w);
    });
    timer->start();
}

bool untilCommandDone(WindowSystem& windows)
{
    const QDeadlineTimer hung(HungMs);
    while (!windows.mainEnabled() && !hung.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // The extra pass lets events the command posted before finishing take effect before the result
    // is read.
    QApplication::processEvents();  // what the command queued after it
    return windows.mainEnabled();
}

void shoot(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("OSTREL_SHOTS");
    // Screenshots are saved only when OSTREL_SHOTS is set and its folder can be created.
    if (!dir.isEmpty() && QDir().mkpath(dir))
        w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}
