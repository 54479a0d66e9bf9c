// The setup dialogs' real widgets, offscreen: they show the program's state and
// their controls run the same rules as the tests of the logic drive.
#include "setup/SetupFixture.h"

#include "setup/CommsFilesDialog.h"
#include "setup/AlarmsDialogRules.h"
#include "setup/LocationRules.h"
#include "setup/LocationDialog.h"
#include "setup/UnitsRules.h"
#include "platform/AccessibleEvents.h"
#include "platform/UpDownPicker.h"
#include "support/PickerClicks.h"
#include "support/WaitLimit.h"
#include "setup/AlarmsDialog.h"
#include "setup/UnitsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

namespace {

using SetupWidgets = SetupTest;

template <class T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// With OSTREL_SHOTS set to a folder, each dialog is saved there as a picture.
void shoot(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("OSTREL_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();  // pending layout requests
    w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

TEST(UpDownPicker, TheTopArrowAndTheUpKeyRaiseTheValue)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* picker = new UpDownPicker(1, 60, &window);
    picker->setGeometry(60, 0, 17, 120);
    picker->driveFrom(box);
    picker->showPosition(15);
    int reported = 0;
    QObject::connect(picker, &UpDownPicker::positionChanged, [&](int v) { reported = v; });
    window.show();
    clickArrow(*picker, PickerArrow::Up);
    EXPECT_EQ(picker->position(), 16);
    EXPECT_EQ(reported, 16);
    clickArrow(*picker, PickerArrow::Down);
    EXPECT_EQ(picker->position(), 15);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(picker->position(), 16);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(picker->position(), 15);
    QTest::keyClick(box, Qt::Key_PageUp);
    EXPECT_EQ(picker->position(), 25);
    QTest::keyClick(box, Qt::Key_PageDown);
    EXPECT_EQ(picker->position(), 15);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(picker->position(), 16);
    // A notch of the wheel away from the user raises it, one towards lowers it.
    for (int notch : {120, -120, -120}) {
        QWheelEvent wheel(QPointF(8, 60), picker->mapToGlobal(QPointF(8, 60)), {}, QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picker, &wheel);
    }
    EXPECT_EQ(picker->position(), 15);
    picker->showPosition(60);
    reported = 0;
    clickArrow(*picker, PickerArrow::Up);
    EXPECT_EQ(picker->position(), 60);
    EXPECT_EQ(reported, 0);  // the end of the range reports nothing
    picker->showPosition(99);
    EXPECT_EQ(picker->position(), 60);
    picker->setEnabled(false);
    clickArrow(*picker, PickerArrow::Down);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(picker->position(), 60);
}

// Page Up and Page Down move a picker ten of its steps at once, as far as
// its range goes, reported and told to a screen reader once, with the value
// in the unit its box shows.
TEST(UpDownPicker, PageUpAndPageDownMoveTenStepsWithinTheRange)
{
    struct Case {
        int lowest, highest, step, perUnit, from;
        Qt::Key key;
        int to;  // the position after the key (from: no move)
    };
    const Case cases[] = {
        {1, 60, 1, 1, 15, Qt::Key_PageUp, 25},      {1, 60, 1, 1, 15, Qt::Key_PageDown, 5},
        {1, 60, 1, 1, 55, Qt::Key_PageUp, 60},      {1, 60, 1, 1, 8, Qt::Key_PageDown, 1},
        {1, 60, 1, 1, 60, Qt::Key_PageUp, 60},      {1, 60, 1, 1, 1, Qt::Key_PageDown, 1},
        {5, 60, 5, 1, 10, Qt::Key_PageUp, 60},      {5, 60, 5, 1, 60, Qt::Key_PageDown, 10},
        {-400, 1200, 1, 10, 379, Qt::Key_PageUp, 389}, {-400, 1200, 1, 10, 379, Qt::Key_PageDown, 369},
        {1, 1440, 1, 1, 3, Qt::Key_PageUp, 13},     {1, 1440, 1, 1, 1440, Qt::Key_PageDown, 1430},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.key == Qt::Key_PageUp ? " Page Up" : " Page Down"));
        QWidget window;
        auto* box = new QLineEdit(&window);
        auto* picker = new UpDownPicker(c.lowest, c.highest, &window);
        picker->setGeometry(60, 0, 17, 120);
        picker->driveFrom(box);
        picker->setStep(c.step);
        picker->setPositionsPerUnit(c.perUnit);
        picker->showPosition(c.from);
        QList<int> reported;
        QObject::connect(picker, &UpDownPicker::positionChanged, [&](int v) { reported << v; });
        QList<double> told;
        platform::setValueChangeWatcher([&](QObject* o, const QVariant& v) {
            if (o == picker)
                told << v.toDouble();
        });
        window.show();
        QTest::keyClick(box, c.key);
        platform::setValueChangeWatcher({});
        EXPECT_EQ(picker->position(), c.to);
        if (c.to == c.from) {
            EXPECT_TRUE(reported.isEmpty());
            EXPECT_TRUE(told.isEmpty());
        } else {
            EXPECT_EQ(reported, QList<int>{c.to});
            ASSERT_EQ(told.size(), 1);
            EXPECT_DOUBLE_EQ(told[0], double(c.to) / c.perUnit);
        }
    }
}

// Held down, an arrow steps again and again until it is let go.
TEST(UpDownPicker, AHeldArrowRepeats)
{
    QWidget window;
    auto* picker = new UpDownPicker(1, 60, &window);
    picker->setGeometry(0, 0, 17, 40);
    picker->showPosition(10);
    int moves = 0;
    QObject::connect(picker, &UpDownPicker::positionChanged, [&] { ++moves; });
    window.show();
    const QPoint at = picker->mapTo(&window, arrowPoint(*picker, PickerArrow::Up));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
    (void)QTest::qWaitFor([&] { return moves >= 3; }, HungMs);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_GE(moves, 3);
    EXPECT_EQ(picker->position(), 10 + moves);
    const int released = moves;
    QApplication::processEvents();
    EXPECT_EQ(moves, released);
}

TEST_F(SetupWidgets, CommsFilesDialogEditsTheLiveSettings)
{
    loadWith("numofentries=1\niplist(0)=10.0.0.1\n");
    Form2 w(p->setup);
    w.show();
    QCoreApplication::processEvents();  // the dialog's activation runs once it is shown
    auto* list = child<QListWidget>(w, "IPList");
    EXPECT_EQ(list->count(), 1);
    QTest::keyClicks(child<QLineEdit>(w, "txtIP"), "192.168.1.20");
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(p->settings.comms.iplist, (QStringList{"10.0.0.1", "192.168.1.20"}));
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(child<QLineEdit>(w, "txtIP")->text(), "");
    child<QRadioButton>(w, "Option4")->click();
    EXPECT_EQ(p->settings.comms.selectedPort(), 4);
    shoot(w, "Form2");

    child<QCheckBox>(w, "Check3")->click();
    EXPECT_TRUE(p->settings.comms.fwrtlog);
    child<QCheckBox>(w, "Check2")->click();
    EXPECT_TRUE(p->settings.comms.fromnet);
    EXPECT_FALSE(p->settings.comms.fwrtlog);
    EXPECT_FALSE(child<QCheckBox>(w, "Check3")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "Check1")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(w, "Option1")->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    child<QCheckBox>(w, "Check2")->click();
    EXPECT_TRUE(list->isEnabled());
}

// Done is the dialog's default button: Enter presses it, except in the
// address box, where Enter adds the address typed.
TEST_F(SetupWidgets, CommsFilesDialogEnterAddsTheAddressOrPressesDone)
{
    loadWith("");
    Form2 w(p->setup);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* done = child<QPushButton>(w, "Command1");
    EXPECT_TRUE(done->isDefault());
    int dones = 0;
    QObject::connect(done, &QPushButton::clicked, [&] { ++dones; });
    auto* address = child<QLineEdit>(w, "txtIP");
    address->setFocus();
    QTest::keyClicks(address, "10.0.0.7");
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(p->settings.comms.iplist, QStringList{"10.0.0.7"});
    EXPECT_EQ(address->text(), "");
    EXPECT_EQ(dones, 0);
    auto* list = child<QListWidget>(w, "IPList");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_EQ(dones, 1);
}

// Beside each COM option the device it stands for, looked at again on every
// showing (an adapter may have been plugged in meanwhile).
TEST_F(SetupWidgets, CommsFilesDialogNamesTheDeviceOfEachPort)
{
    loadWith("");
    const QString plugged = home->filePath("ttyUSB0");
    qputenv("OSTREL_COM1", plugged.toLocal8Bit());
    Form2 w(p->setup);
    w.show();
    // A long path is shortened in its middle; the tool tip holds it whole.
    EXPECT_TRUE(child<QLabel>(w, "lblDevice1")->text().endsWith("ttyUSB0 (not found)"));
    EXPECT_EQ(child<QLabel>(w, "lblDevice1")->toolTip(), plugged);
    EXPECT_EQ(child<QLabel>(w, "lblDevice2")->text().section(' ', 0, 0), "/dev/ttyS1");
    EXPECT_EQ(child<QRadioButton>(w, "Option1")->text(), "COM 1");
    w.hide();
    write("ttyUSB0", "");
    w.show();
    qunsetenv("OSTREL_COM1");
    EXPECT_TRUE(child<QLabel>(w, "lblDevice1")->text().endsWith("/ttyUSB0"));
    EXPECT_TRUE(child<QLabel>(w, "lblDeviceHint")->text().contains("OSTREL_COM1=/dev/ttyUSB0"));
    shoot(w, "Form2-devices");
}

TEST_F(SetupWidgets, UnitsDialogShowsTheOptionTheRulesLeave)
{
    loadWith();
    started();
    frmSetupUnits w(p->setup);
    w.show();
    QCoreApplication::processEvents();  // the dialog's activation runs once it is shown
    auto* midnight = child<QRadioButton>(w, "optMidnight");
    auto* nineam = child<QRadioButton>(w, "optNineam");
    ASSERT_TRUE(nineam->isChecked());
    boxes.answers = {platform::MsgResult::Cancel};
    midnight->click();
    EXPECT_TRUE(nineam->isChecked());
    EXPECT_FALSE(midnight->isChecked());
    EXPECT_TRUE(p->settings.changeover.tnineam);
    EXPECT_EQ(boxes.shown.size(), 1);

    child<QRadioButton>(w, "optWindknots")->click();
    EXPECT_EQ(p->settings.units.wind, WindUnit::knots);
    EXPECT_TRUE(p->unitsChange.ChangesMade);

    // The lone one-hour option: a click selects it, the refusal clears it.
    touch("osextreme.log", 60);
    auto* onehour = child<QRadioButton>(w, "optonehour");
    onehour->click();
    EXPECT_FALSE(p->settings.changeover.AddOneHour);
    EXPECT_FALSE(onehour->isChecked());
    touch("osextreme.log", 7200);
    onehour->click();
    EXPECT_TRUE(onehour->isChecked());
    onehour->click();  // clicking it again does not clear it
    EXPECT_TRUE(onehour->isChecked());
    EXPECT_TRUE(p->settings.changeover.AddOneHour);
    shoot(w, "frmSetupUnits");
}

TEST_F(SetupWidgets, AlarmsDialogPickersAndBoxes)
{
    loadWith();
    frmAlarms w(p->setup);
    w.show();
    QCoreApplication::processEvents();  // the dialog's activation runs once it is shown
    auto* bar = child<UpDownPicker>(w, "VScroll1");
    EXPECT_EQ(bar->position(), 378);
    clickArrow(*bar, PickerArrow::Up);
    EXPECT_FLOAT_EQ(p->alarmSettings.ATempHi, 37.9f);
    EXPECT_EQ(child<QLineEdit>(w, "TxtAOuTempHi")->text(), QStringLiteral("37.9 \u00B0C"));
    EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), QStringLiteral("100.2 \u00B0F"));
    child<QCheckBox>(w, "chkAWindHi")->click();
    EXPECT_TRUE(p->alarmSettings.chkAWindHi);
    EXPECT_EQ(child<QCheckBox>(w, "chkARainAm")->text(), "Alarm if Rainfall since 9.00am is more than .....");
    shoot(w, "frmAlarms");
}

TEST_F(SetupWidgets, LocationDialogOffersAcceptAfterVerify)
{
    loadWith();
    Ostrellatlong w(p->setup);
    w.show();
    QCoreApplication::processEvents();  // the dialog's activation runs once it is shown
    auto* accept = child<QPushButton>(w, "Command1");
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(w, "Text5")->isVisible());
    auto* lat = child<QLineEdit>(w, "Text3");
    lat->selectAll();
    QTest::keyClicks(lat, "51");
    auto* mins = child<QLineEdit>(w, "Text5");
    mins->selectAll();
    QTest::keyClicks(mins, "30");
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(p->setupDialogs.locationDialog.latdec, "51.500000");
    EXPECT_TRUE(accept->isEnabled());
    shoot(w, "Ostrellatlong");

    child<QCheckBox>(w, "Check3")->click();
    EXPECT_FALSE(child<QLineEdit>(w, "Text5")->isVisible());
    EXPECT_EQ(lat->text(), "0");
    lat->setText("33.865");
    emit lat->textEdited(lat->text());
    child<QCheckBox>(w, "Check1")->click();
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    EXPECT_EQ(p->setupDialogs.locationDialog.latdec, "-33.865");
    shoot(w, "Ostrellatlong-decimal");
}

}  // namespace
