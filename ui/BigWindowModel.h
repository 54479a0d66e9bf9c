#pragma once
// The large-text window's boxes and the ready-made texts of its cyclic line.
// The station decoders and the day records write them whether or not the
// window is shown; the window only shows them.
#include "core/Controls.h"

#include <QString>

struct BigWindowModel {
    TextBox txtDisTimDat;                     // station date and time
    TextBox txtDisTemp, txtDisHum;            // outdoor temperature and humidity
    TextBox txtDisWGS, txtDisWGD;             // gust speed and direction
    TextBox txtWAS, txtWAD;                   // average speed and direction
    TextBox txtDisBar, txtDisBarTrend;        // barometer and trend
    Label Label9;                             // the cyclic line
    // The cyclic items, in cycle order (1..11).
    QString DisHI, DisChill, DisDew, DisRain, DisRainTot, DisRainLH, DisInTemp, DisInHum, DisWindGLH,
        DisSunrise, DisSunset;
    int DisCount = 1;
    bool ValidItems = false;
    // The buttons "Close Window" (0) and "Cyclic Display" (1): shown while the
    // mouse moves over the window, hidden by the next tick of the cyclic line.
    bool fbbVisible[2] = {true, true};
    // Disabled while the cyclic-display settings window is open.
    bool Enabled = true;
};
