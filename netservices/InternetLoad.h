#pragma once
struct NetServicesContext;

// Loads [FTP] into the internet settings dialog's live settings. Least form:
// reads nothing yet; the [FTP] settings keep their defaults until the
// internet-settings Part of subsystem 8 fills it.
void getFTP(NetServicesContext& p);
// Hangs up a dial-up connection this program made (none on this platform):
// clears CnxByOTL.
void HangUpDialUp(NetServicesContext& p);
