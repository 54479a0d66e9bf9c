#include "setup/AlarmDisplay.h"

#include "setup/SetupContext.h"
#include "core/UtilityModules.h"

namespace {

constexpr Rgb AlarmRed{255, 192, 192};
constexpr Rgb EndedGreen{128, 255, 128};
constexpr Rgb DewBlue{128, 128, 255};
constexpr Rgb EndedMagenta{255, 128, 255};

}  // namespace

void TimAlarm_Timer(SetupContext& p)
{
    p.TimAlarm.stop();
    if (p.alarms.chkASound)
        ModPlaySound::StopSound();
    CurrentConditions& c = p.cc;
    for (TextBox* b : {&c.Text2[1], &c.Text2[9], &c.Text2[6], &c.Text2[0], &c.Text2[8], &c.Text2[3],
                       &c.Text2[5], &c.TxtPeakRain, &p.ext.TxtRainToday})
        if (b->BackColor == AlarmRed)
            b->BackColor = EndedGreen;
    if (c.Text2[5].BackColor == DewBlue) {
        c.Text2[5].BackColor = EndedMagenta;
        c.Text2[0].BackColor = EndedMagenta;
    }
}
