#include "ui/DesktopWindows.h"

#include "ui/UiContext.h"
#include "platform/DialogWindow.h"
#include "ui/MainWindow.h"
#include "ui/TrayAndFocus.h"
#include "ui/BalloonWindow.h"
#include "platform/EventPump.h"
#include "platform/WindowOwner.h"

#include <QApplication>
#include <QHash>

namespace {
QHash<int, DesktopWindows::Factory>& factories()
{
    static QHash<int, DesktopWindows::Factory> f;
    return f;
}

// Runs raise() once the window it watches is activated (a desktop raises the
// window it activates, after the show that asked for it), or drops it when
// the window is hidden first.
class WhenActivated : public QObject {
public:
    WhenActivated(QWidget* w, std::function<void()> raise) : QObject(w), raise_(std::move(raise))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            raise_();
        if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Hide)
            deleteLater();
        return false;
    }

private:
    std::function<void()> raise_;
};
}  // namespace

DesktopWindows::DesktopWindows() = default;

DesktopWindows::~DesktopWindows()
{
    for (auto& w : widgets_)
        delete w.data();
}

void DesktopWindows::attach(UiContext& p, MainWindowContext& main)
{
    p_ = &p;
    main_ = &main;
}

void DesktopWindows::registerForm(Form f, Factory make)
{
    factories().insert(int(f), std::move(make));
}

bool DesktopWindows::hasWindow(Form f)
{
    return f == Form::Form1 || factories().contains(int(f));
}

QWidget* DesktopWindows::ensure(Form f)
{
    if (!widgets_[size_t(f)] && p_) {
        if (f == Form::Form1) {
            auto* main = new Form1(*main_);
            widgets_[size_t(f)] = main;
            main->showJobFailures(jobFailures());
        } else {
            const auto make = factories().value(int(f));
            if (make)
                widgets_[size_t(f)] = make(*p_);
            // F1 opens the help from every window, as from the main one.
            if (widgets_[size_t(f)] && mainWindow())
                mainWindow()->giveHelpKey(widgets_[size_t(f)]);
        }
    }
    return widgets_[size_t(f)];
}

Form1* DesktopWindows::mainWindow() const
{
    return qobject_cast<Form1*>(widgets_[size_t(Form::Form1)].data());
}

QWidget* DesktopWindows::widget(Form f)
{
    return isLoaded(f) ? ensure(f) : widgets_[size_t(f)].data();
}

void DesktopWindows::load(Form f)
{
    WindowSystem::load(f);
    // The main window is made at once; every other window when it is first
    // shown (a dialog loaded hidden at start-up costs nothing until then).
    if (f == Form::Form1)
        ensure(f);
}

void DesktopWindows::unload(Form f)
{
    WindowSystem::unload(f);
    placed_[size_t(f)].reset();  // a window made again is placed afresh
    if (QWidget* w = widgets_[size_t(f)]) {
        widgets_[size_t(f)] = nullptr;
        w->hide();
        w->deleteLater();
    }
}

// The window a form's window belongs to: the one that opens it. The main
// window, the splash window, the large-text window and the windows its Parts
// show without owner (the status message, the unit pop-up) stand alone.
Form DesktopWindows::ownerOf(Form f)
{
    switch (f) {
    case Form::Form1:
    case Form::frmStart:
    case Form::OstrelBIG:
    case Form::OstrelDisplay:
    case Form::Ostrelconv:
    case Form::Count:
        return Form::Count;
    case Form::FrmMarquee:
        return Form::OstrelBIG;
    default:
        return Form::Form1;
    }
}

void DesktopWindows::giveOwner(Form f, QWidget* w) const
{
    if (const Form owner = ownerOf(f); owner != Form::Count && !w->isVisible())
        platform::setWindowOwner(w, widgets_[size_t(owner)]);
}

void DesktopWindows::show(Form f)
{
    QWidget* w = ensure(f);
    // Back where it was hidden: its frame where the frame was (a window
    // the program places itself is placed by its refresh, below).
    if (w && !w->isVisible() && placed_[size_t(f)])
        w->move(*placed_[size_t(f)]);
    if (auto* d = qobject_cast<DialogWindow*>(w))
        d->refresh();
    if (auto* m = qobject_cast<Form1*>(w))
        m->refresh();
    WindowSystem::show(f);
    if (w && isVisible(f)) {
        giveOwner(f, w);
        w->show();
        w->raise();
        // Asking for the focus the window already has changes nothing but
        // waits for the X server (a round trip on every notice). A window
        // shown without activating (the unit pop-up) leaves it where it is.
        const bool activating = QApplication::activeWindow() != w && !w->testAttribute(Qt::WA_ShowWithoutActivating);
        if (activating)
            w->activateWindow();
        // The balloon notices on show stay above a window shown while they
        // are up (the Internet settings coming back after a forced job's
        // notice): raised now, and again once the desktop has activated the
        // window, which raises it. (The status message stays above by itself.)
        if (raiseBalloons() && activating)
            new WhenActivated(w, [this] { raiseBalloons(); });
    }
}

bool DesktopWindows::raiseBalloons()
{
    QWidget* main = widgets_[size_t(Form::Form1)];
    return main && main->isVisible() && noticeStack_.raiseAll();
}

void DesktopWindows::hide(Form f)
{
    WindowSystem::hide(f);
    if (QWidget* w = widgets_[size_t(f)]) {
        // pos() is the frame's place, which move() takes back (the window's
        // own place would come back lower by the frame's title bar).
        if (w->isVisible())
            placed_[size_t(f)] = w->pos();
        w->hide();
    }
}

void DesktopWindows::setMainEnabled(bool on)
{
    WindowSystem::setMainEnabled(on);
    if (QWidget* w = widgets_[size_t(Form::Form1)])
        w->setEnabled(on);
}

void DesktopWindows::setMainState(WindowState s)
{
    WindowSystem::setMainState(s);
    QWidget* w = widgets_[size_t(Form::Form1)];
    if (!w)
        return;
    const Qt::WindowStates want = s == WindowState::Minimized ? Qt::WindowMinimized
                                  : s == WindowState::Maximized ? Qt::WindowMaximized
                                                                : Qt::WindowNoState;
    if ((w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != want)
        w->setWindowState((w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | want);
}

void DesktopWindows::focusMain()
{
    if (QWidget* w = widgets_[size_t(Form::Form1)]; w && w->isVisible()) {
        w->raise();
        // Asking for the focus the window already has changes nothing but
        // waits for the X server (a round trip on every notice).
        if (QApplication::activeWindow() != w)
            w->activateWindow();
        // Notices stay above the window that owns them, in their order.
        noticeStack_.raiseAll();
    }
}

void DesktopWindows::restoreFromTray()
{
    if (p_)
        RestoreFromTray(p_->tray);
    else
        WindowSystem::restoreFromTray();
}

void DesktopWindows::repaint(Form f)
{
    if (QWidget* w = ensure(f)) {
        if (auto* d = qobject_cast<DialogWindow*>(w))
            d->refresh();
        giveOwner(f, w);
        w->show();
        w->repaint();
    }
}

void DesktopWindows::refreshAll()
{
    for (size_t i = 0; i < widgets_.size(); ++i) {
        QWidget* w = widgets_[i];
        if (!w || !w->isVisible())
            continue;
        if (auto* m = qobject_cast<Form1*>(w))
            m->refresh();
        else if (auto* d = qobject_cast<DialogWindow*>(w))
            d->refresh();
    }
}

void DesktopWindows::balloon(const BalloonNotice& n)
{
    WindowSystem::balloon(n);
    // A repeated notice whose window is still up takes that window again.
    const QString key = n.anchor + QLatin1Char('|') + n.title;
    QPointer<BalloonWindow>* kept = n.reuse ? &repeated_[key] : nullptr;
    BalloonWindow* tip = kept && *kept ? kept->data() : nullptr;
    if (kept && !tip)
        *kept = tip = new BalloonWindow(widgets_[size_t(Form::Form1)]);
    // A recurring notice takes its hidden window again; one raised while
    // the last is still up stacks a window of its own, as any notice.
    if (!n.reuse && keptNotices_.contains(key) && !n.text.isEmpty()) {
        QPointer<BalloonWindow>& k = kept_[key];
        if (!k) {
            k = new BalloonWindow(widgets_[size_t(Form::Form1)]);
            k->keepWhenClosed();
        }
        if (!k->isVisible())
            tip = k;
    }
    if (!tip)
        tip = new BalloonWindow(widgets_[size_t(Form::Form1)]);
    noticeStack_.place(tip, n);
    tip->SetBalloon(n.title, n.text, n.leftTwips, n.topTwips, n.icon, n.showClose, n.autoCloseMs,
                    n.heightTwips, n.widthTwips, n.font, QString());
    tip->show();
    noticeStack_.raiseFrom(tip);
}

void DesktopWindows::keepNoticeWindow(const QString& anchor, const QString& title)
{
    keptNotices_.insert(anchor + QLatin1Char('|') + title);
}

QRect DesktopWindows::anchorRect(const QString& anchor) const
{
    const QWidget* main = widgets_[size_t(Form::Form1)];
    const QWidget* box = main ? main->findChild<QWidget*>(anchor) : nullptr;
    if (!box)
        return {};
    return QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
}

double DesktopWindows::twipsPerPixelX() const
{
    return BalloonWindow::twipsPerPixelX();
}

double DesktopWindows::twipsPerPixelY() const
{
    return BalloonWindow::twipsPerPixelY();
}

void DesktopWindows::setJobFailure(const QString& job, const QString& line)
{
    WindowSystem::setJobFailure(job, line);
    if (Form1* main = mainWindow())
        main->showJobFailures(jobFailures());
}

void DesktopWindows::attachTray(platform::clsTrayIcon& tray)
{
    Form1* main = mainWindow();
    if (!main)
        return;
    tray.setOwnerForm(main);
    tray.setIconPicture(main->windowIcon());
    tray.setTrayMenu(main->trayMenu());
    // A click on the icon brings the window back, as the menu's Restore does.
    QObject::connect(&tray, &platform::clsTrayIcon::restoreRequested, main, [this] {
        if (p_ && !p_->run.ProgramClosing) {
            RestoreFromTray(p_->tray);
            platform::afterEvent();
        }
    });
}
