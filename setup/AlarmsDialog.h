#pragma once
// Form frmAlarms.
// The Alarms dialog: a row per threshold with its switch, scroll bar, value
// and equivalents in other units; the alarm sound and e-mail switches.
#include "platform/DialogWindow.h"

struct SetupContext;

#include <QList>

class QCheckBox;
class QLineEdit;
class UpScrollBar;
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
    };
    QList<CheckLink> checks_;
    QList<BoxLink> boxes_;
    UpScrollBar* scroll_[14] = {};
    QLineEdit* thresholdBox_[14] = {};      // a row's typed threshold, by its scroll bar
    QCheckBox* thresholdCheck_[14] = {};    // that row's switch
    QCheckBox* chkARainAm_ = nullptr;
    QCheckBox* chkAlarmMail_ = nullptr;
};
