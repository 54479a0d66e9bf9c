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
    for (TextBox* b : {&c.Text2[ValueBox::OutdoorHum], &c.Text2[ValueBox::IndoorHum], &c.Text2[ValueBox::Gust], &c.Text2[ValueBox::OutdoorTemp], &c.Text2[ValueBox::IndoorTemp], &c.Text2[ValueBox::Barometer],
                       &c.Text2[ValueBox::DewPoint], &c.TxtPeakRain, &p.ext.TxtRainToday})
        if (b->BackColor == AlarmRed)
            b->BackColor = EndedGreen;
    if (c.Text2[ValueBox::DewPoint].BackColor == DewBlue) {
        c.Text2[ValueBox::DewPoint].BackColor = EndedMagenta;
        c.Text2[ValueBox::OutdoorTemp].BackColor = EndedMagenta;
    }
}
