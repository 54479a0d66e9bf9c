// The rule of every coloured mark (platform/ReadableColour.h) and of red
// text on a coloured ground (platform/RedText.h), by cases: the contrast each
// use needs, the hue kept and still shown, and the ground moved only where no
// visibly red shade reads on it.
#include "platform/ReadableColour.h"
#include "platform/RedText.h"
#include "support/ColourChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// The same rule for any hue: text at 4.5:1, a symbol at 3:1; the design where
// it reads, else its hue lighter or darker, never so pale or dark that the hue
// is lost; on a background no shade reads on, the most readable shade.
TEST(ReadableColour, ReachesTheContrastOfItsUseInTheDesignsHue)
{
    enum Outcome { Kept, Lighter, Darker, Best };
    struct Case {
        QColor design, background;
        platform::Ink ink;
        Outcome outcome;
    };
    using platform::Ink;
    const QColor ochre(0xb0, 0x80, 0), teal(0, 0x80, 0x80);
    const Case cases[] = {
        {ochre, QColor(239, 239, 239), Ink::Text, Darker},   // 3.1:1 on Fusion's window
        {ochre, QColor(239, 239, 239), Ink::Symbol, Kept},   // a marker: 3:1 is enough
        {ochre, QColor(40, 42, 46), Ink::Text, Lighter},     // a dark window
        {teal, QColor(239, 239, 239), Ink::Symbol, Kept},
        {teal, QColor(53, 53, 53), Ink::Symbol, Lighter},  // 2.6:1 on a dark window
        {ochre, QColor(118, 118, 118), Ink::Text, Best},   // no shade reads on a middle grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.name().toStdString() + " on " + c.background.name().toStdString()
                     + (c.ink == Ink::Text ? " as text" : " as a symbol"));
        const QColor shade = platform::readableColour(c.design, c.background, c.ink);
        EXPECT_LE(hueDistance(shade, c.design), 2) << shade.name().toStdString();
        EXPECT_TRUE(showsHue(shade)) << shade.name().toStdString();
        const double needed = c.ink == Ink::Text ? 4.5 : 3.0;
        EXPECT_EQ(platform::neededContrast(c.ink), needed);
        switch (c.outcome) {
        case Kept: EXPECT_EQ(shade, c.design); break;
        case Lighter: EXPECT_GT(shade.lightness(), c.design.lightness()); break;
        case Darker: EXPECT_LT(shade.lightness(), c.design.lightness()); break;
        case Best:
            EXPECT_LT(platform::contrastRatio(shade, c.background), needed);
            EXPECT_GT(platform::contrastRatio(shade, c.background), platform::contrastRatio(c.design, c.background));
            break;
        }
        if (c.outcome != Best) {
            EXPECT_GE(platform::contrastRatio(shade, c.background), needed) << shade.name().toStdString();
        }
    }
    // Where a shade stops showing its hue: too dark, too pale, no colour.
    const std::pair<QColor, bool> hues[] = {
        {QColor(0x58, 0, 0), false}, {QColor(0x80, 0, 0), false}, {QColor(0x94, 0, 0), true},
        {QColor(0xff, 0x6f, 0x6f), true}, {QColor(0xff, 0xc0, 0xc0), false}, {QColor(0x74, 0x53, 0), true},
        {QColor(0, 0x80, 0x80), true}, {QColor(128, 128, 128), false},
    };
    for (const auto& [colour, shows] : hues) {
        EXPECT_EQ(platform::showsItsHue(colour), shows) << colour.name().toStdString();
        EXPECT_EQ(showsHue(colour), shows) << colour.name().toStdString();
    }
}

// Red text on a coloured ground: a visibly red shade at 4.5:1, the ground kept
// where one reads on it, else moved away from the red in its own hue just
// until one does (lighter under a dark red, darker under a light one).
TEST(ReadableRedOn, KeepsTheGroundWhereAVisibleRedReadsAndOtherwiseMovesItJustEnough)
{
    enum Ground { Kept, Lighter, Darker };
    struct Case {
        QColor ground;
        Ground outcome;
    };
    const Case cases[] = {
        {QColor(255, 255, 255), Kept},   // a plain box
        {QColor(255, 192, 192), Kept},   // an alarm raised
        {QColor(128, 255, 128), Kept},   // an alarm ended
        {QColor(0, 0, 128), Kept},       // dark: a light red reads
        {QColor(128, 128, 255), Lighter},  // the dew alarm raised: only #580000 would read
        {QColor(255, 128, 255), Lighter},  // the dew alarm ended: only a maroon #8e0000 would
        {QColor(118, 118, 118), Lighter},  // a middle grey
        {QColor(90, 90, 90), Darker},      // no red light enough and still red reads on it
    };
    const QColor design(255, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground.name().toStdString());
        const platform::RedOn<QColor> on = platform::readableRedOn(design, c.ground);
        EXPECT_TRUE(visiblyRed(on.red)) << on.red.name().toStdString();
        EXPECT_GE(platform::contrastRatio(on.red, on.ground), 4.5)
            << on.red.name().toStdString() << " on " << on.ground.name().toStdString();
        EXPECT_EQ(on.red, platform::readableRed(design, on.ground));
        if (c.outcome == Kept) {
            EXPECT_EQ(on.ground, c.ground) << on.ground.name().toStdString();
            continue;
        }
        EXPECT_LE(hueDistance(on.ground, c.ground), 2) << on.ground.name().toStdString();
        EXPECT_EQ(on.ground.hslSaturation(), c.ground.hslSaturation());
        if (c.outcome == Lighter) {
            EXPECT_GT(on.ground.lightness(), c.ground.lightness());
        } else {
            EXPECT_LT(on.ground.lightness(), c.ground.lightness());
        }
        // Just enough: one step less and no visible red reads.
        const int back = c.outcome == Lighter ? -1 : 1;
        const QColor hsl = on.ground.toHsl();
        const QColor before
            = QColor::fromHsl(std::max(0, hsl.hslHue()), hsl.hslSaturation(), hsl.lightness() + back).toRgb();
        const QColor red = platform::readableRed(design, before);
        EXPECT_FALSE(visiblyRed(red) && platform::contrastRatio(red, before) >= 4.5) << before.name().toStdString();
    }
    // The value boxes' colours as the window is given them.
    const platform::RedOn<Rgb> box = platform::readableRedOn(colors::Red, Rgb::fromBgr(0xFF8080));
    const platform::RedOn<QColor> same = platform::readableRedOn(design, QColor(128, 128, 255));
    EXPECT_EQ(QColor(box.red.r, box.red.g, box.red.b), same.red);
    EXPECT_EQ(QColor(box.ground.r, box.ground.g, box.ground.b), same.ground);
}

}  // namespace
