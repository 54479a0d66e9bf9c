#pragma once
// The internet dialog's force buttons as their fields allow: the rule of its
// activation and of the per-block step that opens them.
#include "core/InternetSettings.h"
#include "netservices/InternetDialogState.h"

namespace netservices {

// Whether each force button's fields look complete: for "Force FTP Now",
// with timed FTP or "e-mail too" on, the server and remote name of 4
// characters or more, a remote name a file may have, a user name and a
// password of 2 or more; for "Force Email Now" the mail's server, recipient
// and sender of 4 or more; for "Force Upload Now", of each network ticked, a
// user name or a password of 4 or more (the APRS user ID of 4 or more).
struct ForceFields {
    bool ftp, mail, upload;
};
ForceFields forceFieldsComplete(const InternetSettings& s);

// Each force button enabled where its fields are ready and the buttons are
// usable at all.
void setForceButtons(InternetDialogState& d, const ForceFields& ready, bool usable = true);

}  // namespace netservices

// On a station PC, once the graphs are shown: each of the internet dialog's
// force buttons is enabled when its fields look complete, and disabled when
// they do not. fromNet: this PC reads its data from the LAN.
void enableInternetActions(bool fromNet, bool graphsDisplayed, const InternetSettings& s, InternetDialogState& d);
