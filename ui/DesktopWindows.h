#pragma once
// The desktop front end: the real windows behind the program's window state.
#include "platform/WindowSystem.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class Form1;
struct UiContext;

class DesktopWindows : public WindowSystem {
public:
    using Factory = std::function<QWidget*(UiContext&)>;

    DesktopWindows();
    ~DesktopWindows() override;
    // Connects the windows to the program (the program owns this object).
    void attach(UiContext& p);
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
    // A new balloon notice window over the main window.
    void balloon(const BalloonNotice& n) override;
    QRect anchorRect(const QString& anchor) const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    void attachTray(platform::clsTrayIcon& tray) override;

    Form1* mainWindow() const;
    // The window of a loaded form (made now if it was not yet); null for a
    // form that is not loaded.
    QWidget* widget(Form f);
    // Brings every shown window up to date with the program's state.
    void refreshAll();

private:
    QWidget* ensure(Form f);

    UiContext* p_ = nullptr;
    std::array<QPointer<QWidget>, size_t(Form::Count)> widgets_{};
};
