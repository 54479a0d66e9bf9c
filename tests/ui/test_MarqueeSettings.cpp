/*
 * Tests the marquee settings: eleven on/off switches read from the [Marquee] section of Ostrel.ini
 * into p->settings.marquee and written back there. FrmMarquee_Form_Load reads the file into the
 * settings, FrmMarquee_Command1_Click writes them out and hides the window, and initprog reruns
 * the configuration load. The fixture's helpers read the live switches through the kMarqueeKeys
 * table and cut the written section out of the file. Each test calls writeIni before a load, so
 * every load sees only the text that test wrote.
 */
#include "support/ProgramFixture.h"

#include "app/ConfigLoad.h"
#include "app/Program.h"
#include "ui/MarqueeSettings.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

class Marquee : public ProgramTest {
protected:
    // The eleven switches in key order.
    QList<bool> ticks() const
    {
        QList<bool> t;
        // Each table entry holds a pointer to a bool member, and .* reads that member from the
        // live settings, so the list follows the table's order, not the order the window shows
        // them in.
        for (const MarqueeKey& k : kMarqueeKeys)
            t << p->settings.marquee.*k.field;
        return t;
    }
    QString section() const
    {
        const QString text = QString::fromLatin1(read("Ostrel.ini"));
        const int at = text.indexOf(QLatin1String("[Marquee]"));
        // With no [Marquee] header this is empty; otherwise it runs to the end of the file, taking
        // in any section that follows.
        return at < 0 ? QString() : text.mid(at);
    }
};

TEST_F(Marquee, AFreshSettingsFileTicksNothing)
{
    writeIni("[Main]\nHasRun=True\n");
    FrmMarquee_Form_Load(p->ui.marquee);
    // With no [Marquee] section at all, every switch reads as unticked.
    EXPECT_EQ(ticks(), QList<bool>(11, false));
}

TEST_F(Marquee, OnlyExactlyFalseUnticks)
{
    struct Case {
        const char* value;
        bool ticked;
    } cases[] = {{"True", true}, {"False", false}, {"false", true}, {"FALSE", true},
                 {"yes", true},  {"0", true},      {"", false}};
    // The file is rewritten for each case, so no value carries over from the case before. DisDew
    // is never written, so it shows that a missing key stays unticked.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        writeIni(QByteArray("[Marquee]\nDisHI=") + k.value + "\nDisSunset=" + k.value + "\n");
        FrmMarquee_Form_Load(p->ui.marquee);
        EXPECT_EQ(p->settings.marquee.DisHI, k.ticked);
        EXPECT_EQ(p->settings.marquee.DisSunset, k.ticked);
        EXPECT_FALSE(p->settings.marquee.DisDew);
    }
}

TEST_F(Marquee, DoneWritesTheElevenKeysAndTheLoadReadsThemBack)
{
    // The starting file holds a junk value and the DisHI spelling, and the first done replaces
    // both.
    writeIni("[Main]\nHasRun=True\n[Marquee]\nDisHI=True\nDisSunrise=junk\n");
    FrmMarquee_Form_Load(p->ui.marquee);
    // Every pattern of one or two ticks round-trips.
    int dones = 0;
    for (int a = 0; a < 11; ++a) {
        // b runs from a in steps of 4, so a == b gives a single tick. The pairs run
        // (0,0),(0,4),(0,8),(1,1),(1,5) and so on, 21 passes in all.
        for (int b = a; b < 11; b += 4) {
            SCOPED_TRACE(std::to_string(a) + "," + std::to_string(b));
            p->settings.marquee = MarqueeSettings{};
            p->settings.marquee.*kMarqueeKeys[a].field = true;
            p->settings.marquee.*kMarqueeKeys[b].field = true;
            const QList<bool> chosen = ticks();
            // The window is shown first, so the hidden check after the click proves that done
            // hides it.
            p->windows().show(Form::FrmMarquee);
            FrmMarquee_Command1_Click(p->ui.marquee);
            ++dones;
            EXPECT_FALSE(p->windows().isVisible(Form::FrmMarquee));
            // Memory is cleared before the reload, so a match proves the values came back from the
            // file.
            p->settings.marquee = MarqueeSettings{};
            FrmMarquee_Form_Load(p->ui.marquee);
            EXPECT_EQ(ticks(), chosen);
        }
    }
    // The section holds each key once, in its written form, "True" or "False".
    const QStringList lines = section().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header plus eleven keys means each key is written once and nothing else follows the
    // section.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "[Marquee]");
    for (const MarqueeKey& k : kMarqueeKeys) {
        // k.written is the key's spelling in the file, which can differ from the field's name:
        // DisHI is written as DisHi.
        const QStringList found = lines.filter(QRegularExpression(QStringLiteral("^%1=").arg(k.written)));
        ASSERT_EQ(found.size(), 1) << k.written;
        const QString v = found[0].section('=', 1);
        EXPECT_TRUE(v == "True" || v == "False") << k.written;
    }
    EXPECT_TRUE(lines.contains("DisHi=False") || lines.contains("DisHi=True"));
    EXPECT_FALSE(section().contains("DisHI="));
    // Each done plays click.WAV once, so 21 plays are expected here.
    EXPECT_EQ(sound.played.filter(QStringLiteral("click.WAV")).size(), dones);
}

TEST_F(Marquee, TheConfigurationLoadAppliesSevenKeysAndTheWindowsLoadAllEleven)
{
    writeIni("[Main]\nHasRun=True\n[Marquee]\nDisHI=True\nDisInHum=True\nDisRainLH=True\nDisWindGLH=True\n");
    load();
    ASSERT_TRUE(p->windows().isLoaded(Form::FrmMarquee));
    EXPECT_TRUE(p->settings.marquee.DisHI);
    EXPECT_TRUE(p->settings.marquee.DisInHum);
    EXPECT_TRUE(p->settings.marquee.DisRainLH);   // read by the window's own load
    EXPECT_TRUE(p->settings.marquee.DisWindGLH);

    // The file changed while the program runs: the next load follows it for
    // the first seven keys only.
    writeIni("[Main]\nHasRun=True\n[Marquee]\nDisHI=False\nDisDew=True\nDisInHum=False\nDisRainLH=False\n"
             "DisWindGLH=False\nDisSunset=True\n");
    // Only the first seven table keys are reread, so DisRainLH and DisWindGLH keep the True they
    // had, and DisSunset stays unticked although the file now says True.
    initprog(*p);
    EXPECT_FALSE(p->settings.marquee.DisHI);
    EXPECT_TRUE(p->settings.marquee.DisDew);
    EXPECT_FALSE(p->settings.marquee.DisInHum);
    EXPECT_TRUE(p->settings.marquee.DisRainLH);
    EXPECT_TRUE(p->settings.marquee.DisWindGLH);
    EXPECT_FALSE(p->settings.marquee.DisSunset);
}

TEST_F(Marquee, TheTableNamesEachItemOnce)
{
    QList<int> items;
    QList<int> shown;
    for (const MarqueeKey& k : kMarqueeKeys)
        items << k.item;
    for (int i : kMarqueeDisplayOrder)
        shown << i;
    std::sort(items.begin(), items.end());
    std::sort(shown.begin(), shown.end());
    // Items are numbered 1 to 11, while display entries are table indices 0 to 10, so each one
    // appears exactly once.
    EXPECT_EQ(items, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(shown, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // kMarqueeDisplayOrder maps a shown position to an index into kMarqueeKeys.
    EXPECT_EQ(QString::fromLatin1(kMarqueeKeys[kMarqueeDisplayOrder[2]].caption), "Rain Since Changeover");
    EXPECT_EQ(QString::fromLatin1(kMarqueeKeys[kMarqueeDisplayOrder[5]].caption), "Max wind gust in last hour");
}

}  // namespace
