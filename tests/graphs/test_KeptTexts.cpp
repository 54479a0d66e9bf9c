// Kept label texts and fonts draw what texts and fonts made anew draw, pixel
// for pixel: a text on its own at many places, and the six panels redrawn
// minute after minute.
#include "GraphsFixture.h"
#include "graphs/GraphGeometry.h"
#include "graphs/GraphRender.h"
#include "graphs/KeptTexts.h"
#include "graphs/PanelSwitching.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace graphs;

namespace {

// Both pictures of each pair start from identical black RGB32 pixels, so they compare equal only
// when the two drawings put down the same pixels.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

TEST(KeptTexts, DrawWhatDrawTextDrawsWherever)
{
    const QString texts[] = {QStringLiteral("12.5"), QStringLiteral("-3.25"), QStringLiteral("1013.2"),
                             QStringLiteral("000 N"), QStringLiteral("360 N"), QString(QChar(0xA1)),
                             QStringLiteral("045 ne"), QStringLiteral("270 W"), QStringLiteral("0"),
                             QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd 12")};
    // The 13 fractions are used in pairs, x from i % 13 and y from i / 13, giving 169 places for
    // each text.
    constexpr int Fractions = 13;
    const double fraction[Fractions] = {0,      1 / 128.0, 0.249,  0.2496, 0.25, 63 / 128.0, 0.4995,
                                        0.5,    0.749,     0.7499, 0.75,   127 / 128.0,       0.9995};
    KeptTexts kept;
    int compared = 0;
    for (double pixels : {7.4, 9.0, 11.6, 16.0}) {
        const QFont font = kept.panelFont(pixels);
        // The kept font has to equal the one panelFont makes anew, or the comparisons below would
        // measure two different fonts.
        ASSERT_EQ(font, panelFont(pixels));
        for (int round = 0; round < 4; ++round)  // laid out, kept, right to left, 144 dpi
            for (const QString& text : texts)
                for (int i = 0; i < Fractions * Fractions; ++i) {
                    // Places just short of, on and past where a pixel (or a
                    // quarter of one) begins, some left of the picture.
                    const double x = (i % 7) * 9.0 - 2 + fraction[i % Fractions];
                    // For i = 20: y = 12 + (20 % 5) * 5 + fraction[1] = 12 + 1/128.
                    const double y = 12 + (i % 5) * 5.0 + fraction[i / Fractions];
                    QImage expected = blank({90, 50}), drawn = blank({90, 50});
                    // In the fourth round both pictures get 5669 dots per metre on each axis,
                    // about 144 dpi.
                    if (round == 3)
                        for (QImage* image : {&expected, &drawn}) {
                            image->setDotsPerMeterX(5669);
                            image->setDotsPerMeterY(5669);
                        }
                    QPainter a(&expected), b(&drawn);
                    // Both painters get the same font, pen and layout direction, so drawText
                    // against kept.draw is the only difference between the pictures.
                    for (QPainter* p : {&a, &b}) {
                        p->setFont(font);
                        p->setPen(QColor(0, 255, 0));
                        if (round == 2)
                            p->setLayoutDirection(Qt::RightToLeft);
                    }
                    a.drawText(QPointF(x, y), text);
                    kept.draw(b, QPointF(x, y), text, font);
                    a.end();
                    b.end();
                    ASSERT_TRUE(drawn == expected) << text.toStdString() << " at " << x << ", " << y;
                    ++compared;
                }
        // Calling forgetUnused between font sizes means each later size is drawn with a store that
        // has already been pruned.
        kept.forgetUnused();
    }
    // 4 sizes × 4 rounds × 10 texts × 169 places = 27,040 comparisons. A smaller count means a
    // loop stopped early.
    EXPECT_EQ(compared, 4 * 4 * 10 * Fractions * Fractions);
}

namespace {

struct Panels {
    std::array<QImage, 6> images;

    // Each panel image is sized from panelSize(p) divided by the twips per pixel. For example, a
    // width of 3000 twips gives 300 pixels at 10 twips a pixel. newdata then draws all six panels
    // through drawOnPictures, with kept texts or without them.
    Panels(GraphState& g, double twipsPerPixel, KeptTexts* kept)
    {
        std::array<QImage*, 6> targets;
        for (int p = 0; p < 6; ++p) {
            images[p] = blank((panelSize(p) / twipsPerPixel).toSize());
            targets[p] = &images[p];
        }
        // A fresh flag set for each rendering starts the plain and the kept drawing from the same
        // run flags.
        FlagSet flags;
        GraphRunFlags f = flags.bind();
        drawOnPictures(targets, [&](GraphCanvas& c) { newdata(g, c, f); }, kept);
    }
};

}  // namespace

TEST(KeptTexts, PanelsRedrawnWithKeptTextsEqualPlainRedraws)
{
    struct Step {
        const char* what;
        double twipsPerPixel;
        std::function<void(GraphState&)> change;
    };
    const UnitState units = metricUnits();
    const Step steps[] = {
        {"an empty store", 10, [](GraphState&) {}},
        {"first minutes", 10, [](GraphState& g) { fillDay(g, false, 3); }},
        {"the same again", 10, [](GraphState&) {}},
        {"an hour", 10, [](GraphState& g) { fillDay(g, false, 60); }},
        {"a full day", 10, [](GraphState& g) { fillDay(g, false); }},
        {"wind direction in the large panel", 10, [&](GraphState& g) { gPicture1_Click(g, units, true, 5); }},
        {"another size", 7.3, [](GraphState&) {}},
        {"a minute on", 7.3, [](GraphState& g) { fillDay(g, false, 1, QDateTime(QDate(2026, 12, 14), QTime(12, 1, 30))); }},
        {"the large panel at 15 twips a pixel", 15, [&](GraphState& g) { gPicture1_Click(g, units, true, 2); }},
    };
    auto g = newStore(units);
    // One KeptTexts lasts across every step, carrying its entries through new data, unchanged
    // redraws, other panel sizes and arrangements. The plain drawing starts from nothing each
    // time.
    KeptTexts kept;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(*g);
        // Passing nullptr draws without kept texts. This is the reference picture for the same
        // store.
        const Panels plain(*g, s.twipsPerPixel, nullptr);
        const Panels withKept(*g, s.twipsPerPixel, &kept);
        for (int p = 0; p < 6; ++p) {
            SCOPED_TRACE(p);
            EXPECT_TRUE(withKept.images[p] == plain.images[p]);
        }
    }
}
