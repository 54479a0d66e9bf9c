// The program's numbers in the desktop's language, Qt's and the C library's
// alike (LocaleScope): in a language that writes a decimal comma, the
// day's extremes come back whole from today's file at a restart, and the
// export line carries them with their decimals and ".", as in English.
#include "app/Shutdown.h"
#include "publish/PublishJobs.h"
#include "records/DayRecords.h"
#include "station/StationDrive.h"
#include "support/LocaleScope.h"
#include "support/StationProgramFixture.h"

using stationtest::Block;

namespace {

QDateTime t(int h, int mi, int s)
{
    return QDateTime(QDate(2026, 10, 14), QTime(h, mi, s));
}

class NumbersInLanguages : public StationProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void restart()
    {
        SaveExtremes(p->records);
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        stationtest::prepare(*p);
    }
    // The export line's fields.
    QList<QByteArray> exported() const { return read("OstrelData.csv").chopped(2).split(','); }

    LocaleScope locale_{localeNamed(GetParam())};
};

TEST_P(NumbersInLanguages, TheExportKeepsTheDaysDecimalsAcrossARestart)
{
    setUnits("m/S", "hPa", "mm", "C");
    startAt(t(11, 0, 0));
    feedAt(t(11, 0, 10), Block().outTemp(12.7).inTemp(21.3).pressure(1013));
    feedAt(t(11, 0, 20), Block().outTemp(9.1).inTemp(21.3).pressure(1013));
    GenDataFiles(p->publish);
    const QList<QByteArray> before = exported();
    ASSERT_EQ(before.size(), 34);
    EXPECT_EQ(before[18], "12.7");  // today's highest outdoor temperature
    EXPECT_EQ(before[19], "9.1");   // and lowest
    EXPECT_EQ(before[20], "21.3");  // indoors

    restart();
    setUnits("m/S", "hPa", "mm", "C");
    startAt(t(11, 5, 0));
    feedAt(t(11, 5, 10), Block().outTemp(9.1).inTemp(21.3).pressure(1013));
    GenDataFiles(p->publish);
    const QList<QByteArray> after = exported();
    ASSERT_EQ(after.size(), 34);
    EXPECT_EQ(after[0], "+9.1");
    EXPECT_EQ(after.mid(18, 14).join(',').toStdString(), before.mid(18, 14).join(',').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Languages, NumbersInLanguages, ::testing::Values("en_US", "de_DE", "fr_FR", "ru_RU", "pl_PL"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).remove(QLatin1Char('_')).toStdString();
                         });

}  // namespace
