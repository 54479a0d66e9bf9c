#pragma once
// The form runtime: the program's windows as its logic sees them (which are
// loaded and visible, the main window's state, balloon notices). This class
// keeps that state without any widget (tests use it as it is); the desktop
// front end (ui/DesktopWindows) derives from it and shows the real windows.
// Every folder reaches the windows through it, never through ui/.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

namespace platform {
class clsTrayIcon;
}

enum class WindowState { Normal, Minimized, Maximized };

enum class Form {
    Form1, frmStart, Form2, frmSetupUnits, frmAlarms, OstrelFTPSetup, Ostrellatlong,
    OstrelComment, OstrelComment2, OstrelEditDSR, frmFTPdebug, OstrelAdditional, frmAbout,
    OstrelBIG, OstrelDisplay, OstrelSensor, FrmMarquee, frmSync, Ostrelconv,
    Count
};

const char* formName(Form f);

// A balloon notice placed under a box of the main window.
struct BalloonNotice {
    QString anchor;  // "TxtWindChill" or "TxtHeatInd"
    QString title;
    QString text;
    QString icon;    // "i", "x", "!" (a trailing "9": the second icon set)
    bool showClose = false;
    int autoCloseMs = 0;
    int widthTwips = 4680;
    int heightTwips = 1620;
    QString font = QStringLiteral("MS Sans Serif");
    // Screen position of the notice's top-left corner, twips (the anchor's
    // bottom-left corner).
    int leftTwips = 0;
    int topTwips = 0;
    // A notice raised again while its cause lasts: the window still showing
    // the same notice is used again rather than another stacked on it.
    bool reuse = false;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual void load(Form f);
    virtual void unload(Form f);
    virtual void show(Form f);
    virtual void hide(Form f);
    bool isLoaded(Form f) const { return loaded_[size_t(f)]; }
    bool isVisible(Form f) const { return visible_[size_t(f)]; }
    // Runs then once f is next hidden or unloaded (from inside that hide).
    void whenHidden(Form f, std::function<void()> then);
    // Hides f while work of its own runs (a dialog's force button), without
    // closing it: what waits for its hide (whenHidden) goes on waiting through
    // this hide and the show that ends it, until f is hidden again or
    // unloaded. A dialog shown as if modal thus stays so while set aside.
    void setAside(Form f);

    // The main window.
    virtual void setMainEnabled(bool on) { mainEnabled_ = on; }
    bool mainEnabled() const { return mainEnabled_; }
    virtual void setMainState(WindowState s) { mainState_ = s; }
    WindowState mainState() const { return mainState_; }
    virtual void focusMain() {}
    virtual void restoreFromTray();
    // Shows what the logic changed (after a step that processes no events):
    // the window is drawn again at once with what the program holds now.
    virtual void repaint(Form) {}

    // Raises a notice: it joins the notices kept (notices()) and onBalloon
    // sees it.
    virtual void balloon(const BalloonNotice& n);
    // The notices the program keeps, oldest first: the last KeptNotices
    // raised, where a notice raised again (the same anchor, title and text)
    // replaces its earlier entry. A notice repeated on every block thus takes
    // one place however long it runs.
    static constexpr qsizetype KeptNotices = 8;
    const QList<BalloonNotice>& notices() const { return notices_; }
    // The screen rectangle, in pixels, of a box of the main window (empty
    // without widgets).
    virtual QRect anchorRect(const QString&) const { return {}; }
    // The screen's twips per pixel (15 at 96 dots per inch).
    virtual double twipsPerPixelX() const { return 15.0; }
    virtual double twipsPerPixelY() const { return 15.0; }
    // Gives the tray icon its owner window, icon and pop-up menu.
    virtual void attachTray(platform::clsTrayIcon&) {}

    // A background job's failure (FTP, mail, the weather networks) stays on
    // the main window until that job next succeeds: one line per job, in the
    // order the jobs failed. An empty line clears the job's.
    virtual void setJobFailure(const QString& job, const QString& line);
    QStringList jobFailures() const;

    // Called with every notice raised: tests observe the notices here, in
    // a record of their own.
    std::function<void(const BalloonNotice&)> onBalloon;
    // Called when a window is shown: tests act as the user here.
    std::function<void(Form)> onShow;

private:
    void hidden(Form f);

    QList<BalloonNotice> notices_;
    QList<std::pair<QString, QString>> jobFailures_;
    std::array<QList<std::function<void()>>, size_t(Form::Count)> whenHidden_;
    std::array<bool, size_t(Form::Count)> loaded_{};
    std::array<bool, size_t(Form::Count)> visible_{};
    std::array<bool, size_t(Form::Count)> aside_{};
    bool mainEnabled_ = true;
    WindowState mainState_ = WindowState::Normal;
};
