/*
 * Drives the program the way a user would in the identity run. It clicks dialog buttons found by
 * object name, writes settings and then reloads the configuration, hovers over main-window
 * widgets, and runs the event loop until a modal dialog is gone. unitsDialog installs a temporary
 * window-show hook, starts the command, waits in untilClosed, and only then puts the old hook
 * back.
 */
#include "app/identity/UserActions.h"

#include "app/ConfigLoad.h"
#include "app/identity/IdentityProgram.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/MainCommands.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace identity {
namespace {

void later(const std::function<void()>& f)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), f, Qt::QueuedConnection);
}

void moveOver(QWidget* w)
{
    const QPointF at(2, 2);
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

void unitsDialog(IdentityProgram& p, const QStringList& clicks)
{
    WindowSystem& windows = p.p().windows();
    const auto previous = windows.onShow;
    // The hook replaces the previous one while the command runs and ignores every form except the
    // Units dialog.
    windows.onShow = [&p, clicks](Form f) {
        if (f != Form::frmSetupUnits)
            return;
        // The dialog's show queues its activation; the clicks come after it.
        later([&p, clicks] {
            // Queued a second time so the clicks run after whatever the first queued pass let
            // through; names that are not found are skipped.
            later([&p, clicks] {
                QWidget* d = p.window(Form::frmSetupUnits);
                for (const QString& name : clicks)
                    if (auto* b = d ? d->findChild<QAbstractButton*>(name) : nullptr)
                        b->click();
                if (auto* done = d ? d->findChild<QAbstractButton*>(QStringLiteral("Command1")) : nullptr)
                    done->click();
                if (p.p().windows().isVisible(Form::frmSetupUnits))
                    p.p().windows().hide(Form::frmSetupUnits);  // a locked dialog: closed by its title bar
            });
        });
    };
    runMainCommand(p.p().commands, "SetupUnits");
    // The configuration load follows the dialog's close.
    untilClosed(p, Form::frmSetupUnits);
    // Restored only after untilClosed returns, so the hook stays in place until the dialog has
    // closed.
    windows.onShow = previous;
}

void editSettings(IdentityProgram& p, const QList<SettingEdit>& edits)
{
    for (const SettingEdit& e : edits)
        p.p().IniFile.SaveSetting(e.section, e.key, e.value);
    // All edits are written first, and the configuration load runs once at the end.
    initprog(p.p());
}

void pointAt(IdentityProgram& p, const QString& box, const std::function<void()>& whileThere)
{
    QWidget* main = p.window(Form::Form1);
    QWidget* w = main ? main->findChild<QWidget*>(box) : nullptr;
    // If the box is not found, whileThere is never called.
    if (!w)
        return;
    moveOver(w);
    whileThere();
    // Moving onto the main window's own surface leaves the box, so its hover ends after
    // whileThere.
    moveOver(main);
}

void untilClosed(IdentityProgram& p, Form dialog)
{
    WindowSystem& windows = p.p().windows();
    while (windows.isVisible(dialog)) {
        QCoreApplication::processEvents();
        platform::clock().sleep(1);
    }
    // This loop does not sleep; it only lets queued events run until the command enables the main
    // window again.
    while (!windows.mainEnabled())
        QCoreApplication::processEvents();
}

bool clickIn(IdentityProgram& p, Form form, const QString& button)
{
    QWidget* w = p.window(form);
    // A window that exists but is hidden also gives false.
    if (!w || !p.p().windows().isVisible(form))
        return false;
    auto* b = w->findChild<QAbstractButton*>(button);
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

}  // namespace identity
