#include "setup/AlarmsDialogRules.h"

#include "core/NumberText.h"
#include "setup/SetupContext.h"
#include "core/UtilityModules.h"
#include "core/ValueHelpers.h"
#include "setup/AlarmKeys.h"

#include <algorithm>

namespace {

const AlarmThresholdKey* keyOfScroll(int n)
{
    for (const AlarmThresholdKey& k : alarmThresholdKeys())
        if (k.scroll == n)
            return &k;
    return nullptr;
}

// The decimal value of a single-precision threshold (37.9, not 37.900001...).
double decimal(float v)
{
    return num::text(v, num::Precision::Single).toDouble();
}

QString value(float v, const char* unit)
{
    return num::display(v, num::Precision::Single) + QString::fromUtf8(unit);
}

QString fahrenheit(float celsius)
{
    return num::display(helpers::ctof(decimal(celsius)), num::Precision::Single) +
           QStringLiteral(" \u00B0F");
}

QString times(float v, double factor, int decimals, const char* unit)
{
    return num::display(num::roundHalfEven(decimal(v) * factor, decimals)) + QString::fromUtf8(unit);
}

void setRainCaption(SetupContext& p)
{
    p.alarmsDialog.chkARainAmCaption =
        QStringLiteral("Alarm if Rainfall since") +
        (p.units.tmidnight == QLatin1String("True") ? QStringLiteral(" midnight is more than ...")
                                                    : QStringLiteral(" 9.00am is more than ....."));
}

}  // namespace

void frmAlarms_Form_Load(SetupContext& p)
{
    setRainCaption(p);
    frmAlarms_ShowAlarmValues(p);
}

void frmAlarms_Form_Activate(SetupContext& p)
{
    setRainCaption(p);
    frmAlarms_ShowAlarmValues(p);
}

void frmAlarms_ShowAlarmValues(SetupContext& p)
{
    const AlarmSettings& a = p.alarms;
    AlarmsDialogState& d = p.alarmsDialog;
    constexpr double inHg = 0.029528750668088;
    constexpr double inch = 0.0393700787401575;
    d.TxtAOuTempHi = value(a.ATempHi, " \u00B0C");
    d.TxtAOuTempLo = value(a.ATempLo, " \u00B0C");
    d.TxtAOuHumHi = value(a.AHumHi, " %");
    d.TxtAOuHumLo = value(a.AHumLo, " %");
    d.TxtABarHi = value(a.ABarHi, " HPA");
    d.TxtABarLo = value(a.ABarLo, " HPA");
    d.TxtARainHi = value(a.ARainHi, " mm/Hr");
    d.TxtARainAm = value(a.ARainAm, " mm");
    d.TxtADewHi = value(a.ADewHi, " \u00B0C");
    d.TxtADewLo = value(a.ADewLo, " \u00B0C");
    d.TxtAInTempHi = value(a.AItempHi, " \u00B0C");
    d.TxtAInTempLo = value(a.AItempLo, " \u00B0C");
    d.TxtAWindHi = value(a.AWindHi, " m/s");

    d.Text2 = fahrenheit(a.ATempHi);
    d.Text4 = fahrenheit(a.ATempLo);
    d.Text18 = fahrenheit(a.ADewHi);
    d.Text20 = fahrenheit(a.ADewLo);
    d.Text22 = fahrenheit(a.AItempHi);
    d.Text24 = fahrenheit(a.AItempLo);
    d.Text8 = times(a.ABarHi, inHg, 2, " In.Hg");
    d.Text10 = times(a.ABarLo, inHg, 2, " In.Hg");
    d.Text12 = times(a.AWindHi, 3.6, 1, " km/h");
    d.Text13 = times(a.AWindHi, 2.23693, 1, " MPH");
    d.Text14 = times(a.AWindHi, 1.96936, 1, " KT");
    d.Text16 = times(a.ARainHi, inch, 2, " In./Hr");
    d.Text3 = times(a.ARainAm, inch, 2, " In.");

    if (p.settings.comms.fromnet) {
        p.alarms.chkAlarmMail = false;
        d.chkAlarmMailEnabled = false;
    }
}

void frmAlarms_setScroll(SetupContext& p, int n, int position)
{
    const AlarmThresholdKey* k = keyOfScroll(n);
    if (!k)
        return;
    position = std::clamp(position, k->bottom, k->top);
    if (p.alarmsDialog.VScroll[n] == position)
        return;
    p.alarmsDialog.VScroll[n] = position;
    frmAlarms_VScroll_Change(p, n);
}

void frmAlarms_VScroll_Change(SetupContext& p, int n)
{
    const AlarmThresholdKey* k = keyOfScroll(n);
    if (!k)
        return;
    const int pos = p.alarmsDialog.VScroll[n];
    p.alarms.*k->field = float(k->tenths ? pos / 10.0 : double(pos));
    frmAlarms_ShowAlarmValues(p);
}

void frmAlarms_Command1_Click(SetupContext& p)
{
    ModPlaySound::Click();
    const QString Alarms = QStringLiteral("Alarms");
    const AlarmSettings& a = p.alarms;
    for (const AlarmThresholdKey& k : alarmThresholdKeys())
        p.IniFile.SaveSetting(Alarms, QString::fromLatin1(k.key), num::display(a.*k.field, num::Precision::Single));
    for (const AlarmSwitchKey& k : alarmSwitchKeys())
        p.IniFile.SaveSetting(Alarms, QString::fromLatin1(k.writtenAs),
                              a.*k.box ? QStringLiteral("True") : QStringLiteral("False"));
    p.windows.hide(Form::frmAlarms);
}
