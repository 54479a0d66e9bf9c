#pragma once
// The state of the setup dialogs' controls that is not a setting itself: scroll
// positions, enabled states, captions, the texts the dialogs only show, and the
// dialogs' own flags. The settings these dialogs edit live in ProgramSettings
// (core/Settings.h) and AlarmSettings (station/AlarmSettings.h); the Units dialog's change flags and
// the dialogs' locks, which the subsystems below read, in core/SetupFlags.h.
#include <QString>

// The Comms/Files dialog (Form2).
struct CommsDialogState {
    int VScroll1 = 15;      // the data-log interval scroll bar, 1..60
    QString txtIP;          // the address being typed
    int IPListIndex = -1;   // the selected entry of the address list; -1: none
    // The controls the LAN-client rule locks: the port options, the relay and
    // data-log boxes, the interval and the address editing (txtIP, Add, Remove,
    // IPList).
    bool EditEnabled = true;
};

// The Units dialog (frmSetupUnits).
struct UnitsDialogState {
    bool OptFirstEnabled = true;
    bool OptLastEnabled = true;
    bool optonehourEnabled = true;
    bool Frame5Enabled = true;  // the changeover options
    bool Frame6Enabled = true;  // the almanac roll-over (a LAN client keeps the server's)
    bool RstChanged = false;    // the next changeover-mode click restores after a Cancel
};

// The Alarms dialog (frmAlarms): scroll positions and the boxes it fills.
struct AlarmsDialogState {
    // Scroll positions by scroll bar number (VScroll1..VScroll13; 0 unused):
    // ten times the threshold for the tenth-step thresholds, else the threshold.
    int VScroll[14] = {0, 378, 10, 95, 20, 1030, 995, 0, 50, 250, 10, 378, 100, 25};
    QString chkARainAmCaption;
    bool chkAlarmMailEnabled = true;

    // Value boxes (threshold and station unit) and their equivalents.
    QString TxtAOuTempHi, Text2;
    QString TxtAOuTempLo, Text4;
    QString TxtAOuHumHi, TxtAOuHumLo;
    QString TxtABarHi, Text8;
    QString TxtABarLo, Text10;
    QString TxtARainHi, Text16;
    QString TxtARainAm, Text3;
    QString TxtADewHi, Text18;
    QString TxtADewLo, Text20;
    QString TxtAInTempHi, Text22;
    QString TxtAInTempLo, Text24;
    QString TxtAWindHi, Text12, Text13, Text14;
};

// The location dialog (Ostrellatlong) and its world map.
struct LocationDialogState {
    // Text3/Text4: latitude/longitude degrees (decimal or whole), Text5/Text6
    // their minutes, Text7/Text8 their seconds (index = control number).
    QString Text[9];
    bool Check1 = false;  // South
    bool Check2 = false;  // East
    bool Check3 = false;  // input in decimal degrees
    // The signed decimal texts of the last successful check.
    QString latdec, longdec;
    // The last Verify succeeded for both coordinates: Accept is available.
    bool verified = false;
    // The box that a failed check selects and focuses (3..8; 0: none).
    int focusBox = 0;
    // The map marks in picture pixels: the vertical line's x, the horizontal
    // line's y and the marker's top-left corner.
    int Line1X = 360, Line2Y = 180;
    int Shape1Left = 355, Shape1Top = 173;
};
