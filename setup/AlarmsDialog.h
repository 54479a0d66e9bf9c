#pragma once
// Form frmAlarms.
// The Alarms dialog: a row per threshold with its switch, up/down picker, value
// and equivalents in other units; the alarm sound and e-mail switches.
#include "platform/DialogWindow.h"

struct SetupContext;

#include <QList>

class QCheckBox;
class QLineEdit;
class UpDownPicker;
struct AlarmSettings;
struct AlarmsDialogState;

class frmAlarms : public DialogWindow {
    Q_OBJECT
    SetupContext& p_;
public:
    explicit frmAlarms(SetupContext& p);
    void refresh() override;

protected:
    void activated() override;

private:

    struct CheckLink {
        QCheckBox* box;
        bool AlarmSettings::*setting;
    };
    struct BoxLink {
        QLineEdit* box;
        QString AlarmsDialogState::*text;
        QCheckBox* row;   // the switch of the box's row, whose alarm names it
        bool equivalent;  // the threshold in another unit
    };
    QList<CheckLink> checks_;
    QList<BoxLink> boxes_;
    UpDownPicker* scroll_[14] = {};
    QCheckBox* chkARainAm_ = nullptr;
    QCheckBox* chkAlarmMail_ = nullptr;
};
