#pragma once
// The pieces of the configuration load that need no other subsystem: the
// [Main] flag rules, the unit texts and factors. The load's
// sequence itself, which reaches into every subsystem, is app/ConfigLoad.
#include "core/IniFile.h"
#include "core/Units.h"

#include <QString>

// A stored flag that counts as on only when exactly "True".
bool exactTrue(const QString& v);
// A stored flag that counts as on unless exactly "False".
bool notFalse(const QString& v);

// The unit texts and factors for the unit flags (the last "True" flag of a
// quantity wins; with none, the previous texts stay).
void deriveUnits(UnitState& u);
