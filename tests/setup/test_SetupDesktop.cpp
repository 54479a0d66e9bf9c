// The Settings commands with the real dialogs (offscreen): the dialog's
// activation runs when it is shown, its buttons end the wait.
#include "ui/DesktopFixture.h"

#include "platform/UpDownPicker.h"
#include "support/PickerClicks.h"
#include "station/StationRecords.h"
#include "ui/MainCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using SetupDesktop = DesktopTest;

TEST_F(SetupDesktop, AlarmsCommandShowsTheLoadedThresholds)
{
    // The stored threshold of 30 shows with its °C unit, and one Up click on VScroll1 raises it to
    // 30.1, which Done stores.
    start("[Main]\r\nHasRun=True\r\n[Alarms]\r\nATempHi=30\r\nfASound=True\r\n");
    whenShown(desktop, Form::frmAlarms, [&](QWidget& w) {
        // Events are processed first so the dialog's activation has filled the widgets before they
        // are read.
        QApplication::processEvents();
        EXPECT_EQ(w.findChild<QLineEdit*>("TxtAOuTempHi")->text(), QStringLiteral("30 \u00B0C"));
        EXPECT_TRUE(w.findChild<QCheckBox*>("chkASound")->isChecked());
        auto* bar = w.findChild<UpDownPicker*>("VScroll1");
        clickArrow(*bar, PickerArrow::Up);
        shoot(w, "frmAlarms-desktop");
        w.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuAlarms"));
    // untilCommandDone waits until the command's wait for its dialog is over, after Done has been
    // clicked.
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_FALSE(desktop->widget(Form::frmAlarms)->isVisible());
    EXPECT_EQ(p->IniFile.GetSetting("Alarms", "ATempHi", ""), "30.1");
    EXPECT_TRUE(p->windows().mainEnabled());
}

TEST_F(SetupDesktop, UnitsCommandStoresAndAppliesTheChoice)
{
    start();
    whenShown(desktop, Form::frmSetupUnits, [&](QWidget& w) {
        QApplication::processEvents();
        // Choosing inches for rain stores fRainin and, through the load after Done, sets runit to
        // In.
        w.findChild<QRadioButton*>("optRainin")->click();
        shoot(w, "frmSetupUnits-desktop");
        w.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_TRUE(runMainCommand(p->commands, "SetupUnits"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(p->IniFile.GetSetting("Main", "fRainin", ""), "True");
    EXPECT_EQ(p->units.runit, "In.");
}

// °C and km/h to °F and MPH with the dialog's own options, while blocks
// come in: from the next block the main window shows the day's high and the
// gust of the last hour in the new units.
TEST_F(SetupDesktop, UnitsChangeRewritesTheMainWindowsBoxes)
{
    // Starts in Celsius and km/h.
    start("[Main]\r\nHasRun=True\r\nfWindkph=True\r\nfWindms=False\r\nfTempC=True\r\n");
    // The fixture's port is a FakeCommPort, so receive feeds a block to the station link as if it
    // came off the line.
    auto* port = static_cast<FakeCommPort*>(p->stationLink.MSComm1.get());
    const QDateTime from(QDate(2026, 12, 14), QTime(9, 30, 0));
    // Block i is stamped 10 seconds after 09:30, so i=2 falls at 09:30:20 and i=6 at 09:31:00.
    auto block = [&](int i, double temp, double gust) {
        const QDateTime t = from.addSecs(10 * i);
        clock.time = t;
        port->receive(stationtest::Block()
                          .date(14, 12)
                          .time(t.time().hour(), t.time().minute(), t.time().second())
                          .outTemp(temp)
                          .gust(gust, 270)
                          .bytes());
        desktop->refreshAll();  // what the program does after every event
    };
    // The day's high at 09:30:20, a 7.2 m/s gust at 09:31:00, then cooler.
    for (int i = 0; i < 12; ++i)
        block(i, i == 2 ? 21.5 : 18.0 - 0.1 * i, i == 6 ? 7.2 : 2.5);
    auto* form1 = desktop->widget(Form::Form1);
    auto text = [form1](const char* name) {
        if (auto* e = form1->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        return form1->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    ASSERT_EQ(text("TxtTempMax"), QStringLiteral("+21.5 \u00B0C at 09:30"));
    // The 7.2 m/s gust is 25.92 km/h, shown rounded as 26.
    ASSERT_EQ(text("Label36"), "26");

    whenShown(desktop, Form::frmSetupUnits, [&](QWidget& w) {
        QApplication::processEvents();
        w.findChild<QRadioButton*>("optTempF")->click();
        w.findChild<QRadioButton*>("optWindmph")->click();
        w.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_TRUE(runMainCommand(p->commands, "SetupUnits"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    // One more block after the change makes the main window redraw in the new units: 21.5 °C is
    // 70.7 °F and 7.2 m/s is about 16.1 MPH, with the recorded times kept.
    block(12, 16.0, 2.5);
    EXPECT_EQ(text("TxtTempMax"), QStringLiteral("+70.7 \u00B0F at 09:30"));
    EXPECT_EQ(text("TxtGustMax"), QStringLiteral("16.1 MPH, 270\u00B0 at 09:31"));
    EXPECT_EQ(text("Label36"), "16");
    EXPECT_EQ(form1->findChild<QLabel*>("Label36")->toolTip(),
              QStringLiteral("Maximum wind gust in the last hour: 16.1 MPH"));
    shoot(*form1, "Form1-after-units-change");
}

TEST_F(SetupDesktop, LocationCommandOpensOnTheStoredPosition)
{
    // The stored -33.865,151.2 opens in decimal mode with South ticked. Accept is already enabled
    // because activation verified the position, and Accept stores it back unchanged.
    start("[Main]\r\nHasRun=True\r\nLatitude=-33.865\r\nLongitude=151.2\r\n");
    whenShown(desktop, Form::Ostrellatlong, [&](QWidget& w) {
        QApplication::processEvents();
        EXPECT_TRUE(w.findChild<QCheckBox*>("Check3")->isChecked());
        EXPECT_EQ(w.findChild<QLineEdit*>("Text3")->text(), "33.865");
        EXPECT_TRUE(w.findChild<QCheckBox*>("Check1")->isChecked());
        auto* accept = w.findChild<QPushButton*>("Command1");
        EXPECT_TRUE(accept->isEnabled());
        shoot(w, "Ostrellatlong-desktop");
        accept->click();
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuLatLong"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(p->IniFile.GetSetting("Main", "Latitude", ""), "-33.865");
    EXPECT_EQ(p->IniFile.GetSetting("Main", "Longitude", ""), "151.2");
}

}  // namespace
