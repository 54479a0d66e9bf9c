#pragma once
// Form OstrelDisplay.
// The status-message window: a small fixed-size window titled "Ostrel Status
// Message" with one centred message (Label1). It has no button and no code of
// its own; TimDisplay closes it.
#include "platform/DialogWindow.h"

struct StatusWindowModel;

class QLabel;

class StatusMessageWindow : public DialogWindow {
    Q_OBJECT
    const StatusWindowModel& model_;
public:
    StatusMessageWindow(WindowSystem& windows, const StatusWindowModel& model);
    void refresh() override;
    QLabel* label() const { return label1_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* label1_ = nullptr;
};
