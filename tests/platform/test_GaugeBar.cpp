// The gauge looks, pixel for pixel, like the progress bar it replaced (no
// text, over the picture-remembering style) at every value of its range, in
// each width and range tried, and splices its pictures for all but the
// values near either end.
#include "platform/GaugeBar.h"
#include "platform/PictureCacheStyle.h"
#include "support/WidgetPicture.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

void makeGauge(QProgressBar& bar, QSize size, int maximum)
{
    bar.setStyle(pictureCacheStyle());
    bar.setTextVisible(false);
    bar.setFixedSize(size);
    bar.setMaximum(maximum);
}

// The bar drawn on a window's background at an odd place.
QImage picture(QProgressBar& bar, int value)
{
    bar.setValue(value);
    return pictureOnWindow(bar);
}

TEST(GaugeBar, LooksLikeTheProgressBarAtEveryValue)
{
    const struct {
        QSize size;
        int maximum, step;
    } cases[] = {{{150, 10}, 270, 1}, {{150, 10}, 10, 1}, {{237, 10}, 350, 1}, {{90, 10}, 270, 1},
                 {{166, 8}, 1000, 3},  {{40, 10}, 27, 1},  {{12, 10}, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " to " << c.maximum);
        QProgressBar old;
        GaugeBar gauge;
        makeGauge(old, c.size, c.maximum);
        makeGauge(gauge, c.size, c.maximum);
        int unlike = 0;
        for (int v = 0; v <= c.maximum; v += c.step)
            if (picture(old, v) != picture(gauge, v)) {
                ADD_FAILURE() << "value " << v;
                if (++unlike > 5)
                    break;
            }
        // Values near the ends are the style's; a fill of 9 pixels or more
        // short of 5 from the end is spliced.
        if (c.size.width() >= 90) {
            EXPECT_LT(gauge.styleDrawn(), (c.maximum / c.step + 1) / 3);
        }
    }
}

}  // namespace
