#include "setup/AlarmsDialogRules.h"

#include "core/NumberText.h"
#include "setup/SetupContext.h"
#include "core/UtilityModules.h"
#include "core/ValueHelpers.h"
#include "setup/AlarmKeys.h"

#include <algorithm>
#include <cmath>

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

// The unit text of the value box beside scroll bar n.
const char* thresholdUnit(int n)
{
    switch (n) {
    case 3:
    case 4: return " %";
    case 5:
    case 6: return " HPA";
    case 7: return " m/s";
    case 8: return " mm/Hr";
    case 13: return " mm";
    default: return " \u00B0C";
    }
}

QString value(float v, int n)
{
    return num::display(v, num::Precision::Single) + QString::fromUtf8(thresholdUnit(n));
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
    d.TxtAOuTempHi = value(a.ATempHi, 1);
    d.TxtAOuTempLo = value(a.ATempLo, 2);
    d.TxtAOuHumHi = value(a.AHumHi, 3);
    d.TxtAOuHumLo = value(a.AHumLo, 4);
    d.TxtABarHi = value(a.ABarHi, 5);
    d.TxtABarLo = value(a.ABarLo, 6);
    d.TxtARainHi = value(a.ARainHi, 8);
    d.TxtARainAm = value(a.ARainAm, 13);
    d.TxtADewHi = value(a.ADewHi, 9);
    d.TxtADewLo = value(a.ADewLo, 10);
    d.TxtAInTempHi = value(a.AItempHi, 11);
    d.TxtAInTempLo = value(a.AItempLo, 12);
    d.TxtAWindHi = value(a.AWindHi, 7);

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

std::optional<int> frmAlarms_typedPosition(int n, const QString& typed)
{
    const AlarmThresholdKey* k = keyOfScroll(n);
    if (!k)
        return std::nullopt;
    QString t = typed.trimmed();
    const QString unit = QString::fromUtf8(thresholdUnit(n)).trimmed();
    if (t.endsWith(unit, Qt::CaseInsensitive))
        t.chop(unit.size());
    const std::optional<double> v = num::parse(t);
    if (!v || !std::isfinite(*v) || std::abs(*v) > 1e6)
        return std::nullopt;
    // To the bar's step (0.1 or 1), halves to the even neighbour.
    const int position = int(std::lround(num::roundHalfEven(*v, k->tenths ? 1 : 0) * (k->tenths ? 10 : 1)));
    if (position < k->bottom || position > k->top)
        return std::nullopt;
    return position;
}

bool frmAlarms_typeThreshold(SetupContext& p, int n, const QString& typed)
{
    const std::optional<int> position = frmAlarms_typedPosition(n, typed);
    if (!position)
        return false;
    frmAlarms_setScroll(p, n, *position);
    return true;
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
