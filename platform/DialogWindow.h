#pragma once
// Base of the program's dialogs and secondary windows (the form runtime's
// window): shown modeless, and closing one by its title bar only hides it, as
// its own Close or Done would. Every subsystem's windows derive from it.
#include "platform/WindowSystem.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    DialogWindow(WindowSystem& windows, Form form, QWidget* parent = nullptr);
    // Shows what the program's state holds now.
    virtual void refresh() {}
    Form form() const { return form_; }

protected:
    // Runs once each time the window is shown, after the show was processed.
    virtual void activated() {}
    // Shows the model again and lets the other shown windows catch up.
    virtual void changed();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Escape: the click of the escape button when the window has one (while
    // it can be clicked), else the window is hidden.
    void reject() override;
    // The button Escape stands for: the dialog's own way out (Done, Cancel or
    // Close), with everything its click does (the sound, the save).
    void setEscapeButton(QAbstractButton* button) { escape_ = button; }
    WindowSystem& windows_;

private:
    Form form_;
    QPointer<QAbstractButton> escape_;
};
