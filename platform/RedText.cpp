#include "platform/RedText.h"

#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace platform {

namespace {

QColor colour(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

Rgb rgb(QColor c)
{
    return {quint8(c.red()), quint8(c.green()), quint8(c.blue())};
}

}  // namespace

QColor readableRed(QColor design, QColor background)
{
    return readableColour(design, background, Ink::Text);
}

Rgb readableRed(Rgb design, Rgb background)
{
    return rgb(readableRed(colour(design), colour(background)));
}

RedOn<QColor> readableRedOn(QColor design, QColor ground)
{
    const QColor hsl = ground.toHsl();
    const int hue = std::max(0, hsl.hslHue());
    const int saturation = hsl.hslSaturation();
    // Away from the red: a light ground (a dark red on it) lighter, a dark one darker.
    const bool lighter = contrastRatio(Qt::white, ground) < contrastRatio(Qt::black, ground);
    for (int l = hsl.lightness(); lighter ? l <= 255 : l >= 0; l += lighter ? 1 : -1) {
        const QColor g = l == hsl.lightness() ? ground : QColor::fromHsl(hue, saturation, l).toRgb();
        const QColor red = readableRed(design, g);
        if (contrastRatio(red, g) >= neededContrast(Ink::Text) && showsItsHue(red))
            return {red, g};
    }
    // Not reached: on white and on black a red reads.
    return {readableRed(design, ground), ground};
}

RedOn<Rgb> readableRedOn(Rgb design, Rgb ground)
{
    const RedOn<QColor> on = readableRedOn(colour(design), colour(ground));
    return {rgb(on.red), rgb(on.ground)};
}

void showInRed(QLabel* label, QColor design)
{
    auto paint = [label, design] {
        const QColor red = readableRed(design, label->palette().color(QPalette::Window));
        if (label->palette().color(QPalette::WindowText) == red && label->testAttribute(Qt::WA_SetPalette))
            return;
        // Its own text colour only (every state, as its design has it); the
        // background and the rest stay the palette's.
        QPalette own;
        own.setColor(QPalette::WindowText, red);
        label->setPalette(own);
    };
    paint();
    whenPaletteChanges(label, paint);
}

}  // namespace platform
