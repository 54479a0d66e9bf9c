// Station blocks decoded by the station link, then today's extremes, rain
// today and the today file built from what the decoders left.
#include "records/DayProcessing.h"
#include "records/DayFiles.h"
#include "records/TodayFile.h"
#include "formatting/ReadingFormat.h"
#include "station/SensorChecks.h"
#include "support/StationProgramFixture.h"

using fmt::StationForm;
using records::Box;
using stationtest::Block;

namespace {

class DayFedBlocks : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        start();
        // The seven sensor checks each extremes pass runs, each over the station link's decoding
        // state and sink.
        checks = {[this] { CheckOutTempSensor(p->station.decoding, p->station.sink); }, [this] { CheckOutHumSensor(p->station.decoding, p->station.sink); },
                  [this] { CheckWindSensor(p->station.decoding, p->station.sink); },    [this] { CheckWindSensor2(p->station.decoding, p->station.sink); },
                  [this] { CheckRainSensor(p->station.decoding, p->station.sink); },    [this] { CheckBaroSensor(p->station.decoding, p->station.sink); },
                  [this] { CheckInTempSensor(p->station.decoding, p->station.sink); }};
        // The location passed into the sun inputs.
        p->settings.location = {QStringLiteral("51.5074"), QStringLiteral("-0.1278")};
    }

    // One block through the station link, then the day processing over it.
    void block(const Block& b)
    {
        feedBlock(b.bytes());
        // Every context is built afresh from the fixture's current state, so a change of units, or
        // a reset of day and rain between blocks, is used by the next pass.
        ExtremesContext x{day, p->stationLink.sensors, checks, p->stationLink.decoded, p->stationLink.cc, p->stationLink.clock, p->units};
        RainTodayContext r{day, rain, p->stationLink.decoded.rainTotalMM, p->units, p->alarmSettings, false,
                           [this] { return QFile::exists(file("ostreYDay.log")); }, {}};
        const SunInputs sunIn{p->settings.location, p->stationLink.clock.dtvar, clock.time, timeZone.info};
        DayProcessingContext c{p->run.fullystarted, p->policy(), unitsChanged, x, r, sunIn, calc, sun, sunDisplay,
                               [this] {
                                   const records::TodayLoad t = records::readTodayFile(file("ostreTDay.log"), p->stationLink.clock.dtvar);
                                   if (t.status == records::DayFileStatus::Valid) {
                                       day.values() = t.record.ext;
                                       rain.DaySinceRain = t.record.DaySinceRain;
                                       rain.LastRain = t.record.LastRain;
                                   }
                               },
                               {}, {}, {}};
        extremes(c);
    }

    // What a box of today's records shows.
    QString box(Box b) const { return fmt::extreme(day.today[b]); }

    DayExtremes day;
    RainAccounting rain;
    SensorChecks checks;
    bool unitsChanged = false;
    clsSunrise calc;
    SunTimes sun;
    SunDisplay sunDisplay;
};

Block reading(int h, int m, double temp, int hum, int bar, double gust, int dir, int rate, int counter)
{
    // Every block is taken at 40 seconds past the minute.
    return Block().time(h, m, 40).outTemp(temp).outHumidity(hum).pressure(bar).gust(gust, dir).rainRate(rate).rainCounter(counter);
}

}  // namespace

TEST_F(DayFedBlocks, ExtremesTimesRawFormsAndBoxesInTwoUnitSets)
{
    // The temperature 23.0 and the gust 7.0 each occur at 12:02 and again at 12:03. The rain rate
    // 3 occurs at both, and the counter rises from 1234 to 1237.
    block(reading(12, 1, 21.5, 45, 1013, 5.2, 270, 0, 1234));
    block(reading(12, 2, 23.0, 50, 1015, 7.0, 180, 3, 1235));
    block(reading(12, 3, 23.0, 40, 1009, 7.0, 90, 3, 1237));
    block(reading(12, 4, -1.0, 40, 1011, 1.0, 0, 1, 1237));

    EXPECT_EQ(day.maxtemp, 23.0);
    // On a tie the temperature time moves to the later reading, 12:03.
    EXPECT_EQ(day.maxtemptime, "12:03");
    EXPECT_EQ(day.mintemptime, "12:04");
    EXPECT_EQ(day.maxhumtime, "12:02");
    EXPECT_EQ(day.minhumtime, "12:04");
    EXPECT_EQ(day.maxwindtime, "12:03");
    EXPECT_EQ(day.maxwindir, QStringLiteral("90\u00B0"));
    // On a tie the rain rate keeps the first time, 12:02.
    EXPECT_EQ(day.maxraintime, "12:02");
    EXPECT_EQ(day.minbartime, "12:03");
    // The station-unit texts the pages and the raw data line write.
    EXPECT_EQ(fmt::stationExtreme(day.taken.tempMax, StationForm::Signed), "+23");
    EXPECT_EQ(fmt::stationExtreme(day.taken.tempMin, StationForm::Signed), "-1");
    EXPECT_EQ(fmt::stationExtreme(day.taken.windMax, StationForm::Gust), "7");
    EXPECT_EQ(fmt::stationExtreme(day.taken.rainRateMax, StationForm::Plain), "3");
    EXPECT_EQ(fmt::stationExtreme(day.taken.barMin, StationForm::Plain), "1009");
    // Rain today is 1237 − 1234 = 3 counts.
    EXPECT_EQ(fmt::rainToday(day.rainTodayTaken, fmt::Purpose::Raw), "3");
    // The fixture's units: km/h, mB, mm, °C.
    EXPECT_EQ(box(Box::TempMax), QString::fromUtf8("+23 \u00B0C at 12:03"));
    EXPECT_EQ(box(Box::TempMin), QString::fromUtf8("-1 \u00B0C at 12:04"));
    EXPECT_EQ(box(Box::HumMax), "50 % at 12:02");
    // The gust of 7 shows as 25.2 km/h, which is 7 × 3.6.
    EXPECT_EQ(box(Box::GustMax), QString::fromUtf8("25.2 km/h, 90\u00B0 at 12:03"));
    EXPECT_EQ(box(Box::RainMax), "3 mm/hour at 12:02");
    EXPECT_EQ(box(Box::BarMin), "1009 mB at 12:03");
    EXPECT_EQ(box(Box::Rain), "3 mm");
    // The dew point the decoder computed.
    ASSERT_TRUE(p->stationLink.cc.dewPoint.hasValue());
    EXPECT_EQ(day.mindew, p->stationLink.cc.dewPoint.value);
    EXPECT_EQ(day.mindewtime, "12:04");
    EXPECT_FALSE(box(Box::DewMin).isEmpty());
    EXPECT_EQ(sunDisplay.Text18.Text.size(), 8);

    // Switches to imperial display units before the next block.
    setUnits(QStringLiteral("MPH"), QStringLiteral("In.Hg"), QStringLiteral("In."), QStringLiteral("F"));
    block(reading(12, 5, 5.0, 60, 1012, 0.5, 45, 0, 1262));
    EXPECT_EQ(box(Box::TempMax), QString::fromUtf8("+23 \u00B0C at 12:03"));  // not moved: written before
    EXPECT_EQ(box(Box::GustMax), QString::fromUtf8("15.7 MPH, 90\u00B0 at 12:03"));
    // 3 mm/hour becomes 0.12 In./hour, and the 1015 mB maximum from 12:02 becomes 29.97 In.Hg.
    EXPECT_EQ(box(Box::RainMax), "0.12 In./hour at 12:02");
    EXPECT_EQ(box(Box::BarMax), "29.97 In.Hg at 12:02");
    EXPECT_EQ(box(Box::HumMax), "60 % at 12:05");
    // Rain today is now 1262 − 1234 = 28 mm, shown as 1.1 In.
    EXPECT_EQ(box(Box::Rain), "1.1 In.");
}

// Saved on the way, the day comes back on the first pass after a restart.
TEST_F(DayFedBlocks, TodayFileCarriesTheDayOverARestart)
{
    block(reading(12, 1, 21.5, 45, 1013, 5.2, 270, 2, 1234));
    block(reading(12, 2, 18.5, 55, 1010, 9.1, 200, 0, 1240));
    // Saved after 6 mm of rain, with the counter going from 1234 to 1240.
    ASSERT_EQ(SaveExtremes(home->path(), day, rain, p->stationLink.clock, {}), TodaySave::Written);

    // Cleared as a restart leaves them, so the next pass must take everything from the today file.
    day = DayExtremes{};
    rain = RainAccounting{};
    block(reading(12, 3, 20.0, 50, 1011, 3.0, 90, 0, 1241));
    EXPECT_EQ(day.maxtemp, 21.5);
    EXPECT_EQ(day.maxtemptime, "12:01");
    EXPECT_EQ(day.mintemp, 18.5);
    EXPECT_EQ(day.maxwind, 9.1);
    EXPECT_EQ(day.maxwindir, QStringLiteral("200\u00B0"));
    EXPECT_EQ(day.maxrain, 2);
    // No yesterday file: rain today continues from the saved 6 mm.
    EXPECT_EQ(day.raintoday, 6);
    // The baseline is set back so that the counter 1241 still gives 6 mm: 1241 − 1235.
    EXPECT_EQ(rain.rainatchange, 1235);
    EXPECT_EQ(box(Box::TempMax), "");  // the load of the day's boxes is the start-of-day load's
    EXPECT_EQ(box(Box::TempMin), "");
}
