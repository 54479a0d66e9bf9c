#pragma once
// Base of the program's dialogs and secondary windows (the form runtime's
// window): shown modeless, and closing one by its title bar only hides it, as
// its own Close or Done would. Every subsystem's windows derive from it.
#include "platform/WindowSystem.h"

#include <QDialog>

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
    void reject() override;
    WindowSystem& windows_;

private:
    Form form_;
};
