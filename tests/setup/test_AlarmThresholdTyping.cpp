// Alarm thresholds typed into their value boxes: taken within the row's range
// at the row's step, as a move of the scroll bar; anything else leaves the
// threshold as it was.
#include "ui/DesktopFixture.h"

#include "platform/UpDownPicker.h"
#include "setup/AlarmsDialogRules.h"
#include "ui/MainCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

TEST(AlarmThresholdTyping, ATypedThresholdIsTakenAtTheRowsStepWithinItsRange)
{
    const struct {
        int bar;
        const char* typed;
        std::optional<int> position;
    } cases[] = {
        {1, "40", 400},
        {1, "40.05", 400},  // to the 0.1 step, halves to the even neighbour
        {1, "40.15", 402},
        {1, " 40.1 \u00B0C ", 401},  // the row's unit may stay
        {1, "40,1", 401},            // either decimal separator
        {1, "59", 590},
        {1, "59.1", std::nullopt},  // above the range
        {1, "-40", -400},
        {2, "-40", std::nullopt},  // the low temperature ends at -39.0
        {3, "95.5", 96},           // the humidity step is 1
        {3, "9", std::nullopt},
        {5, "1030 HPA", 1030},
        {5, "1030 hpa", 1030},
        {5, "30.41 In.Hg", std::nullopt},  // another unit is no pressure of this row
        {7, "12.5 m/s", 125},
        {8, "998", 998},
        {8, "999", std::nullopt},
        {13, "0", 0},
        {1, "", std::nullopt},
        {1, "warm", std::nullopt},
        {1, "1e309", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("VScroll%1 \"%2\"").arg(c.bar).arg(QString::fromUtf8(c.typed)).toStdString());
        EXPECT_EQ(frmAlarms_typedPosition(c.bar, QString::fromUtf8(c.typed)), c.position);
    }
}

class AlarmsTyping : public DesktopTest {
protected:
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Each entry starts with the dialog active again: on a busy machine the
    // main window's own activation at the end of its load can come after the
    // dialog opened, and a box of an inactive window never loses its focus to
    // Tab.
    static void type(QLineEdit* e, const QString& text)
    {
        QWidget* dialog = e->window();
        ASSERT_TRUE(QTest::qWaitFor([dialog] {
            if (QApplication::activeWindow() != dialog)
                dialog->activateWindow();
            return QApplication::activeWindow() == dialog;
        }, 30000));
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

TEST_F(AlarmsTyping, TheDialogTakesATypedThresholdAndDoneStoresIt)
{
    start();
    whenShown(desktop, Form::frmAlarms, [&](QWidget& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Out of range: the box shows the threshold again, nothing moves.
        QLineEdit* high = box(w, "TxtAOuTempHi");
        type(high, QStringLiteral("70"));
        QTest::keyClick(high, Qt::Key_Tab);
        EXPECT_EQ(high->text(), QStringLiteral("37.8 \u00B0C"));
        EXPECT_EQ(w.findChild<UpDownPicker*>("VScroll1")->position(), 378);
        // In range: the bar follows, with the boxes of the other units.
        type(high, QStringLiteral("40.05"));
        QTest::keyClick(high, Qt::Key_Tab);
        EXPECT_EQ(high->text(), QStringLiteral("40 \u00B0C"));
        EXPECT_EQ(box(w, "Text2")->text(), QStringLiteral("104 \u00B0F"));
        EXPECT_EQ(w.findChild<UpDownPicker*>("VScroll1")->position(), 400);
        EXPECT_FLOAT_EQ(p->alarmSettings.ATempHi, 40.0f);
        // Enter takes the value and is the dialog's Done.
        QLineEdit* pressure = box(w, "TxtABarHi");
        type(pressure, QStringLiteral("1040"));
        QTest::keyClick(pressure, Qt::Key_Return);
        if (w.isVisible())
            p->windows().hide(Form::frmAlarms);
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuAlarms"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(p->IniFile.GetSetting("Alarms", "ATempHi", ""), "40");
    EXPECT_EQ(p->IniFile.GetSetting("Alarms", "ABarHi", ""), "1040");
}

}  // namespace
