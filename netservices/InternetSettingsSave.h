#pragma once
// The internet settings dialog's "Done": the ordered checks of the fields the
// switched-on features need, then the [FTP] section written key by key and
// the credentials copied to the main window. The window plays the click,
// shows the message, pauses and hides itself; this is the rest.
#include "core/IniFile.h"
#include "core/Settings.h"
#include "netservices/UploadCredentials.h"

#include <QString>
#include <functional>

namespace netservices {

// The address check of the dialog: false for a text without "@" or ".",
// shorter than 6 characters, holding a double quote, a line break or other
// control character, "..", or any of ! # $ % ^ & * ( ) = + { } [ ] | \ : ' / ? > , <
// and the blank.
bool IsValidEmail(const QString& address);

// A remote page name the upload and the local copy can use: none of
// \ / ? < > * | : or a double quote (trimmed), and no "..".
bool remoteNameUsable(const QString& name);

// A remote page name whose trimmed text holds no "." gets ".html" appended.
void addHtmlExtension(QString& remoteFile);

// The program folder itself: the same text ignoring case and a final
// separator, or the same folder once links are resolved.
bool isProgramFolder(const QString& path, const QString& programFolder);

struct DoneEnv {
    // The program folder, without a final separator.
    QString programFolder;
    // Module1.FileExists.
    std::function<bool(const QString&)> FileExists;
};

struct DoneResult {
    // The checks passed and the section was written: the dialog hides.
    bool saved = false;
    // Otherwise the message to show (OK button, no icon, titled "Ostrel").
    QString message;
    // With the wildcard message: the caret of txtFTPfiles, just after the
    // first "*" (the box gets the focus).
    int filesCaret = -1;
    // After a save: TimerFTP is started; doneftp becomes False.
    bool startTimerFTP = false;
    bool clearDoneftp = false;
};

// The checks on the dialog's values, in their order. They edit the values as
// the dialog does, also when a later check stops: ".html" added to a remote
// name without ".", "null" put into an empty cc or bcc box. An empty message
// means every check passed.
QString checkDone(InternetSettings& dlg, const DoneEnv& env, int* filesCaret = nullptr);

// The 36 keys of the dialog in their order (passwords scrambled), then the
// servers named in the settings.
void writeFtpSection(const clsIniFile& ini, const InternetSettings& s);

// "Done" after its sound: the checks; when they pass, the trailing comma of
// the additional-files list goes, the section is written and the credential
// copies are refreshed.
DoneResult Done(const clsIniFile& ini, InternetSettings& dlg, UploadCredentials& copies, const DoneEnv& env);

}  // namespace netservices
