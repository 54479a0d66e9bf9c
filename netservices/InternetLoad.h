#pragma once
struct NetServicesContext;

// Loads [FTP] into the internet settings dialog's live settings. Least form:
// reads nothing; the [FTP] settings keep their defaults until the internet
// settings load of this folder (netservices/InternetSettingsLoad.h) is wired in.
void getFTP(NetServicesContext& p);
// Hangs up a dial-up connection this program made (none on this platform):
// clears CnxByOTL.
void HangUpDialUp(NetServicesContext& p);
