#pragma once
// The Comms/Files dialog: serial port, LAN relay and client mode, data log.
#include "ui/DialogWindow.h"

class QRadioButton;

class Form2 : public DialogWindow {
    Q_OBJECT
public:
    explicit Form2(Program& p);
    void refresh() override;

private:
    QRadioButton* option_[4] = {};
};
