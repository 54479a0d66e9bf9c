#pragma once
// The internet settings dialog's routines: its load and activation, the
// rules its check boxes and pickers run, the mail-time list, the browse
// buttons and "Done". The window (InternetSetupDialog.h) only shows the state and
// passes the user's actions here.
#include <QString>
#include <QStringList>

struct InternetDialogContext;

// The dialog's check boxes.
enum class InternetCheck {
    ChkEnableFTP, chkFTPact, chkLogResponses, ChkDoEmailToo, chkLocal, chkWU, chkHW, chkAPRS,
    ChkSendMail, ChkDial, ChkHangup,
};

// The notice that APRS keeps a 10-minute minimum while the network interval
// is under 10 minutes (shown by the rules once start-up is complete).
void showAprsIntervalNotice();

// Runs once when the dialog is created, and at every activation: the output
// timers stop, the mail-time pickers go to 00:00, the exclusions and enabled
// states are applied and the force buttons are enabled as their fields allow
// (never before start-up is complete, never on a LAN client).
void OstrelFTPSetup_Form_Load(InternetDialogContext& c);
void OstrelFTPSetup_Form_Activate(InternetDialogContext& c);

// A text box typed in, or a check box set: the force buttons follow the
// fields as they now stand, as at activation (with or without station
// data coming in).
void OstrelFTPSetup_fieldsChanged(InternetDialogContext& c);

// Sets a check box; when its value changes, its click rule runs.
void OstrelFTPSetup_setCheck(InternetDialogContext& c, InternetCheck box, bool on);
bool OstrelFTPSetup_isChecked(const InternetDialogContext& c, InternetCheck box);
// Runs before the click on chkAPRS: warns when no location is entered yet
// (true when the warning was shown; the click still changes the box).
bool OstrelFTPSetup_chkAPRS_MouseDown(InternetDialogContext& c);

// Sets picker VScroll1..VScroll6 (clamped to its range); when its value
// changes, its change rule runs.
void OstrelFTPSetup_setScroll(InternetDialogContext& c, int n, int value);
// The value picker VScroll1..VScroll6 shows.
int OstrelFTPSetup_scroll(const InternetDialogContext& c, int n);
// The arrow and page step of a picker (the network interval's changes).
int OstrelFTPSetup_scrollStep(const InternetDialogContext& c, int n);
// Every text the box of picker VScroll1..VScroll6 shows over its range.
QStringList OstrelFTPSetup_pickerTexts(int n);

// "Add ->" and "<- Remove" of the mail-time list.
void OstrelFTPSetup_Command2_Click(InternetDialogContext& c);
void OstrelFTPSetup_Command3_Click(InternetDialogContext& c);

// "..." (a file to attach) and "Browse" (an additional upload file).
void OstrelFTPSetup_Command4_Click(InternetDialogContext& c);
void OstrelFTPSetup_Command7_Click(InternetDialogContext& c);
// "Browse" of the local-save folder.
void OstrelFTPSetup_Command6_Click(InternetDialogContext& c);
// The folder picker: the chosen folder, or "" when cancelled.
QString OstrelFTPSetup_GetBrowseDirectory();

// "Done": checks, saves [FTP], refreshes the credential copies, restarts the
// FTP schedule and hides the dialog; a failed check shows its message and
// leaves the dialog open.
void OstrelFTPSetup_Command1_Click(InternetDialogContext& c);
// "Hangup Now": ends the FTP session (this desktop has no dial-up line).
void OstrelFTPSetup_Command5_Click(InternetDialogContext& c);
