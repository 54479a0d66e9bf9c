/*
 * Loads and saves the eleven switches of the cyclic-line settings window, driven entirely by the
 * kMarqueeKeys table: each entry ties an ini key to a MarqueeSettings field through a pointer to
 * member, so reading, re-reading and writing are each a single loop over the table. The window's
 * load reads every key, the configuration load makes sure that load has run and then re-reads the
 * entries flagged for it, and "Done" writes all of them back before handing the cyclic line to the
 * large-text window again.
 */
#include "ui/MarqueeSettings.h"

#include "core/UtilityModules.h"

namespace {
const QString Section = QStringLiteral("Marquee");
const QString False = QStringLiteral("False");
}  // namespace

// The array order is the read/write order, while item gives each entry's place in the cyclic line,
// so the seventh entry here shows as item 8.
const MarqueeKey kMarqueeKeys[11] = {
    {"DisHI", "DisHi", &MarqueeSettings::DisHI, "chkHI", "Heat Index", 1, true},
    {"DisDew", "DisDew", &MarqueeSettings::DisDew, "chkDew", "Dew Point", 3, true},
    {"DisChill", "DisChill", &MarqueeSettings::DisChill, "chkChill", "Wind Chill", 2, true},
    {"DisRain", "DisRain", &MarqueeSettings::DisRain, "chkRain", "Peak Rainfall Rate", 4, true},
    {"DisRainTot", "DisRainTot", &MarqueeSettings::DisRainTot, "chkRainTot", "Rain Since Changeover", 5, true},
    {"DisInTemp", "DisInTemp", &MarqueeSettings::DisInTemp, "chkInTemp", "Indoor Temperature", 7, true},
    {"DisInHum", "DisInHum", &MarqueeSettings::DisInHum, "chkInHum", "Indoor Humidity", 8, true},
    {"DisRainLH", "DisRainLH", &MarqueeSettings::DisRainLH, "chkRainLH", "Rainfall in last hour", 6, false},
    {"DisSunrise", "DisSunrise", &MarqueeSettings::DisSunrise, "chkSunrise", "Sunrise", 10, false},
    {"DisSunset", "DisSunset", &MarqueeSettings::DisSunset, "chkSunset", "Sunset", 11, false},
    {"DisWindGLH", "DisWindGLH", &MarqueeSettings::DisWindGLH, "chkWindGLH", "Max wind gust in last hour", 9, false},
};

// Heat Index, Dew Point, Rain Since Changeover, Peak Rainfall Rate, Rainfall
// in last hour, Max wind gust in last hour, Wind Chill, Indoor Temperature,
// Indoor Humidity, Sunrise, Sunset.
const int kMarqueeDisplayOrder[11] = {0, 1, 4, 3, 7, 10, 2, 5, 6, 8, 9};

bool marqueeTicked(const QString& stored)
{
    // The comparison is exact and case-sensitive, so any other stored text, "false" included,
    // ticks the item.
    return stored != False;
}

namespace {
void readKey(MarqueeContext& p, const MarqueeKey& k)
{
    // The field pointer picks which switch is set; a missing key falls back to "False" and leaves
    // it off.
    p.settings.marquee.*k.field = marqueeTicked(p.IniFile.GetSetting(Section, QString::fromLatin1(k.read), False));
}
}  // namespace

void FrmMarquee_Form_Load(MarqueeContext& p)
{
    for (const MarqueeKey& k : kMarqueeKeys)
        readKey(p, k);
}

void applyMarqueeSettings(MarqueeContext& p)
{
    // The window's own load runs only once; on that first pass the seven flagged keys are then
    // read a second time, which yields the same values.
    if (!p.windows.isLoaded(Form::FrmMarquee)) {
        p.windows.load(Form::FrmMarquee);
        FrmMarquee_Form_Load(p);
    }
    for (const MarqueeKey& k : kMarqueeKeys)
        if (k.appliedByConfigLoad)
            readKey(p, k);
}

void FrmMarquee_Command1_Click(MarqueeContext& p)
{
    for (const MarqueeKey& k : kMarqueeKeys)
        p.IniFile.SaveSetting(Section, QString::fromLatin1(k.written),
                              p.settings.marquee.*k.field ? QStringLiteral("True") : False);
    ModPlaySound::Click();
    p.bigWindow.DisCount = 1;
    p.bigWindow.Enabled = true;
    p.windows.hide(Form::FrmMarquee);
}
