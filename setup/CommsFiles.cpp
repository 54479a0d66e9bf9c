/*
 * Handles Done on the Comms/Files dialog: it checks the LAN choices against the machine's network
 * state, writes the configuration, re-binds a LAN client's data socket and swaps back to the main
 * window.
 */
#include "setup/CommsFiles.h"

#include "core/ConfigWriter.h"
#include "setup/SetupContext.h"
#include "core/ProgramLog.h"
#include "core/UtilityModules.h"
#include "core/LanPorts.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "setup/CommsFilesRules.h"

namespace {

// A LAN client takes the station data on its UDP port.
void rebindClientSocket(SetupContext& p)
{
    try {
        // A bind failure is only logged, so Done still closes the dialog after the settings are
        // written.
        lanports::bindDataSocket(p.DATAsock, QStringLiteral("255.255.255.255"), lanports::ClientData,
                                 lanports::RelayFrom, lanports::localAddress());
    } catch (const platform::WinsockError& e) {
        appendProgramLog(p.clock.dtvar, QStringLiteral(" LAN data port %1 could not be opened: %2")
                                .arg(lanports::ClientData)
                                .arg(logText(e.description)));
    }
}

}  // namespace

void Form2_Command1_Click(SetupContext& p)
{
    ModPlaySound::Click();
    const CommsSettings& c = p.settings.comms;
    // A failed network check unticks the box through its setter and returns before saving, leaving
    // the dialog open for another Done.
    if (c.fromnet && !Form2_IsNetworkInstalled()) {
        Form2_setCheck2(p, false);
        return;
    }
    if (c.bcastnet && !Form2_IsNetworkInstalled()) {
        Form2_setCheck1(p, false);
        return;
    }
    // Broadcasting needs at least one address to send to.
    if (c.bcastnet && c.iplist.isEmpty()) {
        platform::boxes().show(QStringLiteral("There must be at least one entry in the address list."),
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               QStringLiteral("Ostrel"));
        return;
    }
    WrtCfg(p.IniFile, p.settings, p.policy, p.fields);
    // The socket is re-bound after the configuration is written, so a client picks up its data
    // port with the saved settings.
    if (c.fromnet)
        rebindClientSocket(p);
    p.windows.hide(Form::Form2);
    p.windows.show(Form::Form1);
}
