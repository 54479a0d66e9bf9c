// The tag vocabulary and the rules of the tag values.
#include "PublishWorld.h"
#include "support/StationClockAt.h"

#include "platform/CodePage.h"
#include "publish/Resolver.h"
#include "publish/TemplateScan.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace publish;

namespace {

class Tags : public ::testing::Test {
protected:
    // Each test starts from the reading PublishWorld builds; tag() resolves one tag name against
    // world.context() and returns the value as text, before any encoding into a page's bytes.
    QString tag(const char* name) const { return resolvtag(world.context(), QString::fromLatin1(name)); }

    PublishLocale locale;
    PublishWorld world;
};

// Every name is 14 bytes long with "~~" at both ends, which is the window the template scan cuts
// out; tagIndex must map each name back to its own position, and the set size shows that no two
// names share a spelling.
TEST_F(Tags, VocabularyHas166DistinctWellFormedNames)
{
    ASSERT_EQ(tagCount(), 166);
    QSet<QByteArray> names;
    for (int i = 0; i < tagCount(); ++i) {
        const QByteArray n = tagName(i);
        EXPECT_EQ(n.size(), 14) << n.toStdString();
        EXPECT_TRUE(n.startsWith("~~") && n.endsWith("~~")) << n.toStdString();
        EXPECT_EQ(tagIndex(QByteArrayView(n)), i);
        names.insert(n);
    }
    EXPECT_EQ(names.size(), 166);
    // Lookup is case-sensitive: the lowercase spelling of a known tag gives -1. The QString
    // overload finds the same index as the byte overload, and a name with a non-ASCII letter finds
    // none.
    EXPECT_EQ(tagIndex(QByteArrayView("~~webouttemp~~")), -1);
    EXPECT_EQ(tagIndex(QStringLiteral("~~WEBOUTTEMP~~")), tagIndex(QByteArrayView("~~WEBOUTTEMP~~")));
    EXPECT_EQ(tagIndex(QStringLiteral("~~WEB\u00D6UTTEMP~~")), -1);
}

// The calm test is made on the raw m/s value before rounding: 0.2 counts as calm and gives "0",
// while 0.25 passes the test and then rounds to "0.2". 10 m/s gives 36 km/h (10 × 3.6), 22.4 mph
// and 19.7 kt, and 0.1 m/s is calm in km/h too.
TEST_F(Tags, SpeedsTestTheCalmLimitThenRound)
{
    // The average in m/s (calm and no reading yet stand for 0).
    const struct {
        double windas;
        const char* tag;
        const char* value;
    } cases[] = {
        {0.2, "~~WBNWNDASMS~~", "0"},   {0.25, "~~WBNWNDASMS~~", "0.2"}, {3.46, "~~WBNWNDASMS~~", "3.5"},
        {10, "~~WBNWNDASKT~~", "19.7"}, {10, "~~WBNWNDASKP~~", "36"},    {10, "~~WBNWNDASMP~~", "22.4"},
        {0.1, "~~WBNWNDASKP~~", "0"},   {0, "~~WBNWNDASMS~~", "0"},
    };
    for (const auto& c : cases) {
        world.cc.averageWind.set(c.windas, world.units);
        EXPECT_EQ(tag(c.tag), c.value) << c.tag << " " << c.windas;
    }
    // A reading marked Calm gives "0" whatever number it holds, and so does a cleared quantity
    // with no reading.
    world.cc.averageWind.set(10, world.units, qty::State::Calm);
    EXPECT_EQ(tag("~~WBNWNDASKP~~"), "0");
    world.cc.averageWind = {};
    EXPECT_EQ(tag("~~WBNWNDASKP~~"), "0");
    const struct {
        double windmax;
        const char* tag;
        const char* value;
    } calm[] = {
        {0.2, "~~WBNWDAMXMS~~", "Calm"}, {0.3, "~~WBNWDAMXMS~~", "0.3"}, {10, "~~WBNWDAMXMP~~", "22.4"},
        {0, "~~WBNWDAMXKT~~", "Calm"},   {10, "~~WBNWDAMXKT~~", "19.7"},
    };
    // The day's maximum prints the word "Calm" instead of "0" when it is calm: 0.2 m/s and 0 kt
    // both give "Calm", while 0.3 m/s shows as "0.3".
    for (const auto& c : calm) {
        world.ext.taken.windMax = c.windmax;
        EXPECT_EQ(tag(c.tag), c.value) << c.tag << " " << c.windmax;
    }
    // The gust is taken from rawpeakgust in m/s: 0.2 is calm and gives "0", and 12.5 gives 45 km/h
    // (12.5 × 3.6).
    world.cc.rawpeakgust = 0.2;
    EXPECT_EQ(tag("~~WBNWNDGSKP~~"), "0");
    world.cc.rawpeakgust = 12.5;
    EXPECT_EQ(tag("~~WBNWNDGSKP~~"), "45");
}

TEST_F(Tags, FahrenheitCarriesItsSignAndRoundsToOneDecimal)
{
    // None: the station-unit text is empty.
    const struct {
        std::optional<double> celsius;
        const char* value;
    } cases[] = {
        {-20.0, "-4"}, {21.5, "+70.7"}, {-17.78, "+0"}, {0, "+32"}, {-25.0, "-13"},
        {12.3, "+54.1"}, {std::nullopt, "+0"}, {-40, "-40"},
    };
    for (const auto& c : cases) {
        // All five quantities are cleared first, so a value from the previous case cannot carry
        // over; the no-reading case then leaves them all empty.
        for (qty::Quantity* q : {static_cast<qty::Quantity*>(&world.cc.outdoorTemp), &world.cc.dewPoint,
                                 static_cast<qty::Quantity*>(&world.cc.chill), &world.cc.indoorTemp,
                                 static_cast<qty::Quantity*>(&world.cc.wetBulb)})
            *q = {};
        if (c.celsius) {
            world.cc.outdoorTemp.set(*c.celsius, world.units);
            world.cc.dewPoint.set(*c.celsius, world.units);
            world.cc.chill.set(*c.celsius, world.units);
            world.cc.indoorTemp.set(*c.celsius, world.units);
            world.cc.wetBulb.set(*c.celsius, world.units);
        }
        const QString at = QString::number(c.celsius.value_or(-999));
        // Each of the five Fahrenheit tags must give the same text. It carries "+" for zero and
        // above and one decimal with trailing zeros dropped: 21.5 °C is 70.7 °F, -17.78 °C comes
        // to about 0 °F and shows as "+0", and -40 °C is "-40".
        EXPECT_EQ(tag("~~WEBOUTTMPF~~"), c.value) << at.toStdString();
        EXPECT_EQ(tag("~~WEBDEWPNTF~~"), c.value) << at.toStdString();
        EXPECT_EQ(tag("~~WBNWNDCHLF~~"), c.value) << at.toStdString();
        EXPECT_EQ(tag("~~WEBINTEMPF~~"), c.value) << at.toStdString();
        EXPECT_EQ(tag("~~WEBWETBLBF~~"), c.value) << at.toStdString();
    }
    // The day's minimum follows the same sign rule: -5.5 °C is 22.1 °F and gives "+22.1", while
    // -30 °C is -22 °F.
    world.ext.taken.tempMin = -5.5;
    EXPECT_EQ(tag("~~WEBTTPMINF~~"), "+22.1");
    world.ext.taken.tempMin = -30;
    EXPECT_EQ(tag("~~WEBTTPMINF~~"), "-22");
    world.ext.taken.tempMin.reset();  // not taken yet
    EXPECT_EQ(tag("~~WEBTTPMINF~~"), "+0");
    world.ext.taken.tempMin = -17.78;
    EXPECT_EQ(tag("~~WEBTTPMINF~~"), "+0");
    // Under a German locale the Fahrenheit text keeps ".", unlike the converted values in the next
    // test.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    world.ext.taken.tempMin = 21.5;
    EXPECT_EQ(tag("~~WEBTTPMINF~~"), "+70.7");  // station-unit style: "." in every locale
}

TEST_F(Tags, ConvertedValuesUseTheLocalesDecimalSeparator)
{
    // 990 hPa comes to 29.23 inHg and 985 hPa to 29.09, each shown with two decimals.
    world.cc.pressure.set(990, world.units);
    EXPECT_EQ(tag("~~WEBBARINCH~~"), "29.23");
    world.ext.taken.barMin = 985.0;
    EXPECT_EQ(tag("~~WEBTBMININ~~"), "29.09");
    world.cc.rainCounter.set(25.4, world.units);
    // 25.4 mm is exactly 1 in, and the trailing zeros are dropped, giving "1".
    EXPECT_EQ(tag("~~WEBRNTOTIN~~"), "1");
    world.cc.rainCounter = {};  // no reading yet
    EXPECT_EQ(tag("~~WEBRNTOTIN~~"), "0");
    // The rain of the last hour is the sum in world.ring.hour, in mm: 12.7 mm gives 0.5 in.
    world.ring.hour.sum = 12.7f;
    EXPECT_EQ(tag("~~WEBRNLHRIN~~"), "0.5");
    world.cc.rainCounter.set(25.4, world.units);
    // From here on the converted values use the German decimal comma: "29,23" and "0,5". A whole
    // value such as "1" has no separator to change.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(tag("~~WEBBARINCH~~"), "29,23");
    EXPECT_EQ(tag("~~WEBTBMININ~~"), "29,09");
    world.ext.taken.rainRateMax = 12.7;
    EXPECT_EQ(tag("~~WEBTRNMXIN~~"), "0,5");
    // The counter's millimetres as the page shows them; converted, its
    // decimals are kept as in English.
    EXPECT_EQ(tag("~~WEBRNTOTMM~~"), "25,4");
    EXPECT_EQ(tag("~~WEBRNTOTIN~~"), "1");
    // Station-unit texts carry ".".
    EXPECT_EQ(tag("~~WEBBARMBHP~~"), "990");
}

// The WBN form is the value's first word, here without the unit.
TEST_F(Tags, FirstWordHeatIndexAndSensorErrors)
{
    EXPECT_EQ(tag("~~WBNOUTTEMP~~"), "+12.3");
    // While the sensor is in error, the WBN form is empty and the WEB form reads "Error", but the
    // station-unit Celsius text still shows the last reading.
    world.cc.outdoorTemp.error = true;
    EXPECT_EQ(tag("~~WBNOUTTEMP~~"), "");
    EXPECT_EQ(tag("~~WEBOUTTEMP~~"), "Error");
    EXPECT_EQ(tag("~~WEBOUTTMPC~~"), "+12.3") << "the station-unit text keeps the last reading";
    // A heat index marked NotAvailable gives "n.a." in every one of its four forms.
    world.cc.heatIndex.show(qty::State::NotAvailable);
    for (const char* t : {"~~WEBHEATIDX~~", "~~WBNHEATIDX~~", "~~WBNHTINDXC~~", "~~WBNHTINDXF~~"})
        EXPECT_EQ(tag(t), "n.a.") << t;
    // Once the heat index is in error, the WBN form reads "Error"; the Celsius text stays empty
    // because the heat index was never set before.
    world.cc.heatIndex.error = true;
    EXPECT_EQ(tag("~~WBNHEATIDX~~"), "Error");
    EXPECT_EQ(tag("~~WBNHTINDXC~~"), "") << "no heat index was there to keep";
    world.cc.heatIndex.set(27.3, world.units);
    EXPECT_EQ(tag("~~WBNHEATIDX~~"), "+27.3");
    EXPECT_EQ(tag("~~WEBHEATIDX~~"), "+27.3 \u00B0C");
    // With no heat index maximum taken today, both the Celsius and the Fahrenheit text give
    // "n.a."; with 30 °C they give "+30" and "+86".
    world.ext.taken.hiMax.reset();  // no heat index today
    EXPECT_EQ(tag("~~WEBTHXMAXC~~"), "n.a.");
    EXPECT_EQ(tag("~~WEBTHXMAXF~~"), "n.a.");
    world.ext.taken.hiMax = 30;
    EXPECT_EQ(tag("~~WEBTHXMAXC~~"), "+30");
    EXPECT_EQ(tag("~~WEBTHXMAXF~~"), "+86");
}

// The gust tags switch to the alarm's gust only while a mail is being built and the alarm reason
// is about wind. On a page they keep the current gust: 3 m/s gives 10.8 km/h.
TEST_F(Tags, AlarmGustOnlyInAMailForAWindAlarm)
{
    world.alarm.AlarmReason = "Gust wind speed above 40 km/h";
    world.alarm.alarmGust.set(12.5, world.units);
    world.cc.rawpeakgust = 3;
    EXPECT_EQ(tag("~~WBNWNDGSKP~~"), "10.8");  // a page: the current gust
    // A mail with no body is enough for the tags to count a mail as being built.
    const MailBuild alarmMail{"", nullptr};
    world.mail = &alarmMail;  // a mail being built
    // The alarm gust of 12.5 m/s gives 45 km/h, 28 mph and 24.6 kt, and the WEB form adds the
    // unit.
    EXPECT_EQ(tag("~~WBNWNDGSKP~~"), "45");
    EXPECT_EQ(tag("~~WBNWNDGSMS~~"), "12.5");
    EXPECT_EQ(tag("~~WBNWNDGSMP~~"), "28");
    EXPECT_EQ(tag("~~WBNWNDGSKT~~"), "24.6");
    EXPECT_EQ(tag("~~WEBWINDGSS~~"), "45 km/h");
    EXPECT_EQ(tag("~~WBNWINDGSS~~"), "45");
    // A reason that is not about wind switches the tags back to the current gust, even inside the
    // mail.
    world.alarm.AlarmReason = "Outdoor temperature below 0";
    EXPECT_EQ(tag("~~WBNWNDGSKP~~"), "10.8");
    EXPECT_EQ(tag("~~WEBWINDGSS~~"), "19.4 km/h");
}

TEST_F(Tags, TimePlaceUnitsAndChangeover)
{
    // Hour, minute and second are printed without leading zeros: "07:05:09" gives 7, 5 and 9.
    testclock::sent(world.clock, "07:05:09");
    EXPECT_EQ(tag("~~WEBTIMENHR~~"), "7");
    EXPECT_EQ(tag("~~WEBTIMENMI~~"), "5");
    EXPECT_EQ(tag("~~WEBTIMENSE~~"), "9");
    // Digits that name no time: the time as sent, no parts.
    testclock::sent(world.clock, "1A:05:09");
    EXPECT_EQ(tag("~~WEBTIMENOW~~"), "1A:05:09");
    EXPECT_EQ(tag("~~WEBTIMENHR~~"), "");
    // With no time sent, the full time and its parts are all empty.
    world.clock.time = {};
    EXPECT_EQ(tag("~~WEBTIMENOW~~"), "");
    EXPECT_EQ(tag("~~WEBTIMENHR~~"), "");

    const struct {
        const char* setting;
        bool latitude;
        const char* value;
    } places[] = {
        {"51.5", true, "51\u00B0 30' 00.00'' North"},   {"-33.25", true, "33\u00B0 15' 00.00'' South"},
        {"-0.25", false, "000\u00B0 15' 00.00'' West"}, {"999", true, "Unknown"},
        {"999", false, "Unknown"},                       {"151.2093", false, "151\u00B0 12' 33.50'' East"},
        {"0", true, "00\u00B0 00' 00.00'' North"},
    };
    // Each case sets both coordinates to the same text and checks only one of them. Latitude takes
    // two-digit degrees and longitude three: -0.25 is 15 minutes West with "000" degrees, 0 counts
    // as North, and 999 gives "Unknown".
    for (const auto& p : places) {
        world.settings.location.Latitude = world.settings.location.Longitude = QString::fromUtf8(p.setting);
        EXPECT_EQ(tag(p.latitude ? "~~WEBLATITUD~~" : "~~WEBLONGITD~~"), QString::fromUtf8(p.value)) << p.setting;
    }

    EXPECT_EQ(tag("~~WEBTEMPUNT~~"), "\u00B0" "C");
    // fill switches the world to imperial units, and the unit tags follow: °F, "In.", "KT" and
    // "In.Hg".
    world.fill(PublishWorld::Units::Imperial);
    EXPECT_EQ(tag("~~WEBTEMPUNT~~"), "\u00B0" "F");
    EXPECT_EQ(tag("~~WEBRAINUNT~~"), "In.");
    EXPECT_EQ(tag("~~WEBWINDUNT~~"), "KT");
    EXPECT_EQ(tag("~~WEBBAROUNT~~"), "In.Hg");

    const struct {
        const char* midnight;
        const char* nineam;
        bool oneHour;
        const char* value;
    } changeovers[] = {
        {"True", "False", false, "Midnight"}, {"False", "True", false, "9.00 am"},
        {"False", "True", true, "10.00 am"},  {"False", "False", true, ""},
        {"true", "False", false, ""},
    };
    // The flags are compared as the exact strings "True" and "False": lowercase "true" gives "".
    // AddOneHour moves the 9 am changeover to "10.00 am". Neither flag set gives "" even with the
    // extra hour.
    for (const auto& c : changeovers) {
        world.units.tmidnight = c.midnight;
        world.units.tnineam = c.nineam;
        world.settings.changeover.AddOneHour = c.oneHour;
        EXPECT_EQ(tag("~~WEBCHNGTIM~~"), c.value) << c.midnight << c.nineam << c.oneHour;
    }
}

TEST_F(Tags, RainRecordsAndRainSinceMidnight)
{
    // LastRain is printed as stored, followed by the unit. rainslm is held in mm: 12.7 gives 0.5
    // In. in imperial and 12.7 in metric.
    world.fill(PublishWorld::Units::Imperial);
    world.rain.LastRain = 0.4;
    EXPECT_EQ(tag("~~WEBLSTRAIN~~"), "0.4 In.");
    world.rain.DaySinceRain = 3;
    EXPECT_EQ(tag("~~WEBDAYSNRN~~"), "3");
    world.graph.rainslm = 12.7;
    EXPECT_EQ(tag("~~WEBRAINSLM~~"), "0.5");
    world.fill(PublishWorld::Units::Metric);
    world.graph.rainslm = 12.7;
    EXPECT_EQ(tag("~~WEBRAINSLM~~"), "12.7");
}

TEST_F(Tags, CommentsCreditAndMailHeadings)
{
    // The comment is copied as written, with no escaping of the HTML markup.
    world.settings.comments.WebComment = "<!--empty-->";
    EXPECT_EQ(tag("~~WEBCOMMENT~~"), "<!--empty-->");
    EXPECT_TRUE(tag("~~OSTRELMSG!~~").contains("Ostrel"));
    EXPECT_TRUE(tag("~~OSTRELMSG!~~").endsWith("<br>"));

    // The mail title is the station's heading, then a line of 52 stars, then an empty line, all
    // with CRLF line ends.
    const QString stars(52, QLatin1Char('*'));
    EXPECT_EQ(tag("~~WEBMLTITLE~~"), "Weather at the coast\r\n" + stars + "\r\n\r\n");

    QString body = "Hello\r\n";
    MailBuild mail{"Temp 12.3", &body};
    world.mail = &mail;
    EXPECT_EQ(tag("~~WEBSMSHDRM~~"), "Temp 12.3");
    EXPECT_EQ(tag("~~WEBMLTITLE~~"), "Weather at the coast\r\n" + stars + "\r\n\r\n");
    EXPECT_EQ(body, "Hello\r\n");

    // For an alarm mail the title tag gives "" and writes the alarm heading into the mail body
    // instead, with the reason in it. Without the alarm flag the body is left unchanged.
    world.alarm.alrmmail = true;
    world.alarm.AlarmReason = "Outdoor temperature below 0";
    EXPECT_EQ(tag("~~WEBMLTITLE~~"), "");
    EXPECT_EQ(body, "Hello\r\nAutomatic ALARM email from Ostrel 2.02\r\nThis email was sent because "
                    "Outdoor temperature below 0\r\n" + stars + "\r\n\r\n");

    // The heading acts at every occurrence, also through a run's cache.
    body.clear();
    // The cache must not keep this tag's value. Each of the two occurrences appends the heading
    // again, so the body gets it twice while the page keeps only the "|".
    TagCache cache(world.context());
    EXPECT_EQ(expandTemplate("~~WEBMLTITLE~~|~~WEBMLTITLE~~", std::ref(cache)), "|");
    EXPECT_EQ(body.count(QStringLiteral("Automatic ALARM")), 2);
}

TEST_F(Tags, FileTagReadsOnlyARegularFileUpTo64K)
{
    QTemporaryDir dir;
    world.folder = dir.path();
    const QString path = dir.filePath("webfiletag.txt");
    // With no file in the folder the tag gives "".
    EXPECT_EQ(tag("~~WEBFILETAG~~"), "");

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("line one\r\nline two \xB0\r\n");
    f.close();
    EXPECT_EQ(tag("~~WEBFILETAG~~"), QStringLiteral("line one\r\nline two \u00B0\r\n"));
    TagCache cache(world.context());
    // resolvtag decodes the code-page byte 0xB0 to °. The cache returns the page's bytes, so that
    // same byte comes back unchanged.
    EXPECT_EQ(cache(QByteArrayView("~~WEBFILETAG~~")), QByteArray("line one\r\nline two \xB0\r\n"));
    // A file written in UTF-8 is read as UTF-8.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("M\xC3\xA9t\xC3\xA9o \xC2\xB0");
    f.close();
    EXPECT_EQ(tag("~~WEBFILETAG~~"), QStringLiteral("M\u00E9t\u00E9o \u00B0"));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(100 * 1024, 'x'));
    f.close();
    // A 100 KiB file is cut to its first 64 KiB.
    EXPECT_EQ(tag("~~WEBFILETAG~~").size(), 64 * 1024);

    // A link to another file is not followed; a pipe does not hold the run.
    QFile::remove(path);
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("password");
    secret.close();
    // A symbolic link to another file, a named pipe and a directory at the file's path all give
    // "", so the read never blocks on a pipe.
    ASSERT_TRUE(QFile::link(secret.fileName(), path));
    EXPECT_EQ(tag("~~WEBFILETAG~~"), "");
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(tag("~~WEBFILETAG~~"), "");
    QFile::remove(path);
    ASSERT_TRUE(QDir(dir.path()).mkdir("webfiletag.txt"));
    EXPECT_EQ(tag("~~WEBFILETAG~~"), "");
}

TEST_F(Tags, WmlFormWritesDegreesAsText)
{
    // wmlValue writes each ° as " Deg."; text without the sign is left unchanged.
    EXPECT_EQ(wmlValue(QStringLiteral("12.3 \u00B0C")), "12.3 Deg.C");
    EXPECT_EQ(wmlValue(QStringLiteral("225\u00B0")), "225 Deg.");
    EXPECT_EQ(wmlValue("no degree"), "no degree");
    // A cache built in the Wml form applies this rewrite to every value it resolves.
    TagCache cache(world.context(), TagCache::Form::Wml);
    EXPECT_EQ(cache(QByteArrayView("~~WEBOUTTEMP~~")), "+12.3 Deg.C");
}

// A page that uses every tag, in the two unit sets.
TEST_F(Tags, EveryTagGolden)
{
    // Every tag is checked against stored pages in metric and imperial, with a fixed UTC time so
    // the clock tags match.
    const QByteArray tmpl = testData("alltags.html");
    ASSERT_FALSE(tmpl.isEmpty());
    for (const auto& [units, golden] : {std::pair{PublishWorld::Units::Metric, "alltags-metric.html"},
                                        std::pair{PublishWorld::Units::Imperial, "alltags-imperial.html"}}) {
        PublishWorld w(units);
        w.state.utc = {"2026-12-13 18:05:09", "18:05:09", "13 December 2026", "18:05:09 UTC", "December 13"};
        TagCache cache(w.context());
        expectGolden(QString::fromLatin1(golden), expandTemplate(tmpl, std::ref(cache)));
        // The same page from a template that declares UTF-8: every value is
        // the same text, in UTF-8.
        const QByteArray declared = "<meta charset=\"utf-8\">\r\n";
        // The cache that has just expanded the page is switched to the declared UTF-8, so every
        // value must come out re-encoded. The expected bytes are the golden page read from the
        // code page and written again in UTF-8.
        cache.setCharset(templateCharset(declared + tmpl));
        EXPECT_EQ(expandTemplate(declared + tmpl, std::ref(cache)),
                  declared + platform::fromCodePage(testData(QString::fromLatin1(golden))).toUtf8());
    }
}

}  // namespace
