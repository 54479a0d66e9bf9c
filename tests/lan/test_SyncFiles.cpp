// The two files a station PC writes for its clients, and what a client makes
// of them.
#include "core/IniFile.h"
#include "support/LocaleScope.h"
#include "lan/ClientConfig.h"
#include "lan/RainLastHourFile.h"
#include "lan/SyncConfigFile.h"
#include "platform/Files.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lan;

namespace {

// Each test gets its own temporary directory with the ini path inside it. `setIni` replaces the
// whole ini text and fails the test if the write fails.
class SyncFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    clsIniFile ini;
    void SetUp() override { ini.File = dir.filePath(QStringLiteral("Ostrel.ini")); }
    void setIni(const QByteArray& text) { ASSERT_TRUE(platform::replaceFile(ini.File, text)); }
};

// An ini with none of the shipped keys still yields all 17 lines, each filled with its default.
// Both position lines default to 999, which the parser accepts as "no position".
TEST_F(SyncFiles, SyncConfigHoldsTheDefaultsOfMissingKeys)
{
    setIni("[Main]\r\nHasRun=True\r\n");
    EXPECT_EQ(syncConfigText(ini),
              "False\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n"
              "False\r\nTrue\r\n5\r\nFalse\r\n999\r\n999\r\n");
}

// Values are shipped as the ini stores them: alRoll 1445 and longitude -0.0015 pass through as
// text. Nothing from the [FTP] section, such as FTPPass, appears in the 17 lines.
TEST_F(SyncFiles, SyncConfigShipsTheStoredTextsUnchanged)
{
    setIni("[Main]\r\nfBarinhg=True\r\nfBarmb=False\r\nfTempF=True\r\nfTempC=False\r\nfWindmph=True\r\n"
           "fWindkph=False\r\ntmidnight=True\r\ntnineam=False\r\nalRoll=1445\r\nAddOneHour=True\r\n"
           "Latitude=51.4778\r\nLongitude=-0.0015\r\nfRainmm=\r\n"
           "[FTP]\r\nFTPPass=secret\r\n");
    EXPECT_EQ(syncConfigText(ini),
              "False\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\n"
              "True\r\nFalse\r\n1445\r\nTrue\r\n51.4778\r\n-0.0015\r\n");
}

TEST_F(SyncFiles, ReceivedConfigurationIsCheckedLineByLine)
{
    const QByteArray good =
        "False\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n"
        "False\r\nTrue\r\n5\r\nFalse\r\n51.5\r\n-0.1\r\n";
    ASSERT_TRUE(parseSyncConfig(good));
    // Replaces one 0-based line of `good` and keeps the rest valid. For example, `with(13, "5x")`
    // puts "5x\r" on the alRoll line.
    auto with = [&](int line, const QByteArray& value) {
        // Splitting on '\n' leaves each line's '\r' in place, so the replacement adds it back
        // before rejoining.
        QList<QByteArray> lines = good.split('\n');
        lines[line] = value + '\r';
        return lines.join('\n');
    };
    struct Case {
        const char* name;
        QByteArray data;
        bool ok;
    };
    // Only LF endings, 999 for a position and a comma decimal are accepted. Flags must be exactly
    // "True" or "False", alRoll must be a whole number, latitude must be within ±90, longitude
    // within ±180, and all 17 lines must be present.
    const Case cases[] = {
        {"LF line ends", QByteArray(good).replace("\r\n", "\n"), true},
        {"no position", with(15, "999"), true},
        {"comma decimal", with(16, "-0,1"), true},
        {"lower-case flag", with(0, "true"), false},
        {"flag with blank", with(5, "True "), false},
        {"empty flag", with(12, ""), false},
        {"alRoll not a number", with(13, "5x"), false},
        {"alRoll decimal", with(13, "5.5"), false},
        {"latitude out of range", with(15, "91"), false},
        {"longitude out of range", with(16, "-180.5"), false},
        {"position text", with(15, "north"), false},
        {"control character", with(15, QByteArray("51\x07", 3)), false},
        {"shell text in a flag", with(3, "False;rm -rf"), false},
        {"sixteen lines", good.left(good.lastIndexOf("-0.1")), false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSyncConfig(c.data).has_value(), c.ok) << c.name;
}

// A server's configuration as the client stores and shows it.
TEST_F(SyncFiles, ClientTakesTheServersConfiguration)
{
    // The existing ini has fBarhpa and LocalSave set to True; applying the server's configuration
    // overwrites both with False.
    setIni("[Main]\r\nfBarhpa=True\r\nmlogftp=True\r\n[FTP]\r\nLocalSave=True\r\n");
    const auto v = parseSyncConfig(
        "False\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\nFalse\r\n"
        "False\r\nTrue\r\n1445\r\nTrue\r\n-33.9\r\n151.2\r\n");
    ASSERT_TRUE(v);
    ProgramSettings s;
    // Every log, upload and popup switch is turned on beforehand. After applying, all of them must
    // be off and the unit controls locked.
    s.log.mlogftp = s.log.mlogmail = s.log.WUactive = s.log.HWactive = s.log.LogAPRS = true;
    s.display.NoFTPop = s.display.NoMailPop = true;
    s.internet.ftp.LocalSave = true;
    UnitState units;
    int alRoll = 5;
    SettingsUnitsControls controls(s);
    ClientConfigTarget t{ini, units, alRoll, s.location, s.log, s.display, s.internet.ftp, controls};
    applySyncConfig(*v, t);

    EXPECT_EQ(ini.GetSetting("Main", "fBarinhg", ""), "True");
    EXPECT_EQ(ini.GetSetting("Main", "fBarhpa", ""), "False");
    EXPECT_EQ(ini.GetSetting("Main", "alRoll", ""), "1445");
    EXPECT_EQ(ini.GetSetting("Main", "Longitude", ""), "151.2");
    EXPECT_EQ(ini.GetSetting("FTP", "LocalSave", ""), "False");
    EXPECT_EQ(units.pressure, PressureUnit::inhg);
    EXPECT_EQ(units.temp, TempUnit::F);
    EXPECT_EQ(units.tnineam, "True");
    EXPECT_EQ(alRoll, 1445);
    EXPECT_FALSE(s.changeover.OptFirst);
    EXPECT_TRUE(s.changeover.AddOneHour);
    EXPECT_EQ(s.location.Latitude, "-33.9");
    EXPECT_EQ(s.units.pressure, PressureUnit::inhg);
    EXPECT_EQ(s.units.rain, RainUnit::in);
    EXPECT_EQ(s.units.temp, TempUnit::F);
    EXPECT_EQ(s.units.wind, WindUnit::mph);
    EXPECT_TRUE(s.changeover.tnineam);
    EXPECT_FALSE(s.log.mlogftp || s.log.mlogmail || s.log.WUactive || s.log.HWactive || s.log.LogAPRS);
    EXPECT_FALSE(s.display.NoFTPop || s.display.NoMailPop);
    EXPECT_FALSE(s.internet.ftp.LocalSave);
    EXPECT_TRUE(controls.locked);
}

// AddOneHour holds only with tnineam True, tmidnight False and AddOneHour True in the file.
// OptFirst holds in these cases only when alRoll is 5; alRoll 1445 and alRoll 7 both leave it
// false.
TEST_F(SyncFiles, TenOClockOnlyWithTheNineOClockChangeover)
{
    struct Case {
        const char* tmidnight;
        const char* tnineam;
        const char* addOneHour;
        const char* alRoll;
        bool oneHour;
        bool first;
    };
    const Case cases[] = {
        {"False", "True", "True", "5", true, true},
        {"True", "False", "True", "5", false, true},
        {"False", "True", "False", "1445", false, false},
        {"False", "True", "True", "7", true, false},
    };
    for (const Case& c : cases) {
        // An LF-only file: 11 fixed flags, then the four varied values, then 999 for both position
        // lines.
        const QByteArray file = QByteArray("False\nFalse\nTrue\nFalse\nTrue\nTrue\nFalse\nFalse\nTrue\nFalse\nFalse\n")
            + c.tmidnight + "\n" + c.tnineam + "\n" + c.alRoll + "\n" + c.addOneHour + "\n999\n999\n";
        const auto v = parseSyncConfig(file);
        ASSERT_TRUE(v);
        ProgramSettings s;
        // Preset to the opposite of the expected value, so a pass shows that `applySyncConfig` set
        // it.
        s.changeover.AddOneHour = !c.oneHour;
        UnitState units;
        int alRoll = 0;
        SettingsUnitsControls controls(s);
        ClientConfigTarget t{ini, units, alRoll, s.location, s.log, s.display, s.internet.ftp, controls};
        applySyncConfig(*v, t);
        EXPECT_EQ(s.changeover.AddOneHour, c.oneHour) << c.tmidnight << c.addOneHour;
        EXPECT_EQ(s.changeover.OptFirst, c.first) << c.alRoll;
        EXPECT_EQ(s.changeover.tmidnight, QLatin1String(c.tmidnight) == "True");
    }
}

TEST_F(SyncFiles, RainFileHasSixtyThreeLinesWithLeadingBlanks)
{
    RainAccounting rain;
    RainLastHourRing ring;
    rain.rgsamples = 17;
    ring.rgrainstart = 1234.5;
    ring.RainLHRing[1] = 2;
    ring.RainLHRing[16] = 1;
    ring.RainLHRing[60] = -1;
    const QByteArray text = rainLastHourText(rain, ring);
    QByteArray expected = " 17\r\n 1234.5\r\n 2\r\n";
    for (int i = 2; i <= 61; ++i)
        expected += i == 16 ? " 1\r\n" : i == 60 ? "-1\r\n" : " 0\r\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.count("\r\n"), 63);
    EXPECT_TRUE(text.endsWith("\r\n 0\r\n"));

    const auto v = parseRainLastHour(text);
    ASSERT_TRUE(v);
    RainAccounting r2;
    RainLastHourRing g2;
    loadRainRing(*v, r2, g2);
    EXPECT_EQ(r2.rgsamples, 17);
    EXPECT_EQ(g2.rgrainstart, 1234.5);
    int sum = 0, sum2 = 0;
    // Compares the sums over slots 1–61 on both sides rather than slot by slot.
    for (int i = 1; i <= 61; ++i)
        sum += ring.RainLHRing[i], sum2 += g2.RainLHRing[i];
    EXPECT_EQ(sum2, sum) << "the rain of the last hour survives the trip";
}

TEST_F(SyncFiles, RainFileInACommaLocale)
{
    // The text is made under a German locale and so carries "12,5". `leave()` restores the locale
    // before parsing, so the comma is read back outside that locale.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    RainAccounting rain;
    RainLastHourRing ring;
    ring.rgrainstart = 12.5;
    const QByteArray text = rainLastHourText(rain, ring);
    german.leave();
    EXPECT_TRUE(text.startsWith(" 0\r\n 12,5\r\n"));
    const auto v = parseRainLastHour(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->rgrainstart, 12.5);
}

TEST_F(SyncFiles, RainFileIsCheckedBeforeUse)
{
    struct Case {
        const char* name;
        QByteArray data;
        bool ok;
        int filled;
    };
    // In the short file, the first line is 3 and there are only two ring lines, so two slots are
    // filled. A non-number counts as 0, and only 61 of 70 ring lines are taken. A first line of
    // 61, or a fraction, is rejected, as is a ring value that is not whole or is as large as
    // 99999.
    const Case cases[] = {
        {"short file fills what it has", " 3\r\n 10\r\n 1\r\n 2\r\n", true, 2},
        {"no number counts as 0", "x\r\ny\r\n 1\r\n", true, 1},
        {"lines beyond slot 61 ignored", " 1\n 0\n" + QByteArray(" 1\n").repeated(70), true, 61},
        {"slot position out of the ring", " 61\r\n 0\r\n", false, 0},
        {"fractional slot position", " 2.5\r\n 0\r\n", false, 0},
        {"ring line not whole", " 1\r\n 0\r\n 1.5\r\n", false, 0},
        {"ring line too big", " 1\r\n 0\r\n 99999\r\n", false, 0},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        const auto v = parseRainLastHour(c.data);
        EXPECT_EQ(v.has_value(), c.ok) << c.name;
        if (v) {
            EXPECT_EQ(v->slotCount, c.filled) << c.name;
        }
    }
}

}  // namespace
