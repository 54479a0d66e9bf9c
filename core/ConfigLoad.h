#pragma once
// The pieces of the configuration load that need no other subsystem: the
// [Main] flag rules, the units the unit keys choose, the unit texts and
// factors. The load's sequence itself, which reaches into every subsystem,
// is app/ConfigLoad.
#include "core/IniFile.h"
#include "core/Units.h"

#include <QString>

// A stored flag that counts as on only when exactly "True".
bool exactTrue(const QString& v);
// A stored flag that counts as on unless exactly "False".
bool notFalse(const QString& v);

// The unit keys of [Main] (and of the LAN's sync.cfg), each on when stored
// exactly "True". Any set may be on in a hand-edited file.
struct UnitKeys {
    bool fBarhpa = false, fBarinhg = false, fBarmb = false;
    bool fRainin = false, fRainmm = false;
    bool fTempC = false, fTempF = false;
    bool fWindknots = false, fWindkph = false, fWindmph = false, fWindms = false;
};

// The units the keys choose, into UnitState's units and key notes (the texts
// follow with deriveUnits).
void takeUnits(UnitState& u, const UnitKeys& k);

// The Units dialog's option buttons as a load sets them. Selecting a button
// runs the dialog's rules, so the order of the selections counts.
class UnitOptionButtons {
public:
    virtual ~UnitOptionButtons() = default;
    virtual void selectBar(PressureUnit u) = 0;
    virtual void selectRain(RainUnit u) = 0;
    virtual void selectTemp(TempUnit u) = 0;
    virtual void selectWind(WindUnit u) = 0;
};
// Selects the option of each key that is on, in the keys' stored order (of
// two keys of a group on, the later one stays selected; of none, the button
// selected before).
void selectUnitOptions(const UnitKeys& k, UnitOptionButtons& b);

// The unit texts and factors of the units (with no unit of a group, its
// previous texts stay).
void deriveUnits(UnitState& u);
