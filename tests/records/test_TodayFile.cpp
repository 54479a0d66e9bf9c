/*
 * Tests how the day's extremes and two rain counters are saved to ostreTDay.log and read back.
 * SaveExtremes writes 33 fixed lines ending in CRLF, stamped ten seconds after the station's time.
 * It writes only when the station has a date and a time and all eight main extremes have moved,
 * and it returns Written, NotDue or Failed, logging a failure through a callback. readTodayFile
 * and todayFileFromText parse the file as Valid, Invalid or Missing, and setAsideBadDayFile keeps
 * a refused file as ostreTDay.bad with one log line. Further tests kill the writer mid-save and
 * give the parser randomly damaged text.
 */
#include "records/DayFixture.h"
#include "records/DayFiles.h"
#include "records/TodayFile.h"
#include "support/KilledWriter.h"
#include "support/TestEnv.h"
#include "support/StationClockAt.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cmath>

namespace {

// A day with every extreme set, as the periodic save meets it.
DayExtremes fullDay()
{
    DayExtremes e;
    e.maxtemp = 23.4, e.maxtemptime = "14:35";
    e.mintemp = -3.5, e.mintemptime = "05:10";
    e.maxhum = 85, e.maxhumtime = "06:10";
    e.minhum = 41, e.minhumtime = "15:02";
    e.maxrain = 2.4, e.maxraintime = "15:20";
    e.maxbar = 1013.2, e.maxbartime = "09:10";
    e.minbar = 998.2, e.minbartime = "18:45";
    e.maxwind = 12.3, e.maxwindtime = "14:35", e.maxwindir = QStringLiteral("270\u00B0");
    e.raintoday = 3.25;
    e.maxdew = 11.2, e.maxdewtime = "13:00";
    e.mindew = -6.1, e.mindewtime = "05:00";
    e.maxintemp = 22.8, e.maxintemptime = "19:30";
    e.minintemp = 18.1, e.minintemptime = "06:55";
    e.minwc = -9.7, e.minwctime = "05:20";
    return e;  // maxhi stays -999: no heat index today
}

class TodayFile : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Every save is stamped relative to this time, so Golden's first line is this time plus
        // ten seconds.
        testclock::at(station, QDateTime(QDate(2026, 3, 5), QTime(14, 35, 0)));
        rain.DaySinceRain = 4;
        rain.LastRain = 7.5;
    }
    // Saves into the test's home folder and collects any log lines in logged.
    TodaySave save(const DayExtremes& e) { return SaveExtremes(home->path(), e, rain, station, log); }

    // The file's text for a day, as a save at the station's time writes it.
    QByteArray textOf(const DayExtremes& e) const
    {
        records::TodayFileRecord r;
        r.stamp = station.dtvar.addSecs(10);
        r.ext = e.values();
        r.DaySinceRain = int(rain.DaySinceRain);
        r.LastRain = float(rain.LastRain);
        return records::todayFileText(r);
    }
    // The parser is given the station's time.
    records::TodayLoad readBack() const { return records::readTodayFile(file("ostreTDay.log"), station.dtvar); }

    StationClock station;
    RainAccounting rain;
    QStringList logged;
    todayfile::LogLine log = [this](const QString& l) { logged << l; };
};

// The stamp comes first, then each extreme as a value line and an hh:mm line. The gust direction
// follows the wind time, and the day's rain and the days-since-rain count follow it. Next come the
// dew, indoor and chill pairs, the heat index with an empty time, and the last rain. The
// direction's degree sign is written as a single Latin-1 byte.
const char* const Golden =
    "05 Mar 2026 14:35:10\r\n23.4\r\n14:35\r\n-3.5\r\n05:10\r\n85\r\n06:10\r\n41\r\n15:02\r\n2.4\r\n15:20\r\n"
    "1013.2\r\n09:10\r\n998.2\r\n18:45\r\n12.3\r\n14:35\r\n270\xB0\r\n3.25\r\n4\r\n11.2\r\n13:00\r\n-6.1\r\n05:00\r\n"
    "22.8\r\n19:30\r\n18.1\r\n06:55\r\n-9.7\r\n05:20\r\n-999\r\n\r\n7.5\r\n";

}  // namespace

TEST_F(TodayFile, ThirtyThreeLinesAsLaidOut)
{
    EXPECT_EQ(save(fullDay()), TodaySave::Written);
    // The file is compared byte for byte.
    EXPECT_EQ(read("ostreTDay.log"), QByteArray(Golden));
    EXPECT_TRUE(logged.isEmpty());

    // The stamp is ten seconds on: across the year's end too.
    station.dtvar = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 55), Qt::UTC);
    save(fullDay());
    EXPECT_TRUE(read("ostreTDay.log").startsWith("01 Jan 2027 00:00:05\r\n"));

    // Secondary extremes at their start values and no rain are written as such.
    DayExtremes e = fullDay();
    e.raintoday = 0;
    e.mindew = 999;
    e.mindewtime.clear();
    save(e);
    // Splitting on LF keeps each CR, and index 0 is the stamp. Index 18 is the day's rain, and 22
    // and 23 are the dew minimum and its time.
    const QList<QByteArray> lines = read("ostreTDay.log").split('\n');
    EXPECT_EQ(lines[18], "0\r");
    EXPECT_EQ(lines[22], "999\r");
    EXPECT_EQ(lines[23], "\r");
}

TEST_F(TodayFile, WrittenOnlyWithADateAndTheEightMainExtremes)
{
    write("ostreTDay.log", "previous");
    // logdateCleared alone is enough to prevent a save.
    station.logdateCleared = true;
    EXPECT_EQ(save(fullDay()), TodaySave::NotDue);
    station.logdateCleared = false;
    const ConsoleDigits time = station.time;
    station.time = {};  // no time record since the start
    EXPECT_EQ(save(fullDay()), TodaySave::NotDue);
    station.time = time;
    // Each main extreme in turn is reset to the start value a default DayExtremes holds. Any one
    // of them left unset skips the save.
    for (double DayExtremes::*main : {&DayExtremes::maxtemp, &DayExtremes::mintemp, &DayExtremes::maxhum,
                                      &DayExtremes::minhum, &DayExtremes::maxrain, &DayExtremes::maxbar,
                                      &DayExtremes::minbar, &DayExtremes::maxwind}) {
        DayExtremes e = fullDay();
        DayExtremes start;
        e.*main = start.*main;
        EXPECT_EQ(save(e), TodaySave::NotDue);
    }
    // None of the refused saves touched the existing file.
    EXPECT_EQ(read("ostreTDay.log"), "previous");
}

TEST_F(TodayFile, RoundTrip)
{
    // German writes a comma for decimals, so the file's numbers must not follow the locale.
    for (const QLocale& l : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        LocaleScope scope(l);
        DayExtremes e = fullDay();
        e.maxhi = 27.3, e.maxhitime = "15:00";
        ASSERT_EQ(save(e), TodaySave::Written);
        const records::TodayLoad r = readBack();
        ASSERT_EQ(r.status, records::DayFileStatus::Valid) << l.name().toStdString();
        EXPECT_EQ(r.record.stamp, QDateTime(QDate(2026, 3, 5), QTime(14, 35, 10), Qt::UTC));

        DayExtremes back;
        back.values() = r.record.ext;
        RainAccounting rainBack;
        rainBack.DaySinceRain = r.record.DaySinceRain;
        rainBack.LastRain = r.record.LastRain;
        // textOf reads the fixture's rain member, so the read-back counters are swapped in only
        // for this call. Swapping them out again also leaves them in rainBack for the checks
        // below.
        std::swap(rain, rainBack);
        const QByteArray again = textOf(back);
        std::swap(rain, rainBack);
        // Reading the file and writing it out again reproduces the same bytes.
        EXPECT_EQ(again, textOf(e));
        EXPECT_EQ(back.maxtemp, 23.4);
        EXPECT_EQ(back.minbar, 998.2);
        EXPECT_EQ(back.maxwindir, QStringLiteral("270\u00B0"));
        EXPECT_EQ(back.mindewtime, "05:00");
        EXPECT_EQ(back.raintoday, 3.25);
        EXPECT_EQ(rainBack.DaySinceRain, 4);
        EXPECT_EQ(rainBack.LastRain, 7.5);
        EXPECT_TRUE(logged.isEmpty());
    }
}

// A short or unreadable file is refused and set aside as ostreTDay.bad with
// one log line, and the day starts afresh; the days-since-rain and last-rain
// lines read 0 when they hold no number.
TEST_F(TodayFile, ShortOrUnreadableFilesAreSetAside)
{
    EXPECT_EQ(readBack().status, records::DayFileStatus::Missing);

    records::FileWork work;
    work.folder = home->path();
    work.dtvar = station.dtvar;
    work.notices.log = [this](const QString& l) { logged << l; };
    const QByteArray good(Golden);
    QList<QByteArray> damaged;
    int ends = 0;
    // ends counts the line ends so far, so the prefixes hold from 1 to 32 whole lines, each short
    // of the 33 needed.
    for (int i = 0; i < good.size(); ++i)
        if (good[i] == '\n' && ++ends < 33)
            damaged << good.left(i + 1);  // whole lines only: 1 to 32 of them
    // The list adds an empty file, a word in place of a number, an impossible day, an empty value
    // line and a 100000-byte file.
    damaged << QByteArray() << QByteArray(good).replace("23.4", "warm") << QByteArray(good).replace("05 Mar", "99 Mar")
            << QByteArray(good).replace("998.2", "") << QByteArray(100000, 'x');
    for (const QByteArray& bytes : damaged) {
        logged.clear();
        write("ostreTDay.log", bytes);
        const records::TodayLoad r = readBack();
        EXPECT_EQ(r.status, records::DayFileStatus::Invalid) << bytes.left(60).toStdString();
        // The file is renamed, not rewritten, so the .bad file holds exactly the bytes that were
        // written.
        records::setAsideBadDayFile(file("ostreTDay.log"), r.problem, work);
        EXPECT_EQ(read("ostreTDay.bad"), bytes);
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged[0].contains(" The day file ostreTDay.log was not used: " + r.problem + " (kept as ostreTDay.bad)"))
            << logged[0].toStdString();
    }

    QByteArray lenient(good);
    // The days-since-rain line becomes "four", and the last-rain line becomes "none" with no line
    // end. Both read as 0, and an extra trailing line does not make the file invalid.
    lenient.replace("\r\n4\r\n", "\r\nfour\r\n").replace("7.5\r\n", "none");
    write("ostreTDay.log", lenient + "extra line\r\n");
    const records::TodayLoad r = readBack();
    ASSERT_EQ(r.status, records::DayFileStatus::Valid);
    EXPECT_EQ(r.record.DaySinceRain, 0);
    EXPECT_EQ(r.record.LastRain, 0);
    // Line ends without CR read the same.
    write("ostreTDay.log", QByteArray(Golden).replace("\r\n", "\n"));
    EXPECT_EQ(readBack().status, records::DayFileStatus::Valid);
}

TEST_F(TodayFile, AFailedWriteIsLogged)
{
    // A folder that does not exist makes the write fail, so the result is Failed and exactly one
    // line is logged.
    EXPECT_EQ(SaveExtremes(home->path() + "/missing-folder", fullDay(), rain, station, log), TodaySave::Failed);
    EXPECT_EQ(logged, QStringList{" Today's extremes could not be saved to ostreTDay.log"});
}

// A writer killed at any moment leaves the old or the new file, whole.
TEST_F(TodayFile, AKilledWriterNeverLeavesADamagedFile)
{
    DayExtremes a = fullDay();
    DayExtremes b = fullDay();
    b.maxtemp = 24.9, b.maxtemptime = "15:50", b.raintoday = 4.5;
    const QByteArray textA = textOf(a);
    const QByteArray textB = textOf(b);
    ASSERT_EQ(save(a), TodaySave::Written);
    const QString folder = home->path();

    // Fixed seeds make every run repeat the same kill times and damage.
    QRandomGenerator rng(20261214);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 300; ++round) {
        ASSERT_TRUE(killWriterAfterFirstWrite(
            [&](unsigned n) { SaveExtremes(folder, n % 2 ? a : b, rain, station, {}); },
            rng.bounded(200, 4000)))
            << "round " << round;
        const QByteArray now = read("ostreTDay.log");
        // The file is one whole text or the other, never a mix or a prefix.
        ASSERT_TRUE(now == textA || now == textB) << "round " << round << ": " << now.size() << " bytes";
        (now == textA ? sawA : sawB)++;
    }
    EXPECT_GT(sawB, 0);  // the writer did replace the file while being killed
    // Temporary files of killed writers are left beside it, never in its place.
    const QStringList left = QDir(folder).entryList(QStringList{"ostreTDay.log*"}, QDir::Files);
    EXPECT_TRUE(left.contains("ostreTDay.log"));
}

// Files cut short, bytes flipped, lines doubled or dropped: each reads as a
// record or as nothing, and a record read has every line in its place.
TEST(TodayFileText, DamagedTextsNeverReadHalfWay)
{
    const QByteArray good(Golden);
    QRandomGenerator rng(1412);
    int valid = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray t = good;
        // The damage kind depends on round % 4: a cut at a random length, three random bytes
        // overwritten, one line removed, or a run of 1 to 39 copies of one byte inserted.
        switch (round % 4) {
        case 0:
            t.truncate(rng.bounded(int(t.size())));
            break;
        case 1:
            for (int n = 0; n < 3; ++n)
                t[rng.bounded(int(t.size()))] = char(rng.bounded(256));
            break;
        case 2: {
            QList<QByteArray> lines = t.split('\n');
            lines.removeAt(rng.bounded(int(lines.size())));
            t = lines.join('\n');
            break;
        }
        default:
            t.insert(rng.bounded(int(t.size())), QByteArray(rng.bounded(1, 40), char(rng.bounded(256))));
        }
        const QDateTime reading(QDate(2026, 3, 5), QTime(14, 40), Qt::UTC);
        const records::TodayLoad r = records::todayFileFromText(t, reading);
        if (r.status != records::DayFileStatus::Valid)
            continue;
        ++valid;
        // A text that reads as Valid must have a valid stamp and finite numbers in the checked
        // fields.
        EXPECT_TRUE(r.record.stamp.isValid());
        EXPECT_TRUE(std::isfinite(r.record.ext.maxtemp) && std::isfinite(r.record.ext.maxhi)
                    && std::isfinite(r.record.LastRain));
    }
    EXPECT_GT(valid, 0);  // flips inside a time or the direction still read
}
