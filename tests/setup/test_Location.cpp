/*
 * Tests the location dialog's rules and the map plotting. mapPoint turns whole degrees into pixels
 * on a 721 by 360 map, and GeoPlot places the crosshair and the marker. The tests also cover the
 * Verify, Accept, Cancel and mode-switch handlers of Ostrellatlong, which act on the shared
 * LocationDialogState. Each test loads settings through the fixture and calls Form_Activate before
 * the handlers, as showing the dialog would. It then writes Text[3..8], Check1 (south) and Check2
 * (east) directly and reads back latdec, longdec, verified, focusBox and the crosshair fields.
 */
#include "setup/SetupFixture.h"

#include "setup/GeoPlot.h"
#include "setup/LocationRules.h"

namespace {

using Location = SetupTest;

// Expected x is 360 plus twice the longitude and y is 180 minus twice the latitude, so 151,-34
// gives 662,248. The cases at -180 and -90 expect 1 and 359 rather than 0 and 360, so the left and
// bottom edges are held one pixel inside.
TEST(GeoPlot, PlacesPositionsOnThe721By360Map)
{
    struct Case {
        int lon, lat, x, y;
    };
    const Case cases[] = {
        {0, 0, 360, 180},     {151, -34, 662, 248}, {-74, 41, 212, 98}, {180, 90, 720, 0},
        {-180, -90, 1, 359},  {-1, 0, 358, 180},    {1, 0, 362, 180},   {0, 1, 360, 178},
        {0, -1, 360, 182},    {-179, 89, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon << "," << c.lat);
        const QPoint pt = ModGeoplot::mapPoint(721, 360, c.lon, c.lat);
        EXPECT_EQ(pt.x(), c.x);
        EXPECT_EQ(pt.y(), c.y);
    }
}

TEST_F(Location, GeoPlotMovesTheCrossHairAndTheMarker)
{
    // 151,-34 puts the crosshair at 662,248, as in the mapPoint case, and the marker's corner is
    // expected 5 pixels left of and 7 above that point.
    loadWith();
    ModGeoplot::GeoPlot(p->setup, 151, -34);
    const LocationDialogState& d = p->setupDialogs.locationDialog;
    EXPECT_EQ(d.Line1X, 662);
    EXPECT_EQ(d.Line2Y, 248);
    EXPECT_EQ(d.Shape1Left, 657);
    EXPECT_EQ(d.Shape1Top, 241);
}

// One Verify case, with t3..t8 going to Text[3..8]. In decimal mode Text3 and Text4 are latitude
// and longitude. Otherwise they are degrees, Text5/Text6 minutes and Text7/Text8 seconds, so 51 30
// 0 by 0 7 39 gives 51.5 and -0.1275.
struct Entry {
    bool decimal;
    const char* t3;
    const char* t4;
    const char* t5;
    const char* t6;
    const char* t7;
    const char* t8;
    bool south, east;
    const char* latdec;  // nullptr: the check fails
    const char* longdec;
    const char* message;  // the first box shown, if any
    // The number of the Text box expected to get focus after a failure, or 0 when none does, as in
    // the type-mismatch cases.
    int focus;
};

TEST_F(Location, VerifyChecksConvertsAndMarks)
{
    // Decimal results keep the typed text, with a comma read as a point; degree results have six
    // decimals. South negates latitude and a cleared East negates longitude, but zero stays
    // unsigned. In degree mode each axis is checked on its own, so a bad latitude still fills
    // longdec. The range applies to the total, so 90 degrees 30 minutes fails while 10 60 60
    // passes as 11.016667.
    const Entry cases[] = {
        {true, "0", "0", "", "", "", "", false, true, "0", "0", nullptr, 0},
        {true, "90", "180", "", "", "", "", false, true, "90", "180", nullptr, 0},
        {true, "90.01", "10", "", "", "", "", false, true, nullptr, nullptr, "Input needs to be between 0 and 90.", 3},
        {true, "10", "180.5", "", "", "", "", false, true, nullptr, nullptr, "Input needs to be between 0 and 180.", 4},
        {true, "33.865", "151.2", "", "", "", "", true, true, "-33.865", "151.2", nullptr, 0},
        {true, "33.865", "151.2", "", "", "", "", true, false, "-33.865", "-151.2", nullptr, 0},
        {true, "0", "0", "", "", "", "", true, false, "0", "0", nullptr, 0},
        {true, "51,5", "0,25", "", "", "", "", false, false, "51.5", "-0.25", nullptr, 0},
        {true, "", "1", "", "", "", "", false, true, nullptr, nullptr, "Error Number: 13\r\nDescription: Type mismatch", 0},
        {true, "north", "1", "", "", "", "", false, true, nullptr, nullptr, "Error Number: 13\r\nDescription: Type mismatch", 0},
        {false, "51", "0", "30", "7", "0", "39", false, false, "51.500000", "-0.127500", nullptr, 0},
        {false, "0", "0", "30", "0", "0", "0", true, true, "-0.500000", "0.000000", nullptr, 0},
        {false, "0", "0", "0", "0", "0", "0", true, false, "0.000000", "0.000000", nullptr, 0},
        {false, "10", "20", "60", "60", "60", "60", false, true, "11.016667", "21.016667", nullptr, 0},
        {false, "", "", "", "", "", "", false, true, "0.000000", "0.000000", nullptr, 0},
        {false, "10", "20", "x", "0", "0", "0", false, true, nullptr, "20.000000", "Input must be numeric.", 5},
        {false, "91", "20", "0", "0", "0", "0", false, true, nullptr, "20.000000", "Input needs to be between 0 and 90.", 3},
        {false, "10", "20", "0", "61", "0", "0", false, true, "10.000000", nullptr, "Input needs to be between 0 and 60.", 6},
        {false, "10", "181", "0", "0", "0", "0", false, true, "10.000000", nullptr, "Input needs to be between 0 and 180.", 4},
        {false, "10", "20", "0", "0", "-1", "0", false, true, nullptr, "20.000000", "Input needs to be between 0 and 60.", 7},
        {false, "90", "0", "30", "0", "0", "0", false, true, nullptr, "0.000000", "Input needs to be between 0 and 90.", 3},
    };
    for (const Entry& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimal << " " << c.t3 << " " << c.t4 << " " << c.t5);
        // A fresh Program for each case, so dialog state from an earlier case does not carry over.
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        loadWith();
        LocationDialogState& d = p->setupDialogs.locationDialog;
        Ostrellatlong_Form_Activate(p->setup);
        Ostrellatlong_setCheck3(p->setup, c.decimal);
        const char* texts[6] = {c.t3, c.t4, c.t5, c.t6, c.t7, c.t8};
        for (int i = 0; i < 6; ++i)
            d.Text[3 + i] = QString::fromLatin1(texts[i]);
        d.Check1 = c.south;
        d.Check2 = c.east;
        const bool ok = Ostrellatlong_Command2_Click(p->setup);
        // Verify succeeds only when both coordinates convert, and verified mirrors that result.
        EXPECT_EQ(ok, c.latdec && c.longdec);
        EXPECT_EQ(d.verified, ok);
        EXPECT_EQ(d.latdec, c.latdec ? c.latdec : "");
        EXPECT_EQ(d.longdec, c.longdec ? c.longdec : "");
        if (c.message) {
            ASSERT_FALSE(boxes.shown.isEmpty());
            EXPECT_EQ(boxes.shown[0].text, c.message);
            EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::OK);
        } else {
            EXPECT_TRUE(boxes.shown.isEmpty());
        }
        EXPECT_EQ(d.focusBox, c.focus);
        // On success the crosshair is expected at the mapPoint of the results rounded to whole
        // degrees.
        if (ok) {
            const QPoint pt = ModGeoplot::mapPoint(721, 360, int(std::lrint(d.longdec.toDouble())),
                                                   int(std::lrint(d.latdec.toDouble())));
            EXPECT_EQ(d.Line1X, pt.x());
            EXPECT_EQ(d.Line2Y, pt.y());
        }
    }
}

// std::lrint rounds halves to even in the default mode, so latitude 51.5 becomes 52 and longitude
// 50.5 becomes 50, giving Line2Y 76 and Line1X 460.
TEST_F(Location, MarkRoundsHalvesToEven)
{
    loadWith();
    Ostrellatlong_Form_Activate(p->setup);
    Ostrellatlong_setCheck3(p->setup, true);
    LocationDialogState& d = p->setupDialogs.locationDialog;
    d.Text[3] = "51.5";
    d.Text[4] = "50.5";
    d.Check2 = true;
    ASSERT_TRUE(Ostrellatlong_Command2_Click(p->setup));
    EXPECT_EQ(d.Line2Y, (90 - 52) * 2);
    EXPECT_EQ(d.Line1X, 50 * 2 + 360);
}

// Text3 and an earlier GeoPlot are set first to show that activating with no stored position
// overwrites them: every box reads 0 and the crosshair returns to 360,180, the mapPoint of 0,0.
TEST_F(Location, OpeningWithoutAPositionShowsZerosAndOffersNoAccept)
{
    loadWith();
    LocationDialogState& d = p->setupDialogs.locationDialog;
    d.Check3 = false;
    d.Text[3] = "12";
    ModGeoplot::GeoPlot(p->setup, 100, 40);
    p->windows().show(Form::Ostrellatlong);
    Ostrellatlong_Form_Activate(p->setup);
    for (int i = 3; i <= 8; ++i)
        EXPECT_EQ(d.Text[i], "0") << i;
    EXPECT_FALSE(d.Check3);  // the input mode as it was
    EXPECT_EQ(d.Line1X, 360);
    EXPECT_EQ(d.Line2Y, 180);
    EXPECT_FALSE(d.verified);
    const QByteArray before = read("Ostrel.ini");
    Ostrellatlong_Command1_Click(p->setup);  // Accept is not available: nothing is stored
    EXPECT_EQ(read("Ostrel.ini"), before);
    EXPECT_EQ(p->settings.location.Latitude, "999");
    EXPECT_TRUE(p->windows().isVisible(Form::Ostrellatlong));
    Ostrellatlong_Command3_Click(p->setup);
    EXPECT_FALSE(p->windows().isVisible(Form::Ostrellatlong));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(sound.played.isEmpty());  // the dialog's buttons play nothing
}

// The stored -33.865000 opens in decimal mode as 33.865 with South and East set and already
// verified. Accept therefore closes the dialog and writes back the verified text -33.865 rather
// than the padded form.
TEST_F(Location, OpeningWithAPositionVerifiesItAndAcceptStoresItAgain)
{
    loadWith("Latitude=-33.865000\nLongitude=151.2\n");
    LocationDialogState& d = p->setupDialogs.locationDialog;
    p->windows().show(Form::Ostrellatlong);
    Ostrellatlong_Form_Activate(p->setup);
    EXPECT_TRUE(d.Check3);
    EXPECT_EQ(d.Text[3], "33.865");
    EXPECT_EQ(d.Text[4], "151.2");
    EXPECT_TRUE(d.Check1);
    EXPECT_TRUE(d.Check2);
    EXPECT_TRUE(d.verified);
    EXPECT_EQ(d.Line1X, 662);
    EXPECT_EQ(d.Line2Y, 248);
    Ostrellatlong_Command1_Click(p->setup);
    EXPECT_FALSE(p->windows().isVisible(Form::Ostrellatlong));
    EXPECT_EQ(p->settings.location.Latitude, "-33.865");
    EXPECT_EQ(p->settings.location.Longitude, "151.2");
    const QString text = iniText();
    EXPECT_TRUE(text.contains("\nLatitude=-33.865\nLongitude=151.2\n")) << text.toStdString();

    // A west longitude opens with East clear.
    writeIni("[Main]\nHasRun=True\nLatitude=51.5\nLongitude=-0.1275\n");
    p->settings.location = {"51.5", "-0.1275"};
    Ostrellatlong_Form_Activate(p->setup);
    EXPECT_FALSE(d.Check1);
    EXPECT_FALSE(d.Check2);
    EXPECT_EQ(d.Text[4], "0.1275");
    EXPECT_EQ(d.longdec, "-0.1275");
}

// setCheck3 resets Text3..Text8 to 0 only when the mode actually changes.
TEST_F(Location, SwitchingTheInputModeClearsTheBoxes)
{
    loadWith();
    LocationDialogState& d = p->setupDialogs.locationDialog;
    for (int i = 3; i <= 8; ++i)
        d.Text[i] = "7";
    Ostrellatlong_setCheck3(p->setup, true);
    for (int i = 3; i <= 8; ++i)
        EXPECT_EQ(d.Text[i], "0");
    d.Text[3] = "9";
    Ostrellatlong_setCheck3(p->setup, true);  // no change, no switch
    EXPECT_EQ(d.Text[3], "9");
    Ostrellatlong_setCheck3(p->setup, false);
    EXPECT_EQ(d.Text[3], "0");
}

// After a failed second Verify the last good latdec remains but verified is false, so Accept
// neither closes the dialog nor writes Latitude.
TEST_F(Location, AFailedVerifyWithdrawsAccept)
{
    loadWith();
    LocationDialogState& d = p->setupDialogs.locationDialog;
    Ostrellatlong_Form_Activate(p->setup);
    d.Text[3] = "51";
    d.Text[5] = "30";
    ASSERT_TRUE(Ostrellatlong_Command2_Click(p->setup));
    d.Text[5] = "75";
    EXPECT_FALSE(Ostrellatlong_Command2_Click(p->setup));
    EXPECT_FALSE(d.verified);
    EXPECT_EQ(d.latdec, "51.500000");  // kept from the last success
    p->windows().show(Form::Ostrellatlong);
    Ostrellatlong_Command1_Click(p->setup);
    EXPECT_TRUE(p->windows().isVisible(Form::Ostrellatlong));
    EXPECT_EQ(ini("Main", "Latitude"), "<missing>");
}

}  // namespace
