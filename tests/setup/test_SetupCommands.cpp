/*
 * Runs the Settings menu commands through runMainCommand, with the user played by a
 * windows().onShow callback. The callback inspects state while the dialog is up, then hides it or
 * presses its buttons, which ends the command's wait. Afterwards each test checks what the command
 * left behind: the main window enabled again, TimComFail running, the sound played and the stored
 * settings.
 */
#include "setup/SetupFixture.h"

#include "app/ConfigLoad.h"
#include "setup/AlarmsDialogRules.h"
#include "setup/LocationRules.h"
#include "setup/UnitsRules.h"
#include "setup/UnitsSave.h"
#include "ui/MainCommands.h"

namespace {

using SetupCommands = SetupTest;

// Each Settings command shows its dialog as if it were modal: the main window
// is disabled meanwhile, the watchdog paused where the command says so.
TEST_F(SetupCommands, DialogsAreWaitedForWithTheWatchdogPausedWhereNeeded)
{
    loadWith();
    struct Case {
        const char* command;
        Form dialog;
        bool watchdogPaused;
    };
    const Case cases[] = {
        {"SetupUnits", Form::frmSetupUnits, true},
        {"mnuAlarms", Form::frmAlarms, true},
        {"mnuLatLong", Form::Ostrellatlong, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Started before each command, so isActive inside the callback shows whether that command
        // paused it.
        p->stationLink.TimComFail.start();
        bool seen = false;
        p->windows().onShow = [&](Form f) {
            if (f != c.dialog)
                return;
            seen = true;
            EXPECT_FALSE(p->windows().mainEnabled());
            EXPECT_EQ(p->stationLink.TimComFail.isActive(), !c.watchdogPaused);
            // Hiding the dialog is what ends the command's wait.
            p->windows().hide(f);
        };
        const qsizetype clicks = sound.played.size();
        EXPECT_TRUE(runMainCommand(p->commands, c.command));
        EXPECT_TRUE(seen);
        EXPECT_TRUE(p->windows().mainEnabled());
        EXPECT_TRUE(p->stationLink.TimComFail.isActive());
        // Each command plays exactly one sound.
        EXPECT_EQ(sound.played.size(), clicks + 1);
    }
}

TEST_F(SetupCommands, UnitsCommandAppliesWhatDoneStored)
{
    loadWith();
    started();
    p->windows().onShow = [&](Form f) {
        if (f != Form::frmSetupUnits)
            return;
        frmSetupUnits_Form_Activate(p->setup);
        frmSetupUnits_selectWind(p->setup, WindUnit::ms);
        frmSetupUnits_Command1_Click(p->setup);
    };
    runMainCommand(p->commands, "SetupUnits");
    // Done writes the wind choice to the file before the command reloads the units.
    EXPECT_EQ(ini("Main", "fWindms"), "True");
    EXPECT_EQ(p->units.wunit, "m/S");  // the configuration load ran afterwards
    EXPECT_DOUBLE_EQ(p->units.wcorr, 1);
    EXPECT_TRUE(p->unitsChange.ChangesMade);
    EXPECT_TRUE(p->unitsChange.UnitsChanged);
}

TEST_F(SetupCommands, LocationCommandStoresTheVerifiedPosition)
{
    loadWith();
    p->windows().onShow = [&](Form f) {
        if (f != Form::Ostrellatlong)
            return;
        Ostrellatlong_Form_Activate(p->setup);
        LocationDialogState& d = p->setupDialogs.locationDialog;
        d.Text[3] = "51";
        d.Text[5] = "30";
        d.Text[4] = "0";
        d.Text[6] = "7";
        d.Text[8] = "39";
        Ostrellatlong_Command2_Click(p->setup);
        Ostrellatlong_Command1_Click(p->setup);
    };
    // The callback enters 51 degrees 30 minutes and 0 degrees 7 minutes 39 seconds with East
    // clear, stored as 51.500000 and -0.127500.
    runMainCommand(p->commands, "mnuLatLong");
    EXPECT_EQ(ini("Main", "Latitude"), "51.500000");
    EXPECT_EQ(ini("Main", "Longitude"), "-0.127500");
    // Clearing the settings and rerunning initprog shows the position is read back from the file,
    // and that sync.cfg carries the latitude on its sixteenth line with a CR ending.
    p->settings.location = {};
    initprog(*p);
    EXPECT_EQ(p->settings.location.Latitude, "51.500000");
    EXPECT_EQ(read("sync.cfg").split('\n').at(15), "51.500000\r");
}

}  // namespace
