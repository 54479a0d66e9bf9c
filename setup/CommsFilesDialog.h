#pragma once
// Form Form2.
// The Comms/Files dialog: serial port, LAN relay and client mode, data log.
#include "platform/DialogWindow.h"

struct SetupContext;

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class UpDownPicker;

class Form2 : public DialogWindow {
    Q_OBJECT
    SetupContext& p_;
public:
    explicit Form2(SetupContext& p);
    void refresh() override;

protected:
    void activated() override;
    void showEvent(QShowEvent* e) override;

private:
    // After a control's rule has run: show the program's state.

    // Beside each COM option, the device it stands for (OSTREL_COM1..4) and
    // whether it is there now.
    void showDevices();

    QRadioButton* option_[4] = {};
    QLabel* device_[4] = {};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QLineEdit* txtLogMins_ = nullptr;
    UpDownPicker* vscroll1_ = nullptr;
    QListWidget* ipList_ = nullptr;
    QLineEdit* txtIP_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
};
