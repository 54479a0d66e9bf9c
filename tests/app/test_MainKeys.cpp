#include "support/ProgramFixture.h"

#include "app/MainKeys.h"

#include <QSet>

namespace {

constexpr MainStep kSteps[] = {MainStep::FirstRun, MainStep::CommsAndUnits, MainStep::Popups, MainStep::Location,
                               MainStep::Aprs,     MainStep::Logging,       MainStep::Rollover};

class MainKeys : public ProgramTest {
protected:
    MainStored readAll()
    {
        clsIniFile ini;
        ini.File = file("Ostrel.ini");
        MainStored out;
        for (MainStep step : kSteps)
            readMainKeys(ini, step, out, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        return out;
    }

    // A value each rule takes as it is, different from every default.
    static QString usable(const MainKey& k)
    {
        switch (k.rule) {
        case KeyRule::Flag:
        case KeyRule::FlagOnUnless: return QLatin1String(k.dflt) == "True" ? "False" : "True";
        case KeyRule::Coordinate: return "-12.5";
        case KeyRule::Port: return "2121";
        case KeyRule::Rollover: return "1445";
        case KeyRule::Text:
        case KeyRule::TrimmedSaved: break;
        }
        return QStringLiteral("v-") + QLatin1String(k.key);
    }
};

// Every field of MainStored has exactly one key.
TEST_F(MainKeys, EveryFieldHasOneKey)
{
    QSet<QString> names;
    QSet<const void*> fields;
    MainStored s;
    for (const MainKey& k : mainKeys()) {
        names.insert(QLatin1String(k.key));
        fields.insert(&(s.*k.field));
    }
    EXPECT_EQ(names.size(), qsizetype(mainKeys().size()));
    EXPECT_EQ(fields.size(), qsizetype(mainKeys().size()));
    EXPECT_EQ(sizeof(MainStored), mainKeys().size() * sizeof(QString));
}

// Each key written is read into its field; nothing is logged.
TEST_F(MainKeys, EveryKeyIsReadBack)
{
    QByteArray text = "[Main]\n";
    for (const MainKey& k : mainKeys())
        text += QByteArray(k.key) + '=' + usable(k).toLatin1() + '\n';
    writeIni(text);
    const MainStored s = readAll();
    for (const MainKey& k : mainKeys())
        EXPECT_EQ(s.*k.field, usable(k)) << k.key;
    EXPECT_TRUE(logLines().isEmpty());
}

// A missing key gives the table's default, silently.
TEST_F(MainKeys, MissingKeysGiveTheirDefaults)
{
    writeIni("[Main]\n");
    const MainStored s = readAll();
    for (const MainKey& k : mainKeys())
        EXPECT_EQ(s.*k.field, QLatin1String(k.dflt)) << k.key;
    EXPECT_TRUE(logLines().isEmpty());
}

// A text the key's rule does not accept is logged once by name; a
// coordinate falls back to "999", every other rule keeps the stored text for
// the load to apply; the APRS texts are written back trimmed.
TEST_F(MainKeys, MalformedValuesAndWriteBacks)
{
    QByteArray text = "[Main]\n";
    int checked = 0;
    for (const MainKey& k : mainKeys()) {
        if (k.rule == KeyRule::Text)
            continue;
        text += QByteArray(k.key) + (k.rule == KeyRule::TrimmedSaved ? "=  padded  \n" : "=bad\n");
        if (k.rule != KeyRule::TrimmedSaved)
            ++checked;
    }
    writeIni(text);
    const MainStored s = readAll();
    const QStringList log = logLines();
    EXPECT_EQ(log.size(), checked);
    for (const MainKey& k : mainKeys()) {
        SCOPED_TRACE(k.key);
        const QString name = QLatin1String(k.key);
        switch (k.rule) {
        case KeyRule::Text: EXPECT_EQ(s.*k.field, QLatin1String(k.dflt)); break;
        case KeyRule::TrimmedSaved:
            EXPECT_EQ(s.*k.field, "padded");
            EXPECT_EQ(ini("Main", name), "padded");
            break;
        case KeyRule::Coordinate:
            EXPECT_EQ(s.*k.field, "999");
            EXPECT_EQ(log.filter(QStringLiteral(" Setting ") + name + QStringLiteral("=\"bad\"")).size(), 1);
            break;
        default:
            EXPECT_EQ(s.*k.field, "bad");
            EXPECT_EQ(log.filter(QStringLiteral(" Setting ") + name + QStringLiteral("=\"bad\"")).size(), 1);
        }
    }
}

}  // namespace
