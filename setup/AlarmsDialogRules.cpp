/*
 * Keeps the alarm thresholds in the shared setup context in step with the Alarms dialog's scroll
 * positions and value texts. Each scroll bar number is matched to a threshold key, which gives the
 * bar's range (bottom to top), whether its positions count tenths, and the AlarmSettings field it
 * drives. A position change, whether from a click or typed text, writes that field and then
 * rebuilds every value box through frmAlarms_ShowAlarmValues, so the texts follow the stored
 * thresholds. Done writes each threshold and switch under [Alarms] and hides the window.
 */
#include "setup/AlarmsDialogRules.h"

#include "core/NumberText.h"
#include "setup/SetupContext.h"
#include "core/UtilityModules.h"
#include "core/ValueHelpers.h"
#include "setup/AlarmKeys.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Searches the threshold keys in order for the one whose scroll number is n; null when none has
// it.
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
    // Formats at single precision and reads the text back, so conversions start from the shown
    // decimal rather than the float's binary value.
    return num::text(v, num::Precision::Single).toDouble();
}

// The unit text of the value box beside scroll bar n.
const char* thresholdUnit(int n)
{
    // Numbers without their own case, including any outside 1..13, fall to degrees Celsius.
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
    // Converts the decimal Celsius value, not the raw float, so the Fahrenheit text matches the
    // Celsius text shown beside it.
    return num::display(helpers::ctof(decimal(celsius)), num::Precision::Single) +
           QStringLiteral(" \u00B0F");
}

QString times(float v, double factor, int decimals, const char* unit)
{
    // Multiplies the decimal value by the unit factor and rounds half to even at the given places;
    // for example 10 m/s times 3.6 gives 36.0 km/h at one place.
    return num::display(num::roundHalfEven(decimal(v) * factor, decimals)) + QString::fromUtf8(unit);
}

void setRainCaption(SetupContext& p)
{
    // The caption names midnight only when units.tmidnight is exactly "True"; any other text gives
    // 9.00am.
    p.alarmsDialog.chkARainAmCaption =
        QStringLiteral("Alarm if Rainfall since") +
        (p.units.tmidnight == QLatin1String("True") ? QStringLiteral(" midnight is more than ...")
                                                    : QStringLiteral(" 9.00am is more than ....."));
}

}  // namespace

void frmAlarms_Form_Load(SetupContext& p)
{
    // Load and Activate run the same steps, so the caption and texts catch up with day-start or
    // threshold changes whenever the window appears.
    setRainCaption(p);
    frmAlarms_ShowAlarmValues(p);
}

void frmAlarms_Form_Activate(SetupContext& p)
{
    setRainCaption(p);
    frmAlarms_ShowAlarmValues(p);
}

QStringList frmAlarms_thresholdTexts(int n, float threshold)
{
    // Factors from hectopascals to inches of mercury and from millimetres to inches.
    constexpr double inHg = 0.029528750668088;
    constexpr double inch = 0.0393700787401575;
    const QString shown = value(threshold, n);
    // The list's order is the order of the boxes in ShowAlarmValues' table; for example 1013 on
    // bar 5 gives a second text of 1013 times 0.02952875, rounded to 29.91 In.Hg.
    switch (n) {
    case 3:
    case 4: return {shown};
    case 5:
    case 6: return {shown, times(threshold, inHg, 2, " In.Hg")};
    case 7:
        return {shown, times(threshold, 3.6, 1, " km/h"), times(threshold, 2.23693, 1, " MPH"),
                times(threshold, 1.96936, 1, " KT")};
    case 8: return {shown, times(threshold, inch, 2, " In./Hr")};
    case 13: return {shown, times(threshold, inch, 2, " In.")};
    default: return {shown, fahrenheit(threshold)};
    }
}

std::vector<QStringList> frmAlarms_rangeTexts(int n)
{
    const AlarmThresholdKey* k = keyOfScroll(n);
    // A number with no key gives no columns at all.
    if (!k)
        return {};
    std::vector<QStringList> texts;
    // Each position becomes a threshold as the change rule does it: on a tenths bar position 379
    // is 37.9.
    for (int position = k->bottom; position <= k->top; ++position) {
        const QStringList shown = frmAlarms_thresholdTexts(n, float(k->tenths ? position / 10.0 : double(position)));
        // Grows the result to the longest list so column i collects the i-th text of every
        // position.
        texts.resize(std::max(texts.size(), size_t(shown.size())));
        for (int i = 0; i < shown.size(); ++i)
            texts[size_t(i)] << shown[i];
    }
    // Neighbouring positions can round to the same equivalent, so each distinct text is kept once.
    for (QStringList& t : texts)
        t.removeDuplicates();
    return texts;
}

void frmAlarms_ShowAlarmValues(SetupContext& p)
{
    using S = AlarmsDialogState;
    // Each scroll bar's value box and its equivalents.
    static const struct {
        int scroll;
        std::array<QString S::*, 4> boxes;  // the unused ones null
    } shown[] = {
        {1, {&S::TxtAOuTempHi, &S::Text2}},  {2, {&S::TxtAOuTempLo, &S::Text4}},
        {3, {&S::TxtAOuHumHi}},              {4, {&S::TxtAOuHumLo}},
        {5, {&S::TxtABarHi, &S::Text8}},     {6, {&S::TxtABarLo, &S::Text10}},
        {7, {&S::TxtAWindHi, &S::Text12, &S::Text13, &S::Text14}},
        {8, {&S::TxtARainHi, &S::Text16}},   {9, {&S::TxtADewHi, &S::Text18}},
        {10, {&S::TxtADewLo, &S::Text20}},   {11, {&S::TxtAInTempHi, &S::Text22}},
        {12, {&S::TxtAInTempLo, &S::Text24}}, {13, {&S::TxtARainAm, &S::Text3}},
    };
    AlarmsDialogState& d = p.alarmsDialog;
    for (const auto& row : shown) {
        // The threshold is read through the key's member pointer; texts fill the non-null boxes in
        // order, and a box beyond the list's length gets an empty string.
        const QStringList texts = frmAlarms_thresholdTexts(row.scroll, p.alarms.*keyOfScroll(row.scroll)->field);
        int i = 0;
        for (QString S::*box : row.boxes)
            if (box)
                d.*box = texts.value(i++);
    }

    // Runs on every redraw, so a LAN client's mail switch is forced off and disabled whenever
    // values are shown.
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
    // Out-of-range positions are clamped, and an unchanged position returns before the change
    // rule, so repeated calls do not rewrite the threshold.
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
    // Tenths bars divide the position by ten (379 becomes 37.9), others take it as is; all boxes
    // are then redrawn from the stored values.
    p.alarms.*k->field = float(k->tenths ? pos / 10.0 : double(pos));
    frmAlarms_ShowAlarmValues(p);
}

std::optional<int> frmAlarms_typedPosition(int n, const QString& typed)
{
    const AlarmThresholdKey* k = keyOfScroll(n);
    if (!k)
        return std::nullopt;
    QString t = typed.trimmed();
    // The row's unit may trail the number and is matched without case, so "25 M/S" on bar 7 leaves
    // "25".
    const QString unit = QString::fromUtf8(thresholdUnit(n)).trimmed();
    if (t.endsWith(unit, Qt::CaseInsensitive))
        t.chop(unit.size());
    const std::optional<double> v = num::parse(t);
    // Non-numbers, infinities and magnitudes above a million are refused before scaling, so the
    // integer conversion stays in range; for example "37.25" on a tenths bar rounds to 37.2 and
    // gives position 372.
    if (!v || !std::isfinite(*v) || std::abs(*v) > 1e6)
        return std::nullopt;
    // To the bar's step (0.1 or 1), halves to the even neighbour.
    const int position = int(std::lround(num::roundHalfEven(*v, k->tenths ? 1 : 0) * (k->tenths ? 10 : 1)));
    // Unlike setScroll, a typed value outside the range is refused rather than clamped.
    if (position < k->bottom || position > k->top)
        return std::nullopt;
    return position;
}

bool frmAlarms_typeThreshold(SetupContext& p, int n, const QString& typed)
{
    const std::optional<int> position = frmAlarms_typedPosition(n, typed);
    if (!position)
        return false;
    // Goes through setScroll so an unchanged position does nothing and a changed one runs the
    // change rule as a click would.
    frmAlarms_setScroll(p, n, *position);
    return true;
}

void frmAlarms_Command1_Click(SetupContext& p)
{
    ModPlaySound::Click();
    const QString Alarms = QStringLiteral("Alarms");
    const AlarmSettings& a = p.alarms;
    // Each threshold is written at single precision under its key, each switch as "True" or
    // "False" under its writtenAs name.
    for (const AlarmThresholdKey& k : alarmThresholdKeys())
        p.IniFile.SaveSetting(Alarms, QString::fromLatin1(k.key), num::display(a.*k.field, num::Precision::Single));
    for (const AlarmSwitchKey& k : alarmSwitchKeys())
        p.IniFile.SaveSetting(Alarms, QString::fromLatin1(k.writtenAs),
                              a.*k.box ? QStringLiteral("True") : QStringLiteral("False"));
    p.windows.hide(Form::frmAlarms);
}
