#pragma once
// The per-block step that opens the internet dialog's action buttons.
struct NetServicesContext;

// On a station PC, once the graphs are shown: the internet dialog's FTP, mail
// and upload test buttons are enabled.
void enableInternetActions(NetServicesContext& p);
