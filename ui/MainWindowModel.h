#pragma once
// The main window's own controls (beside the value boxes, which belong to the
// readings and the day records): status label, lamps, captions, graph panel
// visibility, the button bar and the menus' enabled states. The check marks
// of the switch items are the settings fields (DisplaySettings,
// ProgramLogSettings).
#include "core/Controls.h"

#include <QString>

struct MainMenus {
    MenuItem SetupComms, SetupUnits, mnuAlarms, mnuInternet, mnuLatLong, mnuEditComment,
        mnuEditComment2, mnuEditDSR;
    MenuItem mnuDisplayLog, mnuDisplayAlmanac, mnuProgLog, mnuClearProgLog, mnulogFTP, mnulogMail,
        mnuLogWU, mnuLogHW, mnuLogAPRS;
    MenuItem mnuHide, mnusystray, mnuCpop, mnuDisableGraphs, mnuInGraphs, mnuNoErrorPop, mnuNoCCPop,
        mnuNoFTPPop, mnuNoMailPop, mnuResetGraphs, mnuBIG, mnuFTPdebug;
    MenuItem mnuAlMonth, mnuAutoReport;
    MenuItem mnuFHelp, mnuAbout, mnuRestore, mnuExit1;
};

struct MainWindowModel {
    QString Caption = QStringLiteral("Ostrel 2.02 - WM-918 Weather Monitoring");
    Label Label2{QStringLiteral("Current Conditions"), colors::Green};  // status
    Picture Picture2[4];  // lamps: 0 FTP, 1 e-mail, 2 weather networks, 3 station data
    Label Label17;        // forecast text
    Label Label18{QStringLiteral("Low Battery !"), colors::Red, false};
    // Forecast pictures.
    bool PicSunny = false, PicPartly = false, PicCloudy = false, PicRain = false, PicSnow = false,
         PicStorm = false;
    // Graph panels, their captions, legends and the "graphs disabled" note.
    bool gPicture1[6] = {true, true, true, true, true, true};
    Label gLabel12[6];
    Label gLabel13, gLabel14;
    Label Label22, Label23, Label24;
    Label Label25{QStringLiteral("The graph displays are disabled. Use \"Display\" > \"Disable Graph Display\" to show them again."),
                  colors::Black, false};
    bool Line16to21Visible = true;
    // Rain captions.
    Label Label33, Label34, lblRainT, lblRainY;
    Label Label36;
    // Gust gauge: the current gust against the last hour's highest gust.
    double Gauge1Max = 1, Gauge1Value = 0;
    // Button bar: 0 Exit, 1 Settings, 2 Logs, 3 Display, 4 Additional, 5 Reports, 6 Help.
    ButtonState fmb[7];
    MainMenus menus;
};
