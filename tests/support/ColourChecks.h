#pragma once
// What a user sees of a colour, judged apart from the code that picks it:
// red or not, its perceived lightness, whether it still shows its hue.
#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Within 15 degrees of red, at least half its colour.
inline bool isRed(QColor c)
{
    const int hue = c.hsvHue();
    return (hue >= 345 || (hue >= 0 && hue <= 15)) && c.hsvSaturation() >= 128;
}

// CIE L*, perceived lightness from 0 (black) to 100 (white), of an sRGB colour.
inline double lightnessOf(QColor c)
{
    auto linear = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// A colour that still shows its hue: at least half its colour (HSV
// saturation; paler, it reads as white) and a perceived lightness (L*) of 30
// or more, under which the thin strokes of small text pass for black beside
// black text: the near-black #580000 is at 16, maroon (#800000) at 25.5,
// #940000 at 30.
inline bool showsHue(QColor c)
{
    return c.hsvSaturation() >= 128 && lightnessOf(c) >= 30;
}

// Visibly red, not merely of a red hue: within 15 degrees of red and showing it.
inline bool visiblyRed(QColor c)
{
    return isRed(c) && showsHue(c);
}

// Degrees between two hues (0 to 180).
inline int hueDistance(QColor a, QColor b)
{
    const int d = std::abs(std::max(0, a.hsvHue()) - std::max(0, b.hsvHue())) % 360;
    return std::min(d, 360 - d);
}
