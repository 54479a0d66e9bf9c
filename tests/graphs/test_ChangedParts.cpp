// The changed parts of a new picture: per band of rows, from the leftmost to
// the rightmost pixel that differs, exactly as a pixel-by-pixel search of
// every changed row finds them.
#include "graphs/ChangedParts.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace graphs;

namespace {

// Every row searched pixel by pixel.
QRegion searchedPixelByPixel(const QImage& a, const QImage& b)
{
    QRegion changed;
    // Rows are taken in bands of ChangedBandRows, and one rectangle per band spans every differing
    // column of any of its rows.
    for (int top = 0; top < b.height(); top += ChangedBandRows) {
        // The last band is cut short when the height is not a multiple of the band size.
        const int bottom = std::min(top + ChangedBandRows, b.height());
        // Start values that no pixel can leave in place, so a band with no change keeps right <
        // left and adds nothing.
        int left = b.width(), right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < b.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (right >= left)
            changed += QRect(left, top, right - left + 1, bottom - top);
    }
    return changed;
}

struct Case {
    const char* what;
    QSize size;
    // Applied to the copy only, so every difference between the pictures comes from it.
    std::function<void(QImage&, QRandomGenerator&)> change;
};

void dots(QImage& image, QRandomGenerator& random, int count)
{
    for (int i = 0; i < count; ++i)
        image.setPixel(random.bounded(image.width()), random.bounded(image.height()), random.generate() | 0xff000000u);
}

}  // namespace

TEST(ChangedParts, EqualsAPixelByPixelSearch)
{
    const Case cases[] = {
        {"nothing changed", {154, 154}, [](QImage&, QRandomGenerator&) {}},
        {"one pixel", {154, 154}, [](QImage& i, QRandomGenerator&) { i.setPixel(77, 80, 0xffff0000u); }},
        {"first and last pixel", {154, 154},
         [](QImage& i, QRandomGenerator&) {
             i.setPixel(0, 0, 0xffff0000u);
             i.setPixel(153, 153, 0xffff0000u);
         }},
        {"a few dots", {154, 154}, [](QImage& i, QRandomGenerator& r) { dots(i, r, 12); }},
        {"many dots", {650, 278}, [](QImage& i, QRandomGenerator& r) { dots(i, r, 400); }},
        {"everything", {97, 33}, [](QImage& i, QRandomGenerator&) { i.fill(Qt::red); }},
        {"a disc", {154, 154},
         [](QImage& i, QRandomGenerator&) {
             for (int y = 0; y < i.height(); ++y)
                 for (int x = 0; x < i.width(); ++x)
                     if ((x - 77) * (x - 77) + (y - 75) * (y - 75) < 50 * 50 && (x + y) % 5 == 0)
                         i.setPixel(x, y, 0xffffff00u);
         }},
        {"widening row by row", {321, 40},
         [](QImage& i, QRandomGenerator&) {
             for (int y = 0; y < i.height(); ++y) {
                 // At y = 39 the left dot is at x 43 and the right one at x 238, both inside 321
                 // columns.
                 i.setPixel(160 - 3 * y, y, 0xff00ff00u);
                 i.setPixel(160 + 2 * y, y, 0xff00ff00u);
             }
         }},
        {"narrowing row by row", {321, 40},
         [](QImage& i, QRandomGenerator&) {
             for (int y = 0; y < i.height(); ++y)
                 i.setPixel(y % 2 ? 3 * y : 320 - 3 * y, y, 0xff00ff00u);
         }},
        {"one column", {1, 50}, [](QImage& i, QRandomGenerator& r) { dots(i, r, 5); }},
        {"an odd last band", {200, 17}, [](QImage& i, QRandomGenerator&) { i.setPixel(199, 16, 0xff0000ffu); }},
    };
    // A fixed seed makes each round's dots the same on every run.
    QRandomGenerator random(1215);
    for (const Case& c : cases)
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(c.what);
            QImage shown(c.size, QImage::Format_RGB32);
            shown.fill(Qt::black);
            // A background of dots, shared by both pictures, so the search compares non-black
            // pixels too.
            dots(shown, random, c.size.width());
            QImage next = shown.copy();
            c.change(next, random);
            EXPECT_EQ(changedParts(shown, next), searchedPixelByPixel(shown, next));
        }
}

TEST(ChangedParts, PicturesThatCannotBeComparedAreChangedWhole)
{
    QImage a(40, 30, QImage::Format_RGB32), b(41, 30, QImage::Format_RGB32);
    a.fill(Qt::black);
    b.fill(Qt::black);
    // Different sizes, a null picture, different formats, and a grayscale picture even against
    // itself: each of these gives the whole rectangle of the second picture.
    EXPECT_EQ(changedParts(a, b), QRegion(b.rect()));
    EXPECT_EQ(changedParts(QImage(), a), QRegion(a.rect()));
    const QImage argb = a.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(changedParts(a, argb), QRegion(argb.rect()));
    const QImage grey = a.convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(changedParts(grey, grey), QRegion(grey.rect()));
}
