#pragma once
// The desktop front end: the real windows behind the program's window state.
#include "platform/WindowSystem.h"
#include "ui/NoticeStack.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <array>
#include <optional>
#include <functional>

class Form1;
class BalloonWindow;
struct MainWindowContext;
struct UiContext;

class DesktopWindows : public WindowSystem {
public:
    using Factory = std::function<QWidget*(UiContext&)>;

    DesktopWindows();
    ~DesktopWindows() override;
    // Connects the windows to the program (the program owns this object):
    // the main window's context and the other windows'.
    void attach(UiContext& p, MainWindowContext& main);
    // How the window of a form is made (every form that has one).
    static void registerForm(Form f, Factory make);
    // True when the front end can make the window of the form.
    static bool hasWindow(Form f);

    void load(Form f) override;
    void unload(Form f) override;
    void show(Form f) override;
    void hide(Form f) override;
    void setMainEnabled(bool on) override;
    void setMainState(WindowState s) override;
    void focusMain() override;
    void restoreFromTray() override;
    void repaint(Form f) override;
    // A new balloon notice window over the main window (a repeated one takes
    // its window again while it is up), on top of the notices on show; one
    // raised again goes under those raised since (NoticeStack).
    void balloon(const BalloonNotice& n) override;
    // The notice of this anchor and title comes back again and again (once
    // an upload cycle): its window is hidden, not destroyed, when it closes,
    // and shows the next one.
    void keepNoticeWindow(const QString& anchor, const QString& title);
    QRect anchorRect(const QString& anchor) const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    void attachTray(platform::clsTrayIcon& tray) override;
    // The standing failures go to the main window's status bar.
    void setJobFailure(const QString& job, const QString& line) override;
    // The form whose window owns the form's window on the desktop (Count:
    // none, it stands alone).
    static Form ownerOf(Form f);

    Form1* mainWindow() const;
    // The window of a loaded form (made now if it was not yet); null for a
    // form that is not loaded.
    QWidget* widget(Form f);
    // Brings every shown window up to date with the program's state.
    void refreshAll();

private:
    QWidget* ensure(Form f);
    // Before a window is shown: its owner, while that is on show.
    void giveOwner(Form f, QWidget* w) const;
    // Raises the balloon notices on show; false when there is none.
    bool raiseBalloons();

    UiContext* p_ = nullptr;
    MainWindowContext* main_ = nullptr;
    std::array<QPointer<QWidget>, size_t(Form::Count)> widgets_{};
    // Where each window was when it was last hidden (its frame's top left,
    // as the desktop placed it): it comes back there.
    std::array<std::optional<QPoint>, size_t(Form::Count)> placed_{};
    QHash<QString, QPointer<BalloonWindow>> repeated_;  // by anchor and title
    QSet<QString> keptNotices_;                         // by anchor and title
    QHash<QString, QPointer<BalloonWindow>> kept_;      // their windows
    NoticeStack noticeStack_;                           // the notices on show, in their order
};
