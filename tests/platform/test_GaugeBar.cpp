// The gauge looks, pixel for pixel, like the progress bar it replaced (no
// text, over the picture-remembering style) at every value of its range, in
// each width and range tried, rendered and in a shown window, and splices
// its pictures for all but the values near either end.
#include "platform/GaugeBar.h"
#include "platform/PictureCacheStyle.h"
#include "support/WaitLimit.h"
#include "support/WidgetPicture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>

namespace {

const struct Case {
    QSize size;
    int maximum, step;
} cases[] = {{{150, 10}, 270, 1}, {{150, 10}, 10, 1}, {{237, 10}, 350, 1}, {{90, 10}, 270, 1},
             {{166, 8}, 1000, 3},  {{40, 10}, 27, 1},  {{12, 10}, 5, 1}};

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

// The text the bar would show and the sizes it asks for are the progress
// bar's, shown or hidden (only its style option goes without a hidden text).
TEST(GaugeBar, KeepsTheProgressBarsTextAndSizes)
{
    for (bool shown : {false, true}) {
        QProgressBar old;
        GaugeBar gauge;
        for (QProgressBar* bar : {&old, static_cast<QProgressBar*>(&gauge)}) {
            bar->setStyle(pictureCacheStyle());
            bar->setTextVisible(shown);
            bar->setMaximum(270);
            bar->setValue(37);
        }
        EXPECT_EQ(gauge.text(), QStringLiteral("13%"));
        EXPECT_EQ(gauge.text(), old.text());
        EXPECT_EQ(gauge.sizeHint(), old.sizeHint());
        EXPECT_EQ(gauge.minimumSizeHint(), old.minimumSizeHint());
    }
}

// A shown window holding a bar on its background at an odd place: the
// pixels of its backing store after each value, set as the main window sets
// them (updates held back, then the whole bar repainted), over the range and
// then over a range one tenth longer.
std::vector<QImage> shownValues(QProgressBar& bar, const Case& c)
{
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(200, 190, 170));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.resize(c.size.width() + 10, c.size.height() + 9);
    bar.setParent(&window);
    bar.move(7, 5);
    makeGauge(bar, c.size, c.maximum);
    window.show();
    std::vector<QImage> out;
    if (QTest::qWaitForWindowExposed(&window)) {
        for (int maximum : {c.maximum, c.maximum + c.maximum / 10 + 1})
            for (int v = 0; v <= maximum; v += c.step) {
                bar.setUpdatesEnabled(false);
                bar.setMaximum(maximum);
                bar.setValue(v);
                bar.setUpdatesEnabled(true);
                QApplication::processEvents();
                out.push_back(window.screen()->grabWindow(window.winId()).toImage());
            }
    }
    bar.setParent(nullptr);
    return out;
}

TEST(GaugeBar, AWindowShowsItAsTheProgressBarAtEveryValue)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " to " << c.maximum);
        QProgressBar old;
        GaugeBar gauge;
        const auto before = shownValues(old, c);
        const auto after = shownValues(gauge, c);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(after.size(), before.size());
        int unlike = 0;
        for (size_t i = 0; i < before.size() && unlike <= 5; ++i)
            if (before[i] != after[i]) {
                ADD_FAILURE() << "step " << i;
                ++unlike;
            }
        if (c.size.width() >= 90) {
            EXPECT_LT(gauge.styleDrawn(), int(before.size()) / 3);
        }
    }
}

// Values set one by one with updates on, each shown before the next, show
// as the progress bar repainted at each: a value back at one the style last
// drew (after spliced ones) too.
TEST(GaugeBar, AWindowShowsEachValueSetWithUpdatesOn)
{
    const Case c{{150, 10}, 270, 1};
    auto shown = [&](QProgressBar& bar) {
        QWidget window;
        window.resize(c.size.width() + 10, c.size.height() + 9);
        bar.setParent(&window);
        bar.move(7, 5);
        makeGauge(bar, c.size, c.maximum);
        std::vector<QImage> out;
        window.show();
        if (QTest::qWaitForWindowExposed(&window))
            for (int v : {5, 100, 5, 120, 121, 5, 269, 140}) {
                bar.setValue(v);
                if (!dynamic_cast<GaugeBar*>(&bar))
                    bar.update();  // the progress bar skips changes of less than a chunk
                QApplication::processEvents();
                out.push_back(window.screen()->grabWindow(window.winId()).toImage());
            }
        bar.setParent(nullptr);
        return out;
    };
    QProgressBar old;
    GaugeBar gauge;
    const auto before = shown(old);
    const auto after = shown(gauge);
    ASSERT_EQ(before.size(), 8u);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before[i] == after[i]) << "step " << i;
}

}  // namespace

namespace {

// The painter's worker threads ("Thread (pooled)") by id, with the times
// each went to sleep; empty while one of them is awake.
std::optional<std::map<int, qint64>> sleepingPoolThreads()
{
    std::map<int, qint64> out;
    for (const QString& id : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(id));
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(id));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "Thread (pooled)"
            || !status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("State:") && !line.contains("(sleeping)"))
                return std::nullopt;
            if (line.startsWith("voluntary_ctxt_switches:"))
                out[id.toInt()] = line.mid(24).trimmed().toLongLong();
        }
    }
    return out;
}

std::map<int, qint64> poolThreadsAsleep()
{
    std::optional<std::map<int, qint64>> threads;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (threads = sleepingPoolThreads()).has_value(); }, HungMs));
    return threads.value_or(std::map<int, qint64>{});
}

}  // namespace

// A new range draws the three pictures again without waking the painter's
// worker threads: no thread starts, none of those already there wakes (one
// that ends, idle too long, only leaves the list).
TEST(GaugeBar, ANewRangeWakesNoWorkerThread)
{
    GaugeBar gauge;
    const Case c{{150, 10}, 270, 1};
    QWidget window;
    window.resize(c.size.width() + 10, c.size.height() + 9);
    gauge.setParent(&window);
    gauge.move(7, 5);
    makeGauge(gauge, c.size, c.maximum);
    gauge.setValue(100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    const int drawnBefore = pictureCacheStyle()->picturesDrawn();
    const auto before = poolThreadsAsleep();
    for (int maximum : {300, 330, 400, 1000}) {
        gauge.setUpdatesEnabled(false);
        gauge.setMaximum(maximum);
        gauge.setValue(maximum / 3);
        gauge.setUpdatesEnabled(true);
        QApplication::processEvents();
    }
    EXPECT_GE(pictureCacheStyle()->picturesDrawn(), drawnBefore + 12);
    EXPECT_EQ(gauge.styleDrawn(), 0);
    for (const auto& [id, sleeps] : poolThreadsAsleep()) {
        ASSERT_TRUE(before.count(id)) << "a worker thread started";
        EXPECT_EQ(sleeps, before.at(id)) << "a worker thread woke";
    }
    gauge.setParent(nullptr);
}
