#include "PublishWorld.h"

#include <QFile>
#include <gtest/gtest.h>

#include <ctime>

namespace {

const QString deg = QStringLiteral("\u00B0");

}  // namespace

void PublishWorld::fill(Units u)
{
    const bool metric = u == Units::Metric;
    clock.dtvar = QDateTime(QDate(2026, 12, 13), QTime(18, 5, 9));
    clock.logtime = clock.WebTime = QStringLiteral("18:05:09");
    clock.logdate = clock.WebDate = QStringLiteral("13");
    clock.logmonth = clock.WebMonth = QStringLiteral("December");

    reading.rdatmonth = QStringLiteral("December");
    reading.rdatwindad = QStringLiteral("220");
    reading.rdatwindas = QStringLiteral("03.1");
    reading.rdatwindgs = QStringLiteral("05.4");
    reading.rdatotempsign = QStringLiteral("+");
    reading.rdatotemp = QStringLiteral("12.3");
    reading.rdatbarometer = QStringLiteral("1013");
    reading.rdathumidity = QStringLiteral("87");
    reading.rdattotrain = QStringLiteral("0123");
    decoded.avgMS = 3.1;
    decoded.gustMS = 5.4;
    decoded.avgDeg = decoded.gustDeg = 220;
    decoded.outdoorC = 12.3;
    decoded.pressureHPa = 1013;
    decoded.outdoorRH = 87;
    decoded.rainTotalMM = 123;

    units.temp = metric ? TempUnit::C : TempUnit::F;
    units.rain = metric ? RainUnit::mm : RainUnit::in;
    units.wind = metric ? WindUnit::kph : WindUnit::knots;
    units.pressure = metric ? PressureUnit::hpa : PressureUnit::inhg;
    units.tmidnight = "False";
    units.tnineam = "True";
    units.tunit = metric ? QStringLiteral(" ") + deg + "C" : QStringLiteral(" ") + deg + "F";
    units.wunit = metric ? "km/h" : "KT";
    units.wcorr = metric ? 3.6 : 1.96936;
    units.bunit = metric ? "hPa" : "In.Hg";
    units.bcorr = metric ? 1 : 0.029528750668088;
    units.runit = metric ? "mm" : "In.";
    units.rcorr = metric ? 1 : 0.0393700787401575;

    const QString t = units.tunit;
    auto temp = [&](const char* c, const char* f) { return QString::fromLatin1(metric ? c : f) + t; };
    const QString w = QStringLiteral(" ") + units.wunit;
    auto wind = [&](const char* k, const char* kt) { return QString::fromLatin1(metric ? k : kt); };

    // Current readings: the station-unit texts, then the display texts.
    cc.rawostemp = "+12.3";
    cc.rawoshum = "87";
    cc.rawintemp = "21.5";
    cc.rawinhum = "45";
    cc.rawbaro = "1013";
    cc.rawdew = "10.2";
    cc.rawhind = metric ? "12.3" : "27.3";  // the heat index shows only in the imperial set
    cc.rawchill = "-2.5";
    cc.rawwindas = "3.1";
    cc.rawrainr = 1.5;
    cc.rawtotr = "123.4";
    cc.rawwetbulb = "11.1";
    cc.rawNumber = {12.3, 21.5, metric ? 12.3 : 27.3, 10.2, 11.1, -2.5, 1013, 3.1, 123.4, std::nullopt};
    cc.rawpeakgust = 6.2;
    cc.webpeakgust = 6.2;
    cc.dumptrend = "1";
    cc.dumpwindgdr = "225";
    cc.dumpwindad = "220";
    cc.dumpoutlook = "3";

    cc.WebOSTemp = temp("12.3", "54.1");
    cc.WebInTemp = temp("21.5", "70.7");
    cc.WebOSHumid = "87 %";
    cc.WebInHumid = "45 %";
    cc.WebHeatInd = metric ? QString() : QStringLiteral("81.2") + t;
    cc.WebDewPoint = temp("10.2", "50.4");
    cc.WebWindChill = temp("-2.5", "27.5");
    cc.numWebWindChill = wind("-2.5", "27.5");
    cc.WebBaro = metric ? QStringLiteral("1013 hPa") : QStringLiteral("29.91 In.Hg");
    cc.WebBarTrend = "Steady";
    cc.WebForecast = "Partly cloudy";
    cc.WebWindG = wind("19.4", "10.6") + w;
    cc.numWebWindG = wind("19.4", "10.6");
    cc.WebWindAv = wind("11.2", "6.1") + w;
    cc.numWebWindAv = wind("11.2", "6.1");
    cc.WebWinDir = QStringLiteral("225") + deg;
    cc.numWebWinDir = "225";
    cc.WebWindAvD = QStringLiteral("220") + deg;
    cc.numWebWindAvD = "220";
    cc.WindAvOrd = "SW";
    cc.WindGsOrd = "SW";
    cc.WindAvOrf = "South West";
    cc.WindGsOrf = "South West";
    cc.WebRainRate = metric ? QStringLiteral("1.5 mm/hr") : QStringLiteral("0.06 In./hr");
    cc.WebTotRain = metric ? QStringLiteral("123.4 mm") : QStringLiteral("4.86 In.");
    cc.TxtOShi.Text = temp("14.1", "57.4");
    cc.TxtOSLo.Text = temp("-3.0", "26.6");
    cc.TxtOsHumHi.Text = "98 %";
    cc.TxtOsHumLo.Text = "31 %";
    cc.TxtWindHiG.Text = wind("54.7", "29.9") + w;

    cc.dumpostemp = metric ? "12.3" : "54.1";
    cc.dumposhum = "87";
    cc.dumpintemp = metric ? "21.5" : "70.7";
    cc.dumpinhum = "45";
    cc.dumpbaro = metric ? "1013" : "29.91";
    cc.dumpdew = metric ? "10.2" : "50.4";
    cc.dumphind = metric ? "12.3" : "81.2";
    cc.dumpchill = metric ? "-2.5" : "27.5";
    cc.dumpwindgs = wind("19.4", "10.6");
    cc.dumpwindas = wind("11.2", "6.1");
    cc.dumprainr = metric ? "1.5" : "0.06";
    cc.dumptotr = metric ? "123.4" : "4.86";

    ring.RainLastHour = metric ? QStringLiteral("0.5 mm") : QStringLiteral("0.02 In.");
    ring.rawrainlh = "0.5";
    ring.rawrainlhNumber = 0.5;

    // Today's and yesterday's extremes.
    ext.rawdouthitemp = "14.1";
    ext.rawdoutlotemp = "-5.5";
    ext.rawmaxbar = "1021.0";
    ext.rawminbar = "985.0";
    ext.rawwindmax = "10";
    ext.rawrainratemax = "12.7";
    ext.rawraintoday = "2.5";
    ext.rawNumber.maxbar = 1021.0;
    ext.rawNumber.minbar = 985.0;
    ext.rawNumber.windmax = 10;
    ext.rawNumber.rainratemax = 12.7;
    ext.rawNumber.raintoday = 2.5;
    ext.TxtTempMax.Text = temp("14.1", "57.4") + " at 13:42";
    ext.TxtTempMin.Text = temp("-5.5", "22.1") + " at 06:10";
    ext.TxtHumMax.Text = "98% at 05:12";
    ext.TxtHumMin.Text = "61% at 13:40";
    ext.TxtGustMax.Text = wind("36", "19.7") + w + " at 11:02";
    ext.TxtBarMax.Text = (metric ? QStringLiteral("1021 hPa") : QStringLiteral("30.15 In.Hg")) + " at 00:10";
    ext.TxtBarMin.Text = (metric ? QStringLiteral("985 hPa") : QStringLiteral("29.09 In.Hg")) + " at 17:55";
    ext.TxtRainMax.Text = (metric ? QStringLiteral("12.7 mm/hr") : QStringLiteral("0.5 In./hr")) + " at 09:31";
    ext.TxtRainToday.Text = metric ? "2.5 mm" : "0.1 In.";
    ext.TxtRainYest.Text = metric ? "0 mm" : "0 In.";
    ext.TxtYTempMax.Text = "- No Data Available -";
    ext.TxtYTempMin.Text = "- No Data Available -";
    ext.TxtYHumMax.Text = "- No Valid Data -";
    ext.TxtYHumMin.Text = "- No Valid Data -";
    ext.TxtYGustMax.Text = "- No Data Available -";
    ext.TxtYBarMax.Text = "- No Data Available -";
    ext.TxtYBarMin.Text = "- No Data Available -";
    ext.TxtYRainMax.Text = "- No Data Available -";

    // The additional-data window: today's dew point, chill, heat index and
    // indoor extremes, yesterday's (none yet), wet bulb, depression, cloud base.
    additional[1].Text = temp("10.9", "51.6") + " at 14:10";
    additional[2].Text = temp("-6.1", "21") + " at 06:02";
    additional[3].Text = temp("-9.8", "14.4") + " at 06:12";
    additional[4].Text = "n.a.";
    additional[5].Text = temp("22.4", "72.3") + " at 15:00";
    additional[6].Text = temp("19.8", "67.6") + " at 04:30";
    for (int i = 7; i <= 12; ++i)
        additional[i].Text = "- No Data Available -";
    additional[13].Text = temp("11.1", "52");
    additional[14].Text = temp("1.2", "2.2");
    additional[15].Text = "262 meters.";

    rain.LastRain = metric ? 2.5 : 0.1;
    rain.DaySinceRain = 0;
    rain.rguirainstr = "r002";

    graph.WindGustLH = wind("25.2", "13.8") + w;
    graph.numWindGustLH = wind("25.2", "13.8");
    graph.rainslm = 3.3;
    ext.WebRainToday = ext.TxtRainToday.Text;
    ext.dumpraintoday = metric ? "2.5" : "0.1";
    ext.rawdinhitemp = "22.4";
    ext.rawdinlotemp = "19.8";
    ext.rawdewmax = "10.9";
    ext.rawdewmin = "-6.1";
    ext.rawchillmin = "-9.8";
    ext.rawhimax = "";
    ext.rawNumber.tempMax = 14.1;
    ext.rawNumber.tempMin = -5.5;
    ext.rawNumber.inMax = 22.4;
    ext.rawNumber.inMin = 19.8;
    ext.rawNumber.dewMax = 10.9;
    ext.rawNumber.dewMin = -6.1;
    ext.rawNumber.chillMin = -9.8;
    sun.websunrise = " was at 08:01";
    sun.websunset = " was at 15:53";
    sun.twebsunrise = " will be at 08:02";
    sun.twebsunset = " will be at 15:53";
    sun.numwebsunrise = "08:01";
    sun.numwebsunset = "15:53";
    sun.numtwebsunrise = "08:02";
    sun.numtwebsunset = "15:53";
    sun.webtwstart = " started at 07:20";
    sun.webtwend = " will end at 16:34";
    sun.nwebtwstart = "07:20:11";
    sun.nwebtwend = "16:34:02";
    sun.websolarnoon = "11:57";
    sun.webvislight = "9 hours 14 minutes";
    sun.webdaylength = "7 hours 52 minutes";

    settings.location.Latitude = "51.5083";
    settings.location.Longitude = "-0.1275";
    settings.comments.WebComment = "Station on the roof";
    settings.internet.mail.MailTitle = "Weather at the coast";
    settings.internet.ftp.FTPRemoteFile = "index.html";
    settings.internet.ftp.FTPHours = "0";
    settings.internet.ftp.FTPMins = "10";
    settings.internet.weathernet.APRSuser = "CW0001";

    state.cotime = "9.00 am";
    upload.FTPMinutes = 10;
    keepBoxNumbers();
}

void PublishWorld::keepBoxNumbers()
{
    auto shows = [](const QString& text) { return num::Shown{num::val(text)}; };
    records::TodayBoxNumbers& n = ext.boxNumber;
    n.tempMax = shows(ext.TxtTempMax.Text);
    n.tempMin = shows(ext.TxtTempMin.Text);
    n.humMax = shows(ext.TxtHumMax.Text);
    n.humMin = shows(ext.TxtHumMin.Text);
    n.rainMax = shows(ext.TxtRainMax.Text);
    n.barMax = shows(ext.TxtBarMax.Text);
    n.barMin = shows(ext.TxtBarMin.Text);
    n.gustMax = shows(ext.TxtGustMax.Text);
    n.dewMax = shows(additional[1].Text);
    n.dewMin = shows(additional[2].Text);
    n.chillMin = shows(additional[3].Text);
    n.hiMax = shows(additional[4].Text);
    n.inMax = shows(additional[5].Text);
    n.inMin = shows(additional[6].Text);
    cc.wetbulbBoxNumber = shows(additional[13].Text);
}

void PublishWorld::sensorErrors()
{
    sensors.pewgerr = true;
    sensors.peoterr = true;
    sensors.peoherr = true;
    cc.WebOSTemp = cc.WebOSHumid = cc.WebWindG = cc.WebWindAv = "Error";
    cc.dumpostemp = cc.dumposhum = cc.dumpwindgs = cc.dumpwindas = "Error";
    ext.TxtTempMax.Text = "Error";
    ext.TxtHumMax.Text = "Error";
    keepBoxNumbers();
}

TimeZoneScope::TimeZoneScope(const char* tz) : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", tz);
    tzset();
}

TimeZoneScope::~TimeZoneScope()
{
    if (had_)
        qputenv("TZ", saved_);
    else
        qunsetenv("TZ");
    tzset();
}

namespace {

QString dataPath(const QString& name)
{
    return QStringLiteral(OSTREL_SOURCE_DIR "/tests/publish/data/") + name;
}

}  // namespace

QByteArray testData(const QString& name)
{
    QFile f(dataPath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

void expectGolden(const QString& name, const QByteArray& actual)
{
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDEN")) {
        QFile f(dataPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    const QByteArray expected = testData(name);
    EXPECT_EQ(actual, expected) << "golden file " << name.toStdString()
                                << " differs; OSTREL_UPDATE_GOLDEN=1 rewrites it";
}
