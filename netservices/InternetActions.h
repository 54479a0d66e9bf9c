#pragma once
// The per-block step that opens the internet dialog's action buttons.
#include "netservices/InternetDialogState.h"

// On a station PC, once the graphs are shown: the internet dialog's FTP, mail
// and upload test buttons are enabled. fromNet: this PC reads its data from
// the LAN.
void enableInternetActions(bool fromNet, bool graphsDisplayed, InternetDialogState& d);
