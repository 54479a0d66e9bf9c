/*
 * Tests the mail builders: the SMS-style summary, and the data, alarm and changeover mails built
 * from templates in a temporary folder. Each test writes its template with write(), then calls a
 * builder with run(), which bundles the tag context, that folder, the separator line and a logger.
 * The expected bodies are the template text with its tags replaced and the summary and separator
 * spliced in. The tests also check the alarm flags, the changeover callbacks and the log lines
 * each builder leaves behind.
 */
#include "netservices/MailBuilders.h"

#include "support/NetFakes.h"
#include "publish/PublishWorld.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace netservices;

namespace {

const QString deg = QStringLiteral("\u00B0");
// The 52-asterisk separator the builders receive; every expected body closes it with CRLF.
const QString line = QString(52, QLatin1Char('*'));

class MailBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.folder = dir.path();
        // This reason text reappears verbatim in the alarm mail's heading line.
        world.alarm.AlarmReason = "the wind speed exceeded 50 km/h";
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    MailBuildRun run()
    {
        // Log output is collected into logLines so tests can tell a missing template (silent) from
        // an unreadable one (one line).
        return MailBuildRun{tags, dir.path(), line, [this](const QString& l) { logLines << l; }};
    }

    QTemporaryDir dir;
    PublishWorld world;
    publish::TagContext tags = world.context();
    QStringList logLines;
    PublishLocale locale;
};

// Expected summary: three CRLF-terminated reading lines followed by the separator.
const QString summary = QStringLiteral(
    "T:+12.3C H:87% B:1013hPa,S Wgst:19.4km/h, Wavg:11.2km/h,\r\n"
    "DP:+10.2C Rain:1.5mm/hour Tin:+21.5C Hin:45%\r\n"
    "OTL 18:05\r\n") + line + "\r\n";

TEST_F(MailBuild, ShortMessage)
{
    EXPECT_EQ(SMSmsg(world.clock, world.cc, line), summary);

    // No trend yet leaves the comma alone; no time record yet keeps nothing;
    // each reading in the units it was taken in.
    CurrentConditions cc = world.cc;
    cc.pressureTrend = {};
    StationClock clock = world.clock;
    clock.time = {};
    UnitState fahrenheit = world.units;
    fahrenheit.temp = TempUnit::F;
    fahrenheit.tunit = " " + deg + "F";
    // -19.4 °C in Fahrenheit is -19.4 × 9/5 + 32 = -2.92, so the summary below expects "T:-2.9F".
    cc.outdoorTemp.set(-19.4, fahrenheit);
    EXPECT_EQ(SMSmsg(clock, cc, line), QStringLiteral("T:-2.9F H:87% B:1013hPa, Wgst:19.4km/h, Wavg:11.2km/h,\r\n"
                                                      "DP:+10.2C Rain:1.5mm/hour Tin:+21.5C Hin:45%\r\nOTL \r\n")
                                           + line + "\r\n");
}

// Besides real tags, the template holds a Windows-1252 degree byte, a lone "~notatag" and a
// trailing "~abc". The expected bodies show both stray tildes passing through. So does the tag
// glued to "~notatag", which stays literal.
const QByteArray mailTemplate = "Title: ~~WEBMLTITLE~~Summary ~~WEBSMSHDRM~~At ~~WEBTIMENOW~~ 10\xB0 "
                                "~notatag~~WEBTIMENOW~~ tail ~abc";

TEST_F(MailBuild, DataMail)
{
    write("mail_template.txt", mailTemplate);
    const OutgoingMail m = genmail(run());
    EXPECT_EQ(m.kind, MailKind::Data);
    EXPECT_EQ(m.body.toStdString(), QString("Title: Weather at the coast\r\n" + line + "\r\n\r\nSummary " + summary + "At 18:05:09 10" + deg
                          + " ~notatag~~WEBTIMENOW~~ tail ~abc").toStdString());
    EXPECT_FALSE(world.alarm.IsAlarmMail);
    EXPECT_TRUE(logLines.isEmpty());
    // The subject's time and date go with the mail, as they are now.
    EXPECT_EQ(m.time, "18:05:09");
    EXPECT_EQ(m.date, fmt::clockDate(world.clock, tags.months));
    EXPECT_FALSE(m.date.isEmpty());
}

// A template in UTF-8 reads as UTF-8, with its values; one in Windows-1252
// as before.
TEST_F(MailBuild, TemplateInEitherCharset)
{
    write("mail_template.txt", "M\xC3\xA9t\xC3\xA9o ~~WEBOUTTEMP~~");
    EXPECT_EQ(genmail(run()).body, QStringLiteral("M\u00E9t\u00E9o +12.3 \u00B0C"));
    write("mail_template.txt", "M\xE9t\xE9o ~~WEBOUTTEMP~~ \x80");
    EXPECT_EQ(genmail(run()).body, QStringLiteral("M\u00E9t\u00E9o +12.3 \u00B0C \u20AC"));
}

TEST_F(MailBuild, AlarmMailHeadingGoesInAtTheTag)
{
    write("mail_alm_template.txt", mailTemplate);
    world.alarm.windalarm = true;
    // windalarm is set first so the test can check that building the alarm mail clears it.
    const OutgoingMail m = genAlarmMail(run(), world.alarm);
    EXPECT_EQ(m.kind, MailKind::Alarm);
    EXPECT_EQ(m.body, "Title: Automatic ALARM email from Ostrel 2.02\r\nThis email was sent because "
                      "the wind speed exceeded 50 km/h\r\n" + line + "\r\n\r\nSummary " + summary + "At 18:05:09 10"
                          + deg + " ~notatag~~WEBTIMENOW~~ tail ~abc");
    EXPECT_TRUE(world.alarm.IsAlarmMail);
    // After building, IsAlarmMail is set and both alrmmail and windalarm are cleared.
    EXPECT_FALSE(world.alarm.alrmmail);
    EXPECT_FALSE(world.alarm.windalarm);
}

TEST_F(MailBuild, ChangeoverMailAndItsExtraWork)
{
    write("mail_co_template.txt", "Day done at ~~WEBTIMENOW~~\r\n");
    write("mail_template.txt", "not this one");
    QStringList work;
    // The recorded order checks that the report callback runs before the HTML one.
    const ChangeoverMailWork calls{[&] { work << "AutoGenreport"; }, [&] { work << "genhtml"; }};
    const OutgoingMail m = gencomail(run(), true, calls);
    EXPECT_EQ(m.kind, MailKind::Changeover);
    EXPECT_EQ(m.body, "Day done at 18:05:09\r\n");
    EXPECT_EQ(work, QStringList({"AutoGenreport", "genhtml"}));

    work.clear();
    // With false, neither callback runs.
    gencomail(run(), false, calls);
    EXPECT_TRUE(work.isEmpty());
}

TEST_F(MailBuild, MissingOrUnreadableTemplateGivesAnEmptyBody)
{
    // No template file was written: the body is empty and nothing is logged, unlike the unreadable
    // case below.
    EXPECT_EQ(genmail(run()).body, "");
    EXPECT_TRUE(logLines.isEmpty());

    // A folder where the template should be is no template: logged, empty body.
    ASSERT_TRUE(QDir(dir.path()).mkdir("mail_co_template.txt"));
    EXPECT_EQ(gencomail(run(), false, {}).body, "");
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines[0].startsWith(" Mail template mail_co_template.txt could not be read: "));
}

}  // namespace
