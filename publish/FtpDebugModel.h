#pragma once
// The FTP debug window: the server's replies of the next uploads are appended
// to its text box while it is shown.
#include "core/Controls.h"

struct FtpDebugWindowModel {
    TextBox Text1;
    int Text1SelStart = 0;  // the text cursor's position in Text1
};
