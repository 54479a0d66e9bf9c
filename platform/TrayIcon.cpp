/*
 * Shows the program's tray icon for an owner window. An event filter on the owner watches its
 * state changes, and in minimise mode 3 a minimised window is sent to the tray: the icon is made
 * on first use and shown, and the window is hidden. Clicking the icon emits restoreRequested, and
 * RestoreWindow hides the icon and shows the window again. A static override can fix the
 * availability answer for every instance.
 */
#include "platform/TrayIcon.h"

#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {
std::optional<bool>& trayOverride()
{
    static std::optional<bool> o;
    return o;
}
}  // namespace

clsTrayIcon::clsTrayIcon(QObject* parent) : QObject(parent) {}

clsTrayIcon::~clsTrayIcon()
{
    // The owner may outlive this object, so its filter is taken off here; the QPointer is null
    // once the owner is gone.
    if (owner_)
        owner_->removeEventFilter(this);
    if (tray_)
        tray_->hide();
    // The icon is made without a parent, so it is deleted here.
    delete tray_;
}

bool clsTrayIcon::trayAvailable()
{
    if (trayOverride())
        return *trayOverride();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void clsTrayIcon::setTrayAvailableOverride(std::optional<bool> available)
{
    trayOverride() = available;
}

void clsTrayIcon::setTipText(const QString& text)
{
    tip_ = text;
    if (tray_)
        tray_->setToolTip(text);
}

void clsTrayIcon::setOwnerForm(QWidget* owner)
{
    // The filter moves from the old owner to the new one, so only one window is ever watched.
    if (owner_)
        owner_->removeEventFilter(this);
    owner_ = owner;
    if (owner_)
        owner_->installEventFilter(this);
}

void clsTrayIcon::setIconPicture(const QIcon& icon)
{
    icon_ = icon;
    if (tray_)
        tray_->setIcon(icon);
}

void clsTrayIcon::setTrayMenu(QMenu* menu)
{
    menu_ = menu;
    if (tray_)
        tray_->setContextMenu(menu);
}

QMenu* clsTrayIcon::TrayMenu() const
{
    return menu_;
}

void clsTrayIcon::setOptions(int first, bool second, int third)
{
    option1_ = first;
    option2_ = second;
    option3_ = third;
}

void clsTrayIcon::ensureIcon()
{
    if (tray_)
        return;
    // Takes the icon, tip and menu set so far; later setters update it directly.
    tray_ = new QSystemTrayIcon(icon_);
    tray_->setToolTip(tip_);
    if (menu_)
        tray_->setContextMenu(menu_);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger)
            emit restoreRequested();
    });
}

bool clsTrayIcon::sendToTray()
{
    if (!owner_ || !trayAvailable())
        return false;
    ensureIcon();
    tray_->show();
    inTray_ = true;
    // Hide once the minimise has been processed; a restore in between wins.
    QTimer::singleShot(0, this, [this, w = owner_] {
        if (w && inTray_)
            w->hide();
    });
    return true;
}

void clsTrayIcon::RestoreWindow()
{
    inTray_ = false;
    if (tray_)
        tray_->hide();
    if (owner_) {
        // Clears only the minimised bit before showing the window and bringing it to the front.
        owner_->setWindowState(owner_->windowState() & ~Qt::WindowMinimized);
        owner_->showNormal();
        owner_->raise();
        owner_->activateWindow();
    }
}

bool clsTrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    // The !inTray_ test keeps a repeated state change from sending the window to the tray twice.
    if (watched == owner_ && event->type() == QEvent::WindowStateChange && minimizeMode_ == 3
        && owner_->isMinimized() && !inTray_)
        sendToTray();
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
