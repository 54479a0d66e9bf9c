#pragma once
// The internet settings dialog's own state beside the live settings its
// controls hold (core/InternetSettings.h): the enabled states its rules
// switch, its action buttons, the mail-time pickers and list selection, and
// its public fields.
#include "core/Controls.h"
#include "netservices/InternetDialogRules.h"

#include <QString>

struct InternetDialogState {
    netservices::InternetEnables enables;
    // "Force FTP Now", "Force Email Now", "Force Upload Now": disabled until
    // start-up is complete on a station PC, then as their fields allow.
    ButtonState cmdFTP{false}, cmdMail{false}, cmdUpload{false};

    // The mail-time pickers (hours 0..23, minutes 0..59) and their boxes.
    int VScroll5 = 0, VScroll6 = 0;
    QString TxtMailTimeHours = QStringLiteral("00"), TxtMailTimeMins = QStringLiteral("00");
    int MailListIndex = -1;  // the selected mail time, -1 when none

    // The local-save folder before the latest use of its Browse button.
    QString existingentry;
    // The result of the latest field check.
    bool entsok = true;
    // After a refused "Done": where the caret of the additional-files box goes
    // (the box takes the focus); -1 when nothing is asked.
    int filesCaret = -1;
};
