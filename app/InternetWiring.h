#pragma once
class Program;

// The internet settings load of the configuration load: [FTP] into the live
// settings, the dialog's enabled states and the credential copies; a LAN
// client's fixed values; the rewrite after a change of the changeover mode;
// then the FTP schedule and the FTP component's transfer mode.
void loadInternetSettings(Program& p);

// The internet settings dialog's jobs that exist (its force buttons' jobs
// come with the mail and upload jobs).
void wireInternetDialog(Program& p);
