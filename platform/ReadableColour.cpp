#include "platform/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// WCAG's relative luminance.
double luminance(QColor c)
{
    auto channel = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// CIE L* (0 black to 100 white) of a relative luminance.
double perceivedLightness(double y)
{
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

}  // namespace

double contrastRatio(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double neededContrast(Ink ink)
{
    return ink == Ink::Text ? 4.5 : 3.0;
}

bool showsItsHue(QColor c)
{
    return c.toHsv().hsvSaturation() >= 128 && perceivedLightness(luminance(c)) >= 30;
}

QColor readableColour(QColor design, QColor background, Ink ink)
{
    const double needed = neededContrast(ink);
    if (contrastRatio(design, background) >= needed)
        return design;
    // Towards white on a dark background, towards black on a light one; the
    // hue and saturation stay, so the mark stays the same colour, lighter or
    // darker.
    const bool lighter = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background);
    const QColor hsl = design.toHsl();
    const int hue = std::max(0, hsl.hslHue());
    const int saturation = hsl.hslSaturation();
    QColor best = design;
    for (int l = hsl.lightness(); lighter ? l <= 255 : l >= 0; l += lighter ? 1 : -1) {
        const QColor c = QColor::fromHsl(hue, saturation, l).toRgb();
        if (!showsItsHue(c))
            continue;
        if (contrastRatio(c, background) > contrastRatio(best, background))
            best = c;
        if (contrastRatio(c, background) >= needed)
            return c;
    }
    return best;
}

}  // namespace platform
