#pragma once
// The rules of the Units dialog's controls. Selecting an option from code runs
// its rule exactly as the user's click does (clearing one runs nothing), so the
// dialog's widgets, the dialog's own steps and the configuration load all go
// through these functions.
#include "core/Settings.h"

#include <QDateTime>

struct SetupContext;

// Each time the dialog is shown: settles the roll-over and one-hour options
// for the changeover mode, pauses the output timers, clears the change flags
// and (outside a configuration load) warns about the data log and almanac.
void frmSetupUnits_Form_Activate(SetupContext& p);

// The unit options: a newly selected unit marks the change once start-up is
// complete; a rain unit also empties the rain-in-the-last-hour box.
void frmSetupUnits_selectWind(SetupContext& p, WindUnit u);
void frmSetupUnits_selectBar(SetupContext& p, PressureUnit u);
void frmSetupUnits_selectTemp(SetupContext& p, TempUnit u);
void frmSetupUnits_selectRain(SetupContext& p, RainUnit u);
void frmSetupUnits_unitOption_Click(SetupContext& p, bool rainOption);

// The changeover options (optMidnight, optNineam): a changed mode asks before
// it resets today's and yesterday's data.
void frmSetupUnits_selectMidnight(SetupContext& p);
void frmSetupUnits_selectNineam(SetupContext& p);
void frmSetupUnits_optMidnight_Click(SetupContext& p);
void frmSetupUnits_optNineam_Click(SetupContext& p);

// The one-hour offset (optonehour): selecting it warns and is refused within
// 62 minutes of the almanac's last write; clearing runs nothing.
void frmSetupUnits_setOneHour(SetupContext& p, bool selected);
void frmSetupUnits_optonehour_Click(SetupContext& p);

// The almanac roll-over (OptFirst / OptLast): the first day is refused within
// 24 hours of the last monthly archive.
void frmSetupUnits_selectRollover(SetupContext& p, bool firstDay);
void frmSetupUnits_OptFirst_Click(SetupContext& p);

// The monthly almanac archive that the almanac's roll-over writes at this
// reading (the computer's time while no reading is known), in the program
// folder: records::almanacArchive's name, or the name another language gave
// that month's archive where only that one exists.
QString almanacArchivePath(const QDateTime& dtvar);
