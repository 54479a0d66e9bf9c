// A value box looks, pixel for pixel, like the line edit it replaced (read
// only, centred, coloured by its style sheet, over the picture-remembering
// style) in every colour pair, text, size, font and state the windows use,
// drawn alone or by the window's backing store; and it selects as that line
// edit does. Texts shown as the windows show them (showText) look the same,
// select the same and read the same to an assistive tool.
#include "platform/PictureCacheStyle.h"
#include "platform/DisplayBox.h"
#include "platform/WidgetStyle.h"
#include "support/PaintRegions.h"
#include "support/WidgetPicture.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The line edit as the windows made their value boxes before.
void makeLineEdit(QLineEdit& e, int width, int height)
{
    e.setStyle(pictureCacheStyle());
    e.setReadOnly(true);
    e.setAlignment(Qt::AlignCenter);
    e.setFixedWidth(width);
    if (height)
        e.setFixedHeight(height);
    e.setFocusPolicy(Qt::ClickFocus);
}

struct Pair {
    std::unique_ptr<QLineEdit> old;
    std::unique_ptr<DisplayBox> box;
    void set(const QString& text, Rgb back, Rgb fore)
    {
        old->setText(text);
        old->setStyleSheet(boxStyle(back, fore));
        box->setText(text);
        box->setColors(back, fore);
    }
};

Pair pair(int width, int height = 0, const QFont* font = nullptr)
{
    Pair p{std::make_unique<QLineEdit>(), std::make_unique<DisplayBox>()};
    makeLineEdit(*p.old, width, height);
    makeLineEdit(*p.box, width, height);
    if (font) {
        p.old->setFont(*font);
        p.box->setFont(*font);
    }
    return p;
}

// The box drawn on a window's background at an odd place.
QImage picture(QWidget& w)
{
    if (w.minimumHeight() != w.maximumHeight())
        w.adjustSize();  // as a layout sizes it
    return pictureOnWindow(w);
}

// How two pictures differ: "" when alike, else the count of unlike pixels.
std::string difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int unlike = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            unlike += x.pixel(col, row) != y.pixel(col, row);
    return unlike ? std::to_string(unlike) + " pixels differ" : "";
}

// Every background and text colour the windows give a box.
const Rgb Backs[] = {colors::White, Rgb{255, 192, 192}, Rgb{128, 128, 255}, colors::Red, colors::DarkGrey,
                     Rgb{192, 255, 255}};
const Rgb Fores[] = {colors::Black, colors::Red, colors::Green, colors::Blue, colors::LightRed, colors::White};

TEST(DisplayBox, LooksLikeTheLineEditInEveryColourPair)
{
    Pair p = pair(80);
    for (const Rgb& back : Backs)
        for (const Rgb& fore : Fores) {
            SCOPED_TRACE(testing::Message() << "back " << back.toBgr() << " fore " << fore.toBgr());
            p.set(QStringLiteral("+14.8 \u00B0C"), back, fore);
            const int full = p.box->fullPaints();
            EXPECT_EQ(difference(picture(*p.old), picture(*p.box)), "");
            EXPECT_EQ(p.box->fullPaints(), full);  // drawn the quick way
        }
}

TEST(DisplayBox, LooksLikeTheLineEditForEveryTextSizeAndFont)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont large = QApplication::font();
    large.setPointSize(large.pointSize() + 5);
    const struct {
        const char* text;
        int width, height;
        const QFont* font;
        bool quick;  // a text that fits is drawn the quick way
    } cases[] = {
        {"", 80, 0, nullptr, true},
        {"12.5 km/h", 80, 0, nullptr, true},
        {"1013.2 hPa", 80, 0, nullptr, true},
        {"Falling rapidly now", 80, 0, nullptr, false},  // clipped
        {"W", 80, 30, nullptr, true},
        {"17.3 km/h, 250\u00B0 at 15:25", 168, 0, nullptr, true},
        {"The total accumulated rainfall since 00:00 on September 30 is 12.25 mm", 480, 0, nullptr, true},
        {"  spaced  ", 140, 0, nullptr, true},
        {"15:04:59", 80, 0, &bold, true},
        {"Tuesday 15 December 2026", 140, 0, &large, false},
        {"tab\there", 140, 0, nullptr, true},
        // Glyphs taller than the font's line: centred by their own height.
        {"\u01FA\u00C5\u0202|gj\u0177\u0219", 140, 0, &large, false},
        {"\u01FA\u00C5\u0202|gj\u0177\u0219", 140, 0, nullptr, false},
        {"\u05E9\u05DC\u05D5\u05DD", 80, 0, nullptr, false},  // right to left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Pair p = pair(c.width, c.height, c.font);
        p.set(QString::fromUtf8(c.text), colors::White, colors::Black);
        const int full = p.box->fullPaints();
        EXPECT_EQ(difference(picture(*p.old), picture(*p.box)), "");
        EXPECT_EQ(p.box->fullPaints() == full, c.quick);
        // A second text in the same box, as a new record brings.
        p.set(QString::fromUtf8(c.text) + QStringLiteral("1"), colors::White, colors::Red);
        EXPECT_EQ(difference(picture(*p.old), picture(*p.box)), "");
    }
}

TEST(DisplayBox, LooksLikeTheLineEditWhenAKnownTextComesBackInAnotherFont)
{
    Pair p = pair(140);
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const char* text : {"12.5 km/h", "12.6 km/h", "12.5 km/h"}) {
        SCOPED_TRACE(text);
        p.set(QString::fromUtf8(text), colors::White, colors::Black);
        EXPECT_EQ(difference(picture(*p.old), picture(*p.box)), "");
        p.old->setFont(bold);
        p.box->setFont(bold);
        EXPECT_EQ(difference(picture(*p.old), picture(*p.box)), "");
        p.old->setFont(QApplication::font());
        p.box->setFont(QApplication::font());
    }
    EXPECT_EQ(p.box->fullPaints(), 0);
}

TEST(DisplayBox, LooksLikeTheLineEditDisabledAndWithASelection)
{
    Pair p = pair(140);
    p.set(QStringLiteral("1013.2 hPa"), Rgb{255, 192, 192}, colors::Blue);
    p.old->setEnabled(false);
    p.box->setEnabled(false);
    EXPECT_EQ(difference(picture(*p.old), picture(*p.box)), "");
    p.old->setEnabled(true);
    p.box->setEnabled(true);
    p.old->setSelection(2, 4);
    p.box->setSelection(2, 4);
    EXPECT_EQ(difference(picture(*p.old), picture(*p.box)), "");
    p.old->deselect();
    p.box->deselect();
    EXPECT_EQ(difference(picture(*p.old), picture(*p.box)), "");
}

// A window with a box in a group box, shown: its backing store's pixels.
struct Shown {
    QWidget window;
    explicit Shown(QLineEdit* box)
    {
        auto* group = new QGroupBox(QStringLiteral("Readings"), &window);
        auto* h = new QHBoxLayout(group);
        h->addWidget(new QLabel(QStringLiteral("Outdoor temperature")));
        h->addWidget(box);
        auto* outer = new QHBoxLayout(&window);
        outer->addWidget(group);
        window.resize(320, 90);
        window.show();
    }
    QImage pixels() { return window.screen()->grabWindow(window.winId()).toImage(); }
};

// How a test puts a text into a box: the line edit's setText, or showText.
using PutText = std::function<void(QLineEdit*, const QString&)>;
const PutText SetText = [](QLineEdit* e, const QString& t) { e->setText(t); };
const PutText ShowText = [](QLineEdit* e, const QString& t) { static_cast<DisplayBox*>(e)->showText(t); };

// What a window shows of a box after each of these texts and colours; `last`
// looks at the box before its window closes.
std::vector<QImage> shownSteps(QLineEdit* box, const std::function<void(Rgb, Rgb)>& colour, const PutText& put,
                               const std::function<void()>& last = {})
{
    const struct {
        const char* text;
        Rgb back, fore;
    } steps[] = {{"12.5 km/h", colors::White, colors::Black},
                 {"12.6 km/h", colors::White, colors::Red},
                 {"Falling rapidly now", Rgb{255, 192, 192}, colors::Black},
                 {"12.7 km/h", Rgb{255, 192, 192}, colors::Black},
                 {"", colors::White, colors::Black},
                 {"1013.2 hPa", colors::White, colors::Black},
                 {"12.5 km/h", colors::White, colors::Black},  // texts shown before
                 {"1013.2 hPa", colors::White, colors::Black},
                 {"12.6 km/h", colors::White, colors::Red},
                 {"12.4 km/h", colors::White, colors::Red},  // the same length
                 // Shown with a space for the mark by the line edit.
                 {"1\x01" "2", colors::White, colors::Black},
                 {"a\u2028b", colors::White, colors::Black},
                 {"a\uFFFCb", colors::White, colors::Black},
                 {"tab\there", colors::White, colors::Black},
                 {"12.5 km/h", colors::White, colors::Black}};
    makeLineEdit(*box, 80, 0);
    colour(colors::White, colors::Black);
    Shown shown(box);
    std::vector<QImage> out;
    if (!QTest::qWaitForWindowExposed(&shown.window))
        return out;
    for (const auto& s : steps) {
        put(box, QString::fromUtf8(s.text));
        colour(s.back, s.fore);
        QApplication::processEvents();
        out.push_back(shown.pixels());
    }
    if (last)
        last();
    return out;
}

TEST(DisplayBox, AWindowShowsItAsItShowedTheLineEdit)
{
    auto* oldBox = new QLineEdit;
    const auto before =
        shownSteps(oldBox, [oldBox](Rgb b, Rgb f) { oldBox->setStyleSheet(boxStyle(b, f)); }, SetText);
    ASSERT_EQ(before.size(), 15u);
    for (const PutText& put : {SetText, ShowText}) {
        auto* newBox = new DisplayBox;
        const auto after = shownSteps(
            newBox, [newBox](Rgb b, Rgb f) { newBox->setColors(b, f); }, put,
            [newBox] {
                // The first; the clipped text and the one after it; the three
                // with marks and the one after them.
                EXPECT_EQ(newBox->fullPaints(), 7);
                EXPECT_EQ(newBox->text(), QStringLiteral("12.5 km/h"));
            });
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(difference(before[i], after[i]), "") << "step " << i;
    }
}

// A value box in a window, coloured as the main window colours its boxes.
struct ShownBox {
    DisplayBox* box = new DisplayBox;
    std::unique_ptr<Shown> shown;
    ShownBox()
    {
        makeLineEdit(*box, 80, 0);
        box->setColors(colors::White, colors::Black);
        shown = std::make_unique<Shown>(box);
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&shown->window); }
};

TEST(DisplayBox, ShownTextsAreLaidOutByTheLineEditOnlyWhenItDrawsThem)
{
    ShownBox shown;
    ASSERT_TRUE(shown.exposed());
    DisplayBox* box = shown.box;
    const struct {
        const char* text;
        bool laidOut;  // by the line edit as well
    } steps[] = {{"12.5 km/h", false}, {"Falling rapidly now", true}, {"12.6 km/h", true},
                 {"12.7 km/h", false}, {"a\u2029b", true},           {"12.7 km/h", true},
                 {"12.8 km/h", false}};  // the text after one the line edit drew is its own too
    for (const auto& s : steps) {
        const QString text = QString::fromUtf8(s.text);
        SCOPED_TRACE(s.text);
        box->showText(text);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->displayText().isEmpty(), !s.laidOut);
    }
    // Whatever looks at the laid text finds it laid out.
    box->setFocus();
    EXPECT_EQ(box->displayText(), QStringLiteral("12.8 km/h"));
    box->clearFocus();
    box->showText(QStringLiteral("12.9 km/h"));
    EXPECT_TRUE(box->displayText().isEmpty());
    box->setFocusPolicy(Qt::NoFocus);  // a click that gives no focus
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box->displayText(), QStringLiteral("12.9 km/h"));
}

TEST(DisplayBox, AnAssistiveToolReadsEveryShownText)
{
    ShownBox shown;
    ASSERT_TRUE(shown.exposed());
    DisplayBox* box = shown.box;
    box->showText(QStringLiteral("12.5 km/h"));
    QApplication::processEvents();
    box->showText(QStringLiteral("12.6 km/h"));
    QApplication::processEvents();
    ASSERT_TRUE(box->displayText().isEmpty());
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    auto valueRead = [box] {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        return a ? a->text(QAccessible::Value) : QStringLiteral("no interface");
    };
    EXPECT_EQ(valueRead(), QStringLiteral("12.6 km/h"));
    box->showText(QStringLiteral("12.7 km/h"));
    QApplication::processEvents();
    EXPECT_EQ(valueRead(), QStringLiteral("12.7 km/h"));
    QAccessible::setActive(wasActive);
}

// What a window shows of a box whose new texts are first drawn only in part:
// a widget above covers the box's left half, then goes.
std::vector<QImage> partSteps(QLineEdit* box, const std::function<void(Rgb, Rgb)>& colour, PaintRegions& regions,
                              const PutText& put, const std::function<void()>& last = {})
{
    makeLineEdit(*box, 80, 0);
    colour(colors::White, colors::Black);
    Shown shown(box);
    std::vector<QImage> out;
    if (!QTest::qWaitForWindowExposed(&shown.window))
        return out;
    auto* cover = new QWidget(box->parentWidget());
    cover->setAutoFillBackground(true);
    cover->setGeometry(box->geometry().adjusted(0, 0, -box->width() / 2, 0));
    box->installEventFilter(&regions);
    for (const char* text : {"12.5 km/h", "12.6 km/h", "1013.2 hPa", "12.6 km/h"}) {
        cover->show();
        cover->raise();
        QApplication::processEvents();
        put(box, QString::fromUtf8(text));
        QApplication::processEvents();
        out.push_back(shown.pixels());
        cover->hide();
        QApplication::processEvents();
        out.push_back(shown.pixels());
        box->update();
        QApplication::processEvents();
        out.push_back(shown.pixels());
    }
    box->removeEventFilter(&regions);
    if (last)
        last();
    return out;
}

TEST(DisplayBox, ANewTextDrawnInPartShowsAsInTheLineEdit)
{
    PaintRegions oldRegions;
    auto* oldBox = new QLineEdit;
    const auto before = partSteps(
        oldBox, [oldBox](Rgb b, Rgb f) { oldBox->setStyleSheet(boxStyle(b, f)); }, oldRegions, SetText);
    ASSERT_EQ(before.size(), 12u);
    for (const PutText& put : {SetText, ShowText}) {
        PaintRegions newRegions;
        auto* newBox = new DisplayBox;
        QRect whole;
        int fullPaints = -1;
        const auto after = partSteps(
            newBox, [newBox](Rgb b, Rgb f) { newBox->setColors(b, f); }, newRegions, put,
            [&] {
                whole = newBox->rect();
                fullPaints = newBox->fullPaints();
            });
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(difference(before[i], after[i]), "") << "step " << i;
        // Some repaints covered part of the box only, and they were quick.
        EXPECT_TRUE(std::any_of(newRegions.seen.begin(), newRegions.seen.end(),
                                [&whole](const QRegion& r) { return !r.boundingRect().contains(whole); }));
        EXPECT_EQ(fullPaints, 0);
    }
}

TEST(DisplayBox, AClickAndDragSelectsWhatItSelectedInTheLineEdit)
{
    auto* oldBox = new QLineEdit;
    auto* newBox = new DisplayBox;
    auto* shownBox = new DisplayBox;  // its texts put in with showText
    makeLineEdit(*oldBox, 140, 0);
    makeLineEdit(*newBox, 140, 0);
    makeLineEdit(*shownBox, 140, 0);
    oldBox->setStyleSheet(boxStyle(colors::White, colors::Black));
    newBox->setColors(colors::White, colors::Black);
    shownBox->setColors(colors::White, colors::Black);
    Shown before(oldBox), after(newBox), shown(shownBox);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&before.window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&after.window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    QLineEdit* const all[] = {oldBox, newBox, shownBox};
    for (const char* text : {"Long text that is far wider than its box", "12.5 km/h", "1013.25 hPa"}) {
        SCOPED_TRACE(text);
        for (QLineEdit* e : all) {
            e->clearFocus();
            (e == shownBox ? ShowText : SetText)(e, QString::fromUtf8(text));
        }
        QApplication::processEvents();
        for (const int from : {30, 52, 70}) {
            for (QLineEdit* e : all) {
                // A click, then a shift-click further right: the characters between.
                e->window()->activateWindow();
                QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(from, e->height() / 2));
                QTest::mouseClick(e, Qt::LeftButton, Qt::ShiftModifier, QPoint(from + 25, e->height() / 2));
            }
            for (QLineEdit* e : {newBox, shownBox}) {
                EXPECT_EQ(e->selectedText().toStdString(), oldBox->selectedText().toStdString()) << from;
                EXPECT_EQ(e->cursorPosition(), oldBox->cursorPosition()) << from;
            }
        }
    }
}

}  // namespace
