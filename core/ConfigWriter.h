#pragma once
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/ErrorPolicy.h"
#include "core/Settings.h"

#include <utility>
#include <vector>

// [Main] flags by key, as the controls hold them now; the configuration
// writer and the Units dialog's save store the same ones.
using FlagKeys = std::vector<std::pair<const char*, bool>>;
// fcom1 .. fcom4, bcastnet, fromnet, fwrtlog, the unit options, tmidnight, tnineam.
FlagKeys mainDialogFlags(const ProgramSettings& s);
// mlogftp, mlogmail, InGraphs, NoFTPop, NoMailPop.
FlagKeys mainMenuFlags(const ProgramSettings& s);
// DrwGrafs, WUactive, HWactive.
FlagKeys mainGraphAndUploadLogFlags(const ProgramSettings& s);

// Stores the settings of the Comms/Files and Units dialogs, the option menus
// and the comment editors in the [Main] section. It only writes; the
// configuration load applies them. Nothing is written once a fatal error has
// been reported. Sets alRollInterval from the roll-over option.
void WrtCfg(const clsIniFile& ini, const ProgramSettings& s, const ErrorPolicyHost& policy, MainFields& fields);
