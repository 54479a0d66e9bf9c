#pragma once
// Base of the program's dialogs and secondary windows: shown modeless, and
// closing one by its title bar only hides it, as its own Close or Done would.
#include "core/WindowSystem.h"

#include <QDialog>

class Program;

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    DialogWindow(Program& p, Form form, QWidget* parent = nullptr);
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
    Program& p_;

private:
    Form form_;
};
