// The remembered pictures of value-box frames and gauges look exactly like
// what the application's style draws, and a change of anything they are
// drawn from (colour, size, enabled, a bar's value or range) draws anew.
#include "platform/PictureCacheStyle.h"
#include "platform/WidgetStyle.h"
#include "support/WidgetPicture.h"

#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct BoxCase {
    Rgb back, fore;
    QSize size;
    bool enabled;
};

std::unique_ptr<QLineEdit> valueBox(const BoxCase& c, QStyle* style)
{
    auto box = std::make_unique<QLineEdit>(QStringLiteral("12.5 km/h"));
    if (style)
        box->setStyle(style);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedSize(c.size);
    box->setEnabled(c.enabled);
    box->setStyleSheet(boxStyle(c.back, c.fore));
    return box;
}

std::unique_ptr<QProgressBar> gauge(int maximum, int value, QStyle* style)
{
    auto bar = std::make_unique<QProgressBar>();
    if (style)
        bar->setStyle(style);
    bar->setTextVisible(false);
    bar->setFixedSize(120, 10);
    bar->setMaximum(maximum);
    bar->setValue(value);
    return bar;
}

// The widget drawn on a window's background at an odd place, as a window's
// backing store holds it.
QImage picture(QWidget& w)
{
    return pictureOnWindow(w);
}

// How two pictures differ: "" when alike, else the count of unlike pixels and the largest step.
std::string difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    int unlike = 0, largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q)
                continue;
            ++unlike;
            for (int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return unlike ? std::to_string(unlike) + " pixels, by up to " + std::to_string(largest) : "";
}

TEST(PictureCacheStyle, ValueBoxesLookAsTheStyleDrawsThemAndRedrawOnlyOnChange)
{
    PictureCacheStyle* style = pictureCacheStyle();
    const BoxCase cases[] = {
        {colors::White, colors::Black, {80, 24}, true},
        {colors::Red, colors::White, {80, 24}, true},
        {colors::White, colors::Black, {140, 24}, true},
        {colors::LightRed, colors::Black, {80, 24}, false},
        {colors::Black, colors::Green, {168, 30}, true},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " back " << c.back.toBgr());
        const auto plain = valueBox(c, nullptr);
        const auto cached = valueBox(c, style);
        const int before = style->picturesDrawn();
        const QImage first = picture(*cached);
        EXPECT_EQ(difference(picture(*plain), first), "");
        EXPECT_GT(style->picturesDrawn(), before);  // a new colour or size is drawn anew
        const int drawn = style->picturesDrawn();
        cached->setText(QStringLiteral("13.0 km/h"));
        plain->setText(QStringLiteral("13.0 km/h"));
        EXPECT_EQ(difference(picture(*plain), picture(*cached)), "");
        EXPECT_EQ(style->picturesDrawn(), drawn);  // a new text reuses the frame
    }
}

TEST(PictureCacheStyle, GaugesLookAsTheStyleDrawsThemForEveryValue)
{
    PictureCacheStyle* style = pictureCacheStyle();
    for (int maximum : {10, 173}) {
        for (int value : {0, 1, 7, 10, 55, 172, 173}) {
            if (value > maximum)
                continue;
            SCOPED_TRACE(testing::Message() << value << " of " << maximum);
            const auto plain = gauge(maximum, value, nullptr);
            const auto cached = gauge(maximum, value, style);
            const int before = style->picturesDrawn();
            EXPECT_EQ(difference(picture(*plain), picture(*cached)), "");
            const int drawn = style->picturesDrawn();
            EXPECT_GT(drawn, before);
            EXPECT_EQ(difference(picture(*plain), picture(*cached)), "");
            EXPECT_EQ(style->picturesDrawn(), drawn);  // the same value again: the picture
        }
    }
}

}  // namespace
