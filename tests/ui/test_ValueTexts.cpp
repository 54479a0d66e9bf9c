// Every box and label that shows a value, in the main window and in every
// dialog, shows its whole text under the styles a desktop may bring, light
// and dark, with the widest values of each unit set: the text's advance and
// the margins a line edit keeps fit the contents rectangle the style gives
// the box, and the box shows its first and its last character (it has not
// scrolled its text). ctest runs the table once more at a scale factor of
// 1.5 (ValueTexts.AtScale1.5), where the glyphs are measured at another
// resolution.
#include "ui/StyledScreen.h"
#include "station/StationRecords.h"

#include "app/Program.h"
#include "platform/UpDownPicker.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

using stationtest::Block;

namespace {

// The thresholds, intervals and position that make each dialog's boxes
// widest: 30.42 and 30.98 In.Hg, 1049 HPA, -39.9 °C, 132.6 °F, 197.6 km/h,
// 39.29 In./Hr, 1440 uploads, 179.999999 degrees ...
const QByteArray WidestSettings =
    "[Main]\r\nHasRun=True\r\nLogMin=58\r\nLatitude=-89.999999\r\nLongitude=-179.999999\r\n"
    "[Alarms]\r\nATempHi=-39.9\r\nATempLo=55.9\r\nAHumHi=96\r\nAHumLo=11\r\nABarHi=1030\r\nABarLo=1049\r\n"
    "AWindHi=54.9\r\nARainHi=998\r\nARainAm=998\r\nADewHi=-10.9\r\nADewLo=55.9\r\nAItempHi=49.9\r\n"
    "AItempLo=37.8\r\n"
    "[FTP]\r\nFTPHours=23\r\nFTPMins=58\r\nWUmins=60\r\nUploadCount=1440\r\n";

// The units, each in one of the sets.
const char* const UnitSets[] = {
    "fTempC=True\r\nfTempF=False\r\nfBarmb=False\r\nfBarhpa=True\r\nfBarinhg=False\r\nfRainmm=True\r\n"
    "fRainin=False\r\nfWindkph=True\r\nfWindmph=False\r\nfWindknots=False\r\nfWindms=False\r\n",
    "fTempC=False\r\nfTempF=True\r\nfBarmb=False\r\nfBarhpa=False\r\nfBarinhg=True\r\nfRainmm=False\r\n"
    "fRainin=True\r\nfWindkph=False\r\nfWindmph=True\r\nfWindknots=False\r\nfWindms=False\r\n",
    "fTempC=True\r\nfTempF=False\r\nfBarmb=True\r\nfBarhpa=False\r\nfBarinhg=False\r\nfRainmm=True\r\n"
    "fRainin=False\r\nfWindkph=False\r\nfWindmph=False\r\nfWindknots=True\r\nfWindms=False\r\n",
};

// The windows looked at, with whether they show a value at all, and why the
// others are not: their texts are no values (the comment editors, the FTP
// session, the marquee that moves its text on purpose) or they show none
// (the splash).
const struct {
    Form form;
    bool values;
} Windows[] = {
    {Form::Form1, true},          {Form::Form2, true},         {Form::frmSetupUnits, true},
    {Form::frmAlarms, true},      {Form::OstrelFTPSetup, true}, {Form::Ostrellatlong, true},
    {Form::OstrelEditDSR, true},  {Form::OstrelAdditional, true}, {Form::OstrelBIG, true},
    {Form::OstrelDisplay, false}, {Form::OstrelSensor, false},  {Form::frmSync, false},
    {Form::frmAbout, true},
};

// The boxes a user types a value into (the read-only ones and those beside
// a picker show values too).
const std::set<QString> TypedValues = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "txtEDSR", "txtALR"};

class ValueTexts : public StyledDesktopTest {
protected:
    void feed(const Block& b)
    {
        feedBlock(b.bytes());
    }
    // The readings at their widest: the highest and the lowest of the
    // station's ranges, the rain counter at four digits, in September.
    void feedWidestReadings()
    {
        feed(Block().date(30, 9).time(23, 59, 0).outTemp(59.9).inTemp(49.9).pressure(1049).rainRate(998)
                 .rainCounter(9999).gust(55.9, 360).average(55.9, 355).outHumidity(97).inHumidity(97));
        feed(Block().date(30, 9).time(23, 59, 30).outTemp(-39.9).inTemp(0.1).pressure(795).rainRate(998)
                 .rainCounter(9999).gust(55.9, 360).average(55.9, 355).outHumidity(10).inHumidity(10));
        QApplication::processEvents();
    }
};

// The contents rectangle the style gives the box's text.
QRect contentsOf(const QLineEdit& e)
{
    QStyleOptionFrame o;
    o.initFrom(&e);
    o.rect = e.contentsRect();
    o.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &e) : 0;
    o.state |= QStyle::State_Sunken;
    if (e.isReadOnly())
        o.state |= QStyle::State_ReadOnly;
    return e.style()->subElementRect(QStyle::SE_LineEditContents, &o, &e).marginsRemoved(e.textMargins());
}

int advance(const QWidget& w, const QString& text)
{
    return int(std::ceil(QFontMetricsF(w.font()).horizontalAdvance(text)));
}

void expectWhole(QLineEdit& e)
{
    SCOPED_TRACE(e.objectName().toStdString() + " \"" + e.text().toStdString() + "\"");
    const QRect contents = contentsOf(e);
    // A line edit keeps 2 pixels each side of its text and one for its cursor.
    EXPECT_LE(advance(e, e.text()) + 2 * 2 + 1, contents.width()) << "box " << e.width();
    // As painted: the contents' edges lie before the first character and
    // after the last, nothing scrolled off.
    e.grab();
    const int y = contents.center().y();
    EXPECT_EQ(e.cursorPositionAt(QPoint(contents.left() + 1, y)), 0) << "its start is cut";
    EXPECT_EQ(e.cursorPositionAt(QPoint(contents.right() - 1, y)), e.text().size()) << "its end is cut";
}

void expectWhole(QLabel& l)
{
    SCOPED_TRACE(l.objectName().toStdString() + " \"" + l.text().toStdString() + "\"");
    EXPECT_LE(advance(l, l.text()) + 2 * l.margin() + std::max(0, l.indent()), l.contentsRect().width())
        << "label " << l.width();
}

// Looks at each box and label of the window that shows a value; the count.
int expectValuesWhole(QWidget& window)
{
    std::set<QLineEdit*> values;
    for (UpDownPicker* picker : window.findChildren<UpDownPicker*>())
        values.insert(picker->box());
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        if (e->isReadOnly() || TypedValues.count(e->objectName()))
            values.insert(e);
    int looked = 0;
    for (QLineEdit* e : values)
        if (e && e->isVisible() && !e->text().isEmpty()) {
            expectWhole(*e);
            ++looked;
        }
    // The one-line plain-text labels (the wrapped and rich ones are captions
    // and notes).
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap() && !l->text().contains(QLatin1Char('\n'))
            && (l->textFormat() == Qt::PlainText || !Qt::mightBeRichText(l->text()))) {
            expectWhole(*l);
            ++looked;
        }
    return looked;
}

TEST_F(ValueTexts, EveryValueShowsWholeUnderEveryStyleAndUnit)
{
    int windows = 0;
    for (const char* style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        for (const char* units : UnitSets) {
            SCOPED_TRACE(units);
            start(WidestSettings + units);
            feedWidestReadings();
            p->dayRecords.rain.DaySinceRain = 9999;
            p->dayRecords.rain.LastRain = 9999.99;
            for (const auto& [form, values] : Windows) {
                SCOPED_TRACE(formName(form));
                if (form != Form::Form1)
                    p->windows().show(form);
                QApplication::processEvents();
                QWidget* w = desktop->widget(form);
                ASSERT_TRUE(w && w->isVisible());
                const int looked = expectValuesWhole(*w);
                if (values) {
                    EXPECT_GE(looked, 1);
                }
                shoot(*w, (std::string("values-") + formName(form) + "-" + style).c_str());
                if (form != Form::Form1)
                    p->windows().hide(form);
                ++windows;
            }
            p.reset();
        }
    }
    EXPECT_GE(windows, int(std::size(Windows) * std::size(UnitSets) * 2));
}

}  // namespace
