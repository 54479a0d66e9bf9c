/*
 * Checks the threshold alarms raised while station blocks and wind records are decoded. Each test
 * ticks alarm settings through a(), feeds blocks built with Block, and reads the alarm state, the
 * marks on the value boxes, the sounds played and the main window's state. A reading exactly on a
 * threshold must not raise an alarm, while one step beyond it at the reading's precision must.
 * Reasons from several alarms are joined with " and " in the order the alarms are checked, and a
 * reason already in the chain is not added twice.
 */
#include "station/StationFixture.h"

#include "station/Alarms.h"
#include "formatting/ReadingFormat.h"

#include <functional>

using stationtest::Block;
using stationtest::G;

namespace {

class ThresholdAlarms : public StationTest {
protected:
    // Runs start() before each test, so that the blocks the test feeds are decoded as normal
    // blocks rather than as the start-up block.
    void SetUp() override
    {
        StationTest::SetUp();
        start();
    }
    AlarmSettings& a() { return p->alarmSettings; }
};

// One alarm under test: how to tick it, a block on the threshold, a block one step past it, the
// exact reason text expected, and the box whose mark should be raised.
struct ThresholdCase {
    const char* name;
    std::function<void(AlarmSettings&)> enable;
    std::function<void(Block&)> equal;   // a reading exactly at the threshold
    std::function<void(Block&)> beyond;  // one step beyond it
    const char* reason;
    int box;  // Text2 index, or -1 for TxtPeakRain
};

TEST_F(ThresholdAlarms, StrictlyAboveOrBelowAtTheReadingsPrecision)
{
    // Each beyond value is the smallest step the reading can show: one decimal for temperatures
    // and wind, whole units for humidity, pressure and rain rate, so 37.9 against 37.8 and 1031
    // against 1030 are the closest values that still differ.
    const ThresholdCase cases[] = {
        {"outdoor high", [](AlarmSettings& s) { s.chkAOuTempHi = true; s.ATempHi = 37.8f; },
         [](Block& b) { b.outTemp(37.8); }, [](Block& b) { b.outTemp(37.9); },
         "the outside temperature is above the alarm threshold", ValueBox::OutdoorTemp},
        {"outdoor low", [](AlarmSettings& s) { s.chkAOuTempLo = true; s.ATempLo = 1.0f; },
         [](Block& b) { b.outTemp(1.0); }, [](Block& b) { b.outTemp(0.9); },
         "the outside temperature is below the alarm threshold", ValueBox::OutdoorTemp},
        {"humidity high", [](AlarmSettings& s) { s.chkAOuHumHi = true; s.AHumHi = 95.0f; },
         [](Block& b) { b.outHumidity(95); }, [](Block& b) { b.outHumidity(96); },
         "the humidity is above the alarm threshold", ValueBox::OutdoorHum},
        {"humidity low", [](AlarmSettings& s) { s.chkAOuHumLo = true; s.AHumLo = 20.0f; },
         [](Block& b) { b.outHumidity(20); }, [](Block& b) { b.outHumidity(19); },
         "the humidity is below the alarm threshold", ValueBox::OutdoorHum},
        {"pressure high", [](AlarmSettings& s) { s.chkABarHi = true; s.ABarHi = 1030.0f; },
         [](Block& b) { b.pressure(1030); }, [](Block& b) { b.pressure(1031); },
         "the barometric pressure is above the alarm threshold", ValueBox::Barometer},
        {"pressure low", [](AlarmSettings& s) { s.chkABarLo = true; s.ABarLo = 995.0f; },
         [](Block& b) { b.pressure(995); }, [](Block& b) { b.pressure(994); },
         "the barometric pressure is below the alarm threshold", ValueBox::Barometer},
        {"indoor high", [](AlarmSettings& s) { s.chkAInTempHi = true; s.AItempHi = 37.8f; },
         [](Block& b) { b.inTemp(37.8); }, [](Block& b) { b.inTemp(37.9); },
         "the indoor temperature is above the alarm threshold", ValueBox::IndoorTemp},
        {"indoor low", [](AlarmSettings& s) { s.chkAInTempLo = true; s.AItempLo = 10.0f; },
         [](Block& b) { b.inTemp(10.0); }, [](Block& b) { b.inTemp(9.9); },
         "the indoor temperature is below the alarm threshold", ValueBox::IndoorTemp},
        // The default block's dew point is 9.1 °C.
        {"dew high", [](AlarmSettings& s) { s.chkADewHi = true; s.ADewHi = 9.1f; },
         [](Block&) {}, [](Block& b) { b.outTemp(22.5); }, "the dew point is above the alarm threshold", ValueBox::DewPoint},
        {"dew low", [](AlarmSettings& s) { s.chkADewLo = true; s.ADewLo = 9.1f; },
         [](Block&) {}, [](Block& b) { b.outHumidity(44); }, "the dew point is below the alarm threshold", ValueBox::DewPoint},
        {"rain rate", [](AlarmSettings& s) { s.chkARainHi = true; s.ARainHi = 50.0f; },
         [](Block& b) { b.rainRate(50); }, [](Block& b) { b.rainRate(51); },
         "the peak rainfall rate is above the alarm threshold", -1},
        {"gust", [](AlarmSettings& s) { s.chkAWindHi = true; s.AWindHi = 5.2f; },
         [](Block& b) { b.gust(5.2, 90); }, [](Block& b) { b.gust(5.3, 90); },
         "the wind speed is above the alarm threshold", ValueBox::Gust},
    };
    for (const ThresholdCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Gives each case a fresh rig, so the alarm state, marks and sounds left by the previous
        // case cannot leak into this one.
        TearDown();
        SetUp();
        k.enable(a());
        // Ticks the sound so that a raised alarm plays the alarm file, while the block on the
        // threshold must still play nothing.
        a().chkASound = true;
        Block equal;
        k.equal(equal);
        feedBlock(equal.bytes());
        EXPECT_FALSE(p->stationLink.alarm.AlarmCondition);
        EXPECT_EQ(p->stationLink.alarm.AlarmReason, "");
        EXPECT_TRUE(sound.played.isEmpty());
        Block beyond;
        k.beyond(beyond);
        feedBlock(beyond.bytes());
        EXPECT_TRUE(p->stationLink.alarm.AlarmCondition);
        EXPECT_EQ(p->stationLink.alarm.AlarmReason, QString::fromUtf8(k.reason));
        // A box of -1 selects the peak-rain marks, because the rain-rate alarm has no Text2 box.
        const BoxMarks& box = k.box < 0 ? p->stationLink.cc.peakRainMarks : p->stationLink.cc.marks[k.box];
        EXPECT_EQ(box.alarm, AlarmMark::Raised);
        EXPECT_EQ(sound.played, QStringList{file("Ostrel.WAV")});
        EXPECT_TRUE(p->stationLink.TimAlarm.isActive());
        // A disabled alarm raises nothing.
        TearDown();
        SetUp();
        feedBlock(beyond.bytes());
        EXPECT_FALSE(p->stationLink.alarm.AlarmCondition);
    }
}

// Two alarms in one block are checked in turn: the humidity reason comes first and the wind reason
// follows. The 6.0 m/s gust kept in alarmGust is formatted as 6.0 × 3.6 = 21.6 km/h for the box,
// without its unit for the page number, and as whole metres per second, "6".
TEST_F(ThresholdAlarms, ReasonChains)
{
    a().chkAOuHumHi = true;
    a().AHumHi = 80;
    a().chkAWindHi = true;
    a().AWindHi = 3;
    const QByteArray block = Block().outHumidity(85).gust(6.0, 90).bytes();
    feedBlock(block);
    const QString chain = "the humidity is above the alarm threshold and the wind speed is above the alarm threshold";
    EXPECT_EQ(p->stationLink.alarm.AlarmReason, chain);
    EXPECT_TRUE(p->stationLink.alarm.windalarm);
    EXPECT_EQ(fmt::alarmGust(p->stationLink.alarm.alarmGust, fmt::Purpose::Box), "21.6 km/h");
    EXPECT_EQ(fmt::alarmGust(p->stationLink.alarm.alarmGust, fmt::Purpose::PageNumber), "21.6");
    EXPECT_EQ(fmt::alarmGustMetres(p->stationLink.alarm.alarmGust), "6");
    // The same alarms again: the reason stays; the box is marked again.
    p->stationLink.cc.marks[ValueBox::OutdoorHum].alarm = AlarmMark::None;
    feedBlock(block);
    EXPECT_EQ(p->stationLink.alarm.AlarmReason, chain);
    EXPECT_EQ(p->stationLink.cc.marks[ValueBox::OutdoorHum].alarm, AlarmMark::Raised);
    // The wind record raises its gust alarm but does not set windalarm.
    p->stationLink.alarm = AlarmState{};
    feedWind(Block().gust(6.0, 90).windRecord());
    EXPECT_EQ(p->stationLink.alarm.AlarmReason, "the wind speed is above the alarm threshold");
    EXPECT_FALSE(p->stationLink.alarm.windalarm);
}

// With chkADewCur ticked, an alarm is raised when the outdoor temperature reaches the dew point. A
// humidity of 97 % with digit 65 of the 8F group set to 1 decodes as 100 %, so the dew point
// equals the 12.0 °C temperature. Both the dew-point box and the outdoor-temperature box get
// DewRaised rather than Raised, and feeding the block a second time still names the dew condition
// only once.
TEST_F(ThresholdAlarms, TemperatureReachingTheDewPointIsNamedOnce)
{
    a().chkADewCur = true;
    a().chkAOuHumHi = true;
    a().AHumHi = 96;
    const QByteArray saturated = Block().outTemp(12.0).outHumidity(97).digit(G::x8F, 65, 1).bytes();
    feedBlock(saturated);
    EXPECT_EQ(p->stationLink.alarm.AlarmReason, "the humidity is above the alarm threshold and the temperature and dew point are equal");
    EXPECT_EQ(p->stationLink.cc.marks[ValueBox::DewPoint].alarm, AlarmMark::DewRaised);
    EXPECT_EQ(p->stationLink.cc.marks[ValueBox::OutdoorTemp].alarm, AlarmMark::DewRaised);
    feedBlock(saturated);
    EXPECT_EQ(p->stationLink.alarm.AlarmReason, "the humidity is above the alarm threshold and the temperature and dew point are equal");
    // A dew point below the temperature raises nothing of it.
    p->stationLink.alarm = AlarmState{};
    feedBlock(Block().bytes());
    EXPECT_EQ(p->stationLink.alarm.AlarmReason, "");
}

// A raised alarm restores a minimised main window and clears the Hide setting, and no sound plays
// because chkASound is left unticked. RaiseAlarm is then called directly with a reason that
// already contains its key text, and the reason is left as it is instead of being extended.
TEST_F(ThresholdAlarms, RaisingBringsTheWindowBackAndStopsMinimising)
{
    a().chkAOuTempHi = true;
    a().ATempHi = 30;
    p->settings.display.Hide = true;
    p->windows().setMainState(WindowState::Minimized);
    feedBlock(Block().outTemp(31).bytes());
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);
    EXPECT_FALSE(p->settings.display.Hide);
    EXPECT_TRUE(sound.played.isEmpty());  // no alarm sound unless ticked
    // Raised directly, a reason that already names the key is kept.
    p->stationLink.alarm.AlarmReason = "the outside temperature is above the alarm threshold";
    RaiseAlarm(p->station.decoding, p->station.sink, "outside temperature is above", "the outside temperature is above the alarm threshold",
               p->stationLink.cc.marks[ValueBox::OutdoorTemp].alarm);
    EXPECT_EQ(p->stationLink.alarm.AlarmReason, "the outside temperature is above the alarm threshold");
}

}  // namespace
