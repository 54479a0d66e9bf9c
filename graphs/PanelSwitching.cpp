/*
 * Tracks which graph each panel shows by its caption alone. The first seven characters name a kind
 * in a fixed table, and each kind lists the series drawn on it. A click swaps a panel's caption
 * with panel 0's. Every recognised panel then has its series pointed at it in GraphSlots and its
 * caption rewritten in the current units, and the legends follow panel 0's kind.
 * refreshGraphPanels clicks panel 1 twice, which restores the order while rebuilding everything in
 * place.
 */
#include "graphs/PanelSwitching.h"

#include "core/Units.h"
#include "graphs/GraphDrawing.h"

#include <utility>

namespace graphs {
namespace {

const std::vector<GraphKind>& kinds()
{
    // Seven-character prefixes still match once units are appended to a full caption; the table is
    // built on first use.
    static const std::vector<GraphKind> table = {
        {"Tempera", {DewPoint, IndoorTemp, OutdoorTemp}},
        {"Humidit", {IndoorHum, OutdoorHum}},
        {"Wind Sp", {AverageWind, Gust}},
        {"Baromet", {Pressure}},
        {"Rainfal", {RainLastHour}},
        {"Wind Di", {WindDirection}},
    };
    return table;
}

void show(Label& l, const char* text, Rgb colour)
{
    l.Caption = QString::fromLatin1(text);
    l.ForeColor = colour;
    l.Visible = true;
}

}  // namespace

const GraphKind* graphOfCaption(const QString& caption)
{
    // A caption shorter than seven characters or with an unknown prefix gives nullptr.
    const QString prefix = caption.left(7);
    for (const GraphKind& k : kinds())
        if (prefix == QLatin1String(k.prefix))
            return &k;
    return nullptr;
}

QString graphCaption(const GraphKind& kind, const UnitState& u)
{
    const QString p = QLatin1String(kind.prefix);
    if (p == QLatin1String("Tempera"))
        return QStringLiteral("Temperature ") + u.tunit;
    if (p == QLatin1String("Humidit"))
        return QStringLiteral("Humidity %");
    if (p == QLatin1String("Wind Sp"))
        return QStringLiteral("Wind Speed ") + u.wunit;
    if (p == QLatin1String("Baromet"))
        return QStringLiteral("Barometer ") + u.bunit;
    if (p == QLatin1String("Rainfal"))
        return QStringLiteral("Rainfall ") + u.runit + QStringLiteral("/Hr");
    // Any prefix not matched above gets the wind-direction caption with a degree sign.
    return QStringLiteral("Wind Direction ") + QChar(0xB0);
}

void setLegends(GraphPanelLabels& l, bool indoor)
{
    // Legends follow panel 0 only.
    const QString prefix = l.gLabel12[0].Caption.left(7);
    const Rgb cyan = Cyan, lightRed = LightRed, magenta = Magenta, yellow = Yellow;
    if (prefix == QLatin1String("Tempera")) {
        show(l.Label23, "Outdoor", cyan);
        if (indoor)
            show(l.Label22, "Indoor", lightRed);
        else
            l.Label22.Visible = false;
        show(l.Label24, "Dew Point", magenta);
    } else if (prefix == QLatin1String("Wind Sp")) {
        show(l.Label23, "Average", cyan);
        l.Label22.Visible = false;
        show(l.Label24, "Gust", yellow);
    } else if (prefix == QLatin1String("Humidit")) {
        // Without indoor readings the humidity graph keeps just its outdoor legend, shown in
        // Label22 instead of Label24.
        if (indoor) {
            show(l.Label23, "Indoor", lightRed);
            l.Label22.Visible = false;
            show(l.Label24, "Outdoor", cyan);
        } else {
            l.Label23.Visible = false;
            show(l.Label22, "Outdoor", cyan);
            l.Label24.Visible = false;
        }
    } else {
        // Barometer, rainfall and wind direction draw one series each and show no legend.
        l.Label22.Visible = l.Label23.Visible = l.Label24.Visible = false;
    }
}

bool gPicture1_Click(GraphState& g, const UnitState& units, bool indoor, int index)
{
    // Index 0 or out of range swaps nothing and returns false, so the caller skips the redraw.
    if (index < 1 || index >= PanelCount)
        return false;
    GraphPanelLabels& l = g.panels;
    // Example: Temperature at 0 and Barometer at 2, click 2: Barometer moves to 0, Pressure's slot
    // becomes 0 and the three temperature series' slots become 2.
    std::swap(l.gLabel12[0].Caption, l.gLabel12[index].Caption);
    for (int i = 0; i < PanelCount; ++i) {
        const GraphKind* k = graphOfCaption(l.gLabel12[i].Caption);
        // An unrecognised caption keeps its text and moves no slot.
        if (!k)
            continue;
        for (int s : k->series)
            g.GraphSlots[s] = i;
        l.gLabel12[i].Caption = graphCaption(*k, units);
    }
    setLegends(l, indoor);
    return true;
}

void refreshGraphPanels(GraphState& g, const UnitState& units, bool indoor, const std::function<void()>& redraw)
{
    // Two swaps of panels 0 and 1 cancel out, yet each rebuilds texts in the current units and
    // redraws.
    for (int i = 0; i < 2; ++i)
        if (gPicture1_Click(g, units, indoor, 1) && redraw)
            redraw();
}

}  // namespace graphs
