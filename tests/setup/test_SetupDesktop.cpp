// The Settings commands with the real dialogs (offscreen): the dialog's
// activation runs when it is shown, its buttons end the wait.
#include "ui/DesktopFixture.h"

#include "platform/UpScrollBar.h"
#include "ui/MainCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using SetupDesktop = DesktopTest;

TEST_F(SetupDesktop, AlarmsCommandShowsTheLoadedThresholds)
{
    start("[Main]\r\nHasRun=True\r\n[Alarms]\r\nATempHi=30\r\nfASound=True\r\n");
    whenShown(desktop, Form::frmAlarms, [&](QWidget& w) {
        QApplication::processEvents();
        EXPECT_EQ(w.findChild<QLineEdit*>("TxtAOuTempHi")->text(), QStringLiteral("30 \u00B0C"));
        EXPECT_TRUE(w.findChild<QCheckBox*>("chkASound")->isChecked());
        auto* bar = w.findChild<UpScrollBar*>("VScroll1");
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 3));
        shoot(w, "frmAlarms-desktop");
        w.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_TRUE(runMainCommand(p->ui, "mnuAlarms"));
    EXPECT_FALSE(desktop->widget(Form::frmAlarms)->isVisible());
    EXPECT_EQ(p->IniFile.GetSetting("Alarms", "ATempHi", ""), "30.1");
    EXPECT_TRUE(p->windows().mainEnabled());
}

TEST_F(SetupDesktop, UnitsCommandStoresAndAppliesTheChoice)
{
    start();
    whenShown(desktop, Form::frmSetupUnits, [&](QWidget& w) {
        QApplication::processEvents();
        w.findChild<QRadioButton*>("optRainin")->click();
        shoot(w, "frmSetupUnits-desktop");
        w.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_TRUE(runMainCommand(p->ui, "SetupUnits"));
    EXPECT_EQ(p->IniFile.GetSetting("Main", "fRainin", ""), "True");
    EXPECT_EQ(p->units.runit, "In.");
}

TEST_F(SetupDesktop, LocationCommandOpensOnTheStoredPosition)
{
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
    EXPECT_TRUE(runMainCommand(p->ui, "mnuLatLong"));
    EXPECT_EQ(p->IniFile.GetSetting("Main", "Latitude", ""), "-33.865");
    EXPECT_EQ(p->IniFile.GetSetting("Main", "Longitude", ""), "151.2");
}

}  // namespace
