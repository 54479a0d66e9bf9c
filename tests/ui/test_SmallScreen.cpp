// The windows on a small screen. The main window's test runs only in the
// entries that give it a screen of its own (ctest: SmallScreen.At1366x768,
// an offscreen screen of that size, and SmallScreen.At1920x1080Scale1.5, a
// full HD screen at a scale factor of 1.5, 1280 x 720 of the window's
// pixels): the main window opens as wide as the screen has room for, and
// with readings arriving, the station's records at their longest (highs
// and lows with their time and day, the rain total with the hour it counts
// from) and a record's sentence that grows too (a long month name) it never
// needs a horizontal scroll bar, its graphs whole, under every style; no
// record's sentence is cut short: where its box is short of width it goes
// on over another line, every character shown (its time kept with its date
// and its day with its month), and its text, as a screen reader gets it,
// is the whole sentence. A dialog larger than the screen
// keeps its buttons in view without scrolling (on any screen too small for
// it: the default offscreen screen is one).
#include "ui/StyledScreen.h"
#include "station/StationRecords.h"

#include "app/Program.h"
#include "platform/ScreenFit.h"
#include "platform/SentenceBox.h"
#include "platform/TextFit.h"
#include "support/WaitLimit.h"
#include "ui/MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using stationtest::Block;
using stationtest::G;

namespace {

class SmallScreen : public StyledDesktopTest {
protected:
    void feed(const Block& b)
    {
        feedBlock(b.bytes());
        QApplication::processEvents();
    }
    // Until the main window's layout has taken the record boxes' heights
    // (its requests go up the chain of layouts an event at a time).
    void settle()
    {
        Form1* w = desktop->mainWindow();
        (void)QTest::qWaitFor(
            [w] {
                for (const auto* b : w->findChildren<platform::SentenceBox*>())
                    if (b->height() < b->heightForWidth(b->width()))
                        return false;
                return true;
            },
            HungMs);
    }
    static bool onALaptopScreen()
    {
        return QApplication::primaryScreen()->size() == QSize(1366, 768);
    }
};

// The same on a screen of its own, which its ctest entry gives it.
class MainWindowOnItsOwnScreen : public SmallScreen {};

const char* const StylesAndThemes[] = {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"};

// Each of the graph panels lies whole within the scroll area's width.
void graphsWhole(const QScrollArea& scroll, const Form1& w)
{
    const QWidget* viewport = scroll.viewport();
    int panels = 0;
    for (const QWidget* g : w.findChildren<QWidget*>()) {
        if (!g->isVisible() || !g->inherits("graphs::GraphPanelWidget"))
            continue;
        SCOPED_TRACE(g->objectName().toStdString());
        const QRect shown(g->mapTo(viewport, QPoint()), g->size());
        EXPECT_GE(shown.left(), 0);
        EXPECT_LE(shown.right(), viewport->width() - 1);
        ++panels;
    }
    EXPECT_GE(panels, 6);
}

// The station's records as long as they come: on 30 September at 23:59,
// each of the console's records kept at 23:59 on 30 September too, with
// the widest figures.
Block longRecords()
{
    Block b;
    b.date(30, 9).time(23, 59, 0).outTemp(59.9).pressure(1049).rainCounter(9999).gust(55.9, 359);
    // The outdoor temperature's high and low, +58.8 and +38.8.
    b.digit(G::x9F, 37, 5).digit(G::x9F, 38, 8).digit(G::x9F, 35, 8);
    b.decimal(G::x9F, {41, 42}, 23).decimal(G::x9F, {39, 40}, 59).decimal(G::x9F, {43, 44}, 30).digit(G::x9F, 46, 9);
    b.digit(G::x9F, 47, 3).digit(G::x9F, 48, 8).digit(G::x9F, 45, 8);
    b.decimal(G::x9F, {51, 52}, 23).decimal(G::x9F, {49, 50}, 59).decimal(G::x9F, {53, 54}, 30).digit(G::x9F, 56, 9);
    // The outdoor humidity's high and low, 99 % and 88 %.
    b.decimal(G::x8F, {43, 44}, 99).decimal(G::x8F, {47, 48}, 23).decimal(G::x8F, {45, 46}, 59);
    b.decimal(G::x8F, {49, 50}, 30).digit(G::x8F, 52, 9);
    b.decimal(G::x8F, {54, 51}, 88).decimal(G::x8F, {58, 55}, 23).decimal(G::x8F, {56, 53}, 59);
    b.decimal(G::x8F, {60, 57}, 30).digit(G::x8F, 59, 9);
    // The rain total since 23:59 on 30 September.
    b.decimal(G::xBF, {17, 18}, 23).decimal(G::xBF, {15, 16}, 59).decimal(G::xBF, {19, 20}, 30).digit(G::xBF, 22, 9);
    // The highest gust, 55.9 m/s from 360 degrees at 23:59 on 30 September.
    b.decimal(G::xCF, {18, 15, 16}, 559).decimal(G::xCF, {19, 20, 17}, 360);
    b.decimal(G::xCF, {23, 24}, 23).decimal(G::xCF, {21, 22}, 59).decimal(G::xCF, {25, 26}, 30).digit(G::xCF, 28, 9);
    return b;
}

const char* const RecordBoxes[] = {"TxtRainTot", "TxtWindHiG", "TxtOShi", "TxtOSLo", "TxtOsHumHi", "TxtOsHumLo"};

// The record's box shows its whole sentence: nothing elided, each of its
// lines within the box's text room and the box as tall as its lines, the
// box within the scroll area's width, and the sentence its text for a
// screen reader. Returns the box's text.
QString recordShownWhole(const QScrollArea& scroll, const Form1& w, const char* name)
{
    SCOPED_TRACE(name);
    const auto* box = w.findChild<platform::SentenceBox*>(QLatin1String(name));
    EXPECT_TRUE(box);
    if (!box)
        return {};
    const QString text = box->text();
    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
    const QStringList lines = box->shownLines();
    EXPECT_EQ(lines.join(QString()), text);
    const int room = platform::textRoomAt(*box, box->width());
    for (const QString& l : lines)
        EXPECT_LE(box->fontMetrics().horizontalAdvance(l.trimmed()), room) << l.toStdString();
    EXPECT_GE(box->height(), box->heightForWidth(box->width()));
    const QRect shown(box->mapTo(scroll.viewport(), QPoint()), box->size());
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), scroll.viewport()->width() - 1);
    EXPECT_TRUE(box->toolTip().isEmpty());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<platform::SentenceBox*>(box));
    EXPECT_TRUE(a && a->text(QAccessible::Value) == text);
    return text;
}

TEST_F(MainWindowOnItsOwnScreen, ReadingsArrivingBringTheMainWindowNoHorizontalScrollBar)
{
    // A screen smaller than the window's unscrolled size, as its entry gives.
    const QSize screen = QApplication::primaryScreen()->size();
    ASSERT_TRUE(screen == QSize(1366, 768) || screen == QSize(1280, 720))
        << screen.width() << " x " << screen.height() << ": run it as SmallScreen.At1366x768 or At1920x1080Scale1.5";
    for (const char* style : StylesAndThemes) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        Form1* w = desktop->mainWindow();
        auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("BodyScroll"));
        ASSERT_TRUE(scroll);
        // It takes the width the screen has: its readings scroll up and down.
        EXPECT_EQ(w->width(), platform::windowRoom(*w).width());
        auto* total = w->findChild<platform::SentenceBox*>(QStringLiteral("TxtRainTot"));
        ASSERT_TRUE(total);
        const auto noHorizontalBar = [&] {
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        };
        QApplication::processEvents();  // the layout settles once shown
        noHorizontalBar();
        graphsWhole(*scroll, *w);
        // Readings arrive: the records at their longest, in the longest month.
        feed(longRecords());
        feed(longRecords().time(23, 59, 30).outTemp(-39.9).pressure(795));
        settle();
        noHorizontalBar();
        graphsWhole(*scroll, *w);
        for (const char* name : RecordBoxes) {
            const QString text = recordShownWhole(*scroll, *w, name);
            EXPECT_TRUE(text.contains(QStringLiteral("23:59")) && text.contains(QStringLiteral("September")))
                << name << ": " << text.toStdString();
        }
        EXPECT_TRUE(total->text().endsWith(QStringLiteral("9999 mm"))) << total->text().toStdString();
        EXPECT_EQ(total->accessibleName(), "Rain total");
        if (screen == QSize(1366, 768)) {
            EXPECT_EQ(total->shownLines().size(), 1);  // one line where there is room
        } else if (QByteArray(style).startsWith("Adwaita")) {
            EXPECT_EQ(total->shownLines().size(), 2) << "short of width, on a second line";
        }
        // A month name of a hundred characters: the sentence goes on over
        // more lines, every character shown; the window keeps its width.
        const int width = w->width();
        p->fields.MonthNames[9] = QString(100, QLatin1Char('M'));
        feed(longRecords());
        settle();
        noHorizontalBar();
        EXPECT_EQ(w->width(), width);
        for (const char* name : RecordBoxes) {
            const QString text = recordShownWhole(*scroll, *w, name);
            EXPECT_TRUE(text.contains(QString(100, QLatin1Char('M')))) << name << ": " << text.toStdString();
        }
        EXPECT_GE(total->shownLines().size(), 2);
        graphsWhole(*scroll, *w);
        shoot(*w, QStringLiteral("Form1-%1x%2-%3").arg(screen.width()).arg(screen.height()).arg(style).toStdString().c_str());
        p.reset();
    }
}

// Where a record's box wraps it, a time stays with its date and the date
// whole, the day with its month however many blanks part them ("99 % at
// 23:59 on 30  September", "...since 23:59 on September 30 is ..."): at
// every width that wraps the longest records, under every style, no line
// breaks inside the time and date while a line holds them, nor inside the
// date while a line holds it.
TEST_F(SmallScreen, AWrappedRecordKeepsItsTimeWithItsDateAndTheDayWithItsMonth)
{
    const QRegularExpression when(QStringLiteral("\\d\\d:\\d\\d on (\\d{1,2} +September|September +\\d{1,2})"));
    for (const char* style : StylesAndThemes) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        Form1* w = desktop->mainWindow();
        feed(longRecords());
        feed(longRecords().time(23, 59, 30).outTemp(-39.9).pressure(795));
        for (const char* name : RecordBoxes) {
            SCOPED_TRACE(name);
            const auto* box = w->findChild<platform::SentenceBox*>(QLatin1String(name));
            ASSERT_TRUE(box);
            const QString text = box->text();
            const QRegularExpressionMatch m = when.match(text);
            ASSERT_TRUE(m.hasMatch()) << text.toStdString();
            const QFontMetricsF metrics(box->font());
            const auto inside = [](qsizetype at, qsizetype from, qsizetype end) { return at > from && at < end; };
            int wrapped = 0;
            for (int width = platform::boxWidthFor(*box, {text}) - 1; width > 0; --width) {
                const int room = platform::textRoomAt(*box, width);
                const bool holdsDate = metrics.horizontalAdvance(m.captured(1)) <= room;
                if (!holdsDate)
                    break;
                const bool holdsWhen = metrics.horizontalAdvance(m.captured(0)) <= room;
                const QStringList lines = box->linesAt(width);
                ASSERT_EQ(lines.join(QString()), text);
                ++wrapped;
                qsizetype at = 0;
                for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                    at += lines[i].size();
                    const std::string shown = lines.join(QLatin1Char('|')).toStdString();
                    EXPECT_FALSE(inside(at, m.capturedStart(1), m.capturedEnd(1))) << width << ": " << shown;
                    if (holdsWhen) {
                        EXPECT_FALSE(inside(at, m.capturedStart(0), m.capturedEnd(0))) << width << ": " << shown;
                    }
                }
            }
            EXPECT_GT(wrapped, 0);
        }
        p.reset();
    }
}

// The Internet dialog, larger than a small screen (1366 x 768 under Adwaita,
// or the offscreen platform's default screen), scrolls its fields; its
// buttons stay on the screen, unscrolled.
TEST_F(SmallScreen, TheInternetDialogsButtonsStayOnTheScreenWithoutScrolling)
{
    for (const char* style : StylesAndThemes) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        p->windows().show(Form::OstrelFTPSetup);
        QApplication::processEvents();
        QWidget* dialog = desktop->widget(Form::OstrelFTPSetup);
        ASSERT_TRUE(dialog && dialog->isVisible());
        auto* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        if (onALaptopScreen() && QByteArray(style).startsWith("Adwaita")) {
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << "the dialog fits: the test shows nothing";
        }
        const QRect screen = dialog->screen()->availableGeometry();
        int buttons = 0;
        for (const char* name : {"cmdUpload", "cmdFTP", "cmdMail", "Command5", "Command1"}) {
            SCOPED_TRACE(name);
            auto* b = dialog->findChild<QPushButton*>(QLatin1String(name));
            ASSERT_TRUE(b && b->isVisible());
            EXPECT_FALSE(scroll->isAncestorOf(b));
            EXPECT_TRUE(dialog->rect().contains(QRect(b->mapTo(dialog, QPoint()), b->size())));
            EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint()), b->size())));
            EXPECT_EQ(b->visibleRegion(), QRegion(b->rect()));
            ++buttons;
        }
        EXPECT_EQ(buttons, 5);
        shoot(*dialog, (std::string("OstrelFTPSetup-small-") + style).c_str());
        p.reset();
    }
}

}  // namespace
