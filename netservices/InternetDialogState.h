#pragma once
// The internet-settings dialog's state that is not a setting: its action
// buttons, disabled at load and enabled once data flows on a station PC.
#include "core/Controls.h"

struct InternetDialogState {
    ButtonState cmdFTP{false}, cmdMail{false}, cmdUpload{false};
};
