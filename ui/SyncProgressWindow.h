#pragma once
// Form frmSync.
// The LAN synchronisation's progress window: one read-only text box (Text1)
// with the exchange's log, the caret kept at the end so the newest line
// shows. Closing it by its title bar only hides it; the log stays until the
// next exchange empties it.
#include "platform/DialogWindow.h"

namespace lan {
struct SyncProgress;
}
class QPlainTextEdit;

class SyncProgressWindow : public DialogWindow {
    Q_OBJECT
public:
    SyncProgressWindow(WindowSystem& windows, lan::SyncProgress& progress);
    void refresh() override;

protected:
    void hideEvent(QHideEvent* e) override;

private:
    lan::SyncProgress& progress_;
    QPlainTextEdit* Text1_ = nullptr;
};
