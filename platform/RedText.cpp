#include "platform/RedText.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

#include <cmath>

namespace platform {

namespace {

// The contrast WCAG asks of body text.
constexpr double Readable = 4.5;

// WCAG's relative luminance.
double luminance(QColor c)
{
    auto channel = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

class PaletteWatch : public QObject {
public:
    PaletteWatch(QWidget* w, std::function<void()> redo) : QObject(w), redo_(std::move(redo))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::PaletteChange)
            redo_();
        return false;
    }

private:
    std::function<void()> redo_;
};

}  // namespace

double contrastRatio(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableRed(QColor design, QColor background)
{
    if (contrastRatio(design, background) >= Readable)
        return design;
    // Towards white on a dark background, towards black on a light one; the
    // hue and saturation stay, so the text stays the same red, lighter or darker.
    const bool lighter = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background);
    const QColor hsl = design.toHsl();
    const int hue = std::max(0, hsl.hslHue());
    const int saturation = hsl.hslSaturation();
    QColor best = design;
    for (int l = hsl.lightness(); lighter ? l <= 255 : l >= 0; l += lighter ? 1 : -1) {
        const QColor c = QColor::fromHsl(hue, saturation, l).toRgb();
        // No paler than half its colour, no darker than a sixteenth of the
        // way from black: still red. On a background no such red reads on
        // (a middle grey), the most readable of them.
        if (c.hsvSaturation() < 128 || l < 16)
            break;
        if (contrastRatio(c, background) > contrastRatio(best, background))
            best = c;
        if (contrastRatio(c, background) >= Readable)
            return c;
    }
    return best;
}

Rgb readableRed(Rgb design, Rgb background)
{
    const QColor red = readableRed(QColor(design.r, design.g, design.b), QColor(background.r, background.g, background.b));
    return {quint8(red.red()), quint8(red.green()), quint8(red.blue())};
}

void whenPaletteChanges(QWidget* w, std::function<void()> redo)
{
    new PaletteWatch(w, std::move(redo));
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
