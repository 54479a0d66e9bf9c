#pragma once
// Form frmSetupUnits.
// The Units dialog: display units, wind-chill formula, end of the weather day
// and the almanac roll-over.
#include "platform/DialogWindow.h"

struct SetupContext;

class QCheckBox;
class QGroupBox;
class QRadioButton;

class frmSetupUnits : public DialogWindow {
    Q_OBJECT
    SetupContext& p_;
public:
    explicit frmSetupUnits(SetupContext& p);
    void refresh() override;

protected:
    void activated() override;

private:
    QRadioButton* option(const char* name, const QString& caption, const QString& tip = {});

    QRadioButton *optWindms_, *optWindkph_, *optWindmph_, *optWindknots_;
    QRadioButton *optBarmb_, *optBarhpa_, *optBarinhg_;
    QRadioButton *optTempC_, *optTempF_;
    QRadioButton *optRainmm_, *optRainin_;
    QRadioButton *optNineam_, *optMidnight_, *optonehour_;
    QRadioButton *OptFirst_, *OptLast_;
    QCheckBox* chkNewWC_ = nullptr;
    QGroupBox* frame5_ = nullptr;
    QGroupBox* frame6_ = nullptr;
};
