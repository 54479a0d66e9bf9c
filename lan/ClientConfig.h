#pragma once
// A LAN client takes over the station PC's units, changeover and location
// from the received sync.cfg, and turns off its own local save, its upload
// and mail log switches and the choices that stay the server's.
#include "core/ConfigLoad.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "lan/SyncConfigFile.h"

class clsIniFile;

namespace lan {

// The Units dialog's option buttons as the configuration sets them. Setting a
// button runs the dialog's own rules, so the program passes the dialog's
// handlers; SettingsUnitsControls writes the settings types alone.
class UnitsDialogControls : public UnitOptionButtons {
public:
    virtual void selectMidnight() = 0;
    virtual void selectNineam() = 0;
    virtual void setOneHour(bool selected) = 0;
    virtual void selectRollover(bool firstDay) = 0;  // OptFirst, else OptLast
    // Frame6 (almanac roll-over), optonehour and the Location menu item are
    // disabled: they stay the server's.
    virtual void lockServerChoices() = 0;
};

class SettingsUnitsControls : public UnitsDialogControls {
public:
    explicit SettingsUnitsControls(ProgramSettings& s) : s_(s) {}
    void selectBar(PressureUnit u) override { s_.units.pressure = u; }
    void selectRain(RainUnit u) override { s_.units.rain = u; }
    void selectTemp(TempUnit u) override { s_.units.temp = u; }
    void selectWind(WindUnit u) override { s_.units.wind = u; }
    void selectMidnight() override { s_.changeover.tmidnight = true, s_.changeover.tnineam = false; }
    void selectNineam() override { s_.changeover.tnineam = true, s_.changeover.tmidnight = false; }
    void setOneHour(bool on) override { s_.changeover.AddOneHour = on; }
    void selectRollover(bool firstDay) override { s_.changeover.OptFirst = firstDay; }
    void lockServerChoices() override { locked = true; }
    bool locked = false;

private:
    ProgramSettings& s_;
};

// Where the configuration goes.
struct ClientConfigTarget {
    const clsIniFile& ini;         // [Main] keys and [FTP] LocalSave are written here
    UnitState& units;              // the main window's units and stored changeover texts
    int& alRollInterval;
    LocationSettings& location;    // the main window's Latitude and Longitude
    ProgramLogSettings& log;       // mnulogFTP, mnulogMail, mnuLogWU, mnuLogHW, mnuLogAPRS
    DisplaySettings& display;      // mnuNoFTPPop, mnuNoMailPop
    FtpSettings& ftp;              // chkLocal
    UnitsDialogControls& controls;
};

// Applies checked values: each line is stored under its [Main] key and in its
// field, then the switches go off and the option buttons follow the fields.
void applySyncConfig(const SyncConfigValues& v, ClientConfigTarget& t);

}  // namespace lan
