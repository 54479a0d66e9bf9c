// The real program against the station simulator, with a folder of page
// templates, the WML template and the text template: the FTP schedule's first
// cycle and the first minute's tick write every output file, holding the
// readings the simulator sends as the main window shows them.
#include "support/Peers.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

TEST(PublishingProcess, EveryOutputFileIsWrittenWithTheReadingsShown)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString link = home.filePath("station");
    ScopedProcess sim(OSTREL_SIM_BINARY, {"--link", link, "--temp", "-3.2", "--humidity", "71", "--pressure", "998",
                                          "--wind", "2", "--direction", "90"});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(waitForFile(link));

    writeFile(home.filePath("Ostrel.ini"),
              "[Main]\r\nHasRun=True\r\nfcom1=True\r\nfTempC=True\r\nfTempF=False\r\nfWindkph=True\r\n"
              "fWindmph=False\r\nfBarhpa=True\r\nfBarmb=False\r\nfRainmm=True\r\nfRainin=False\r\n"
              "Latitude=51.5083\r\nLongitude=-0.1275\r\nWebComment=Roof station\r\n"
              "[FTP]\r\nLocalSave=True\r\nFTPRemoteFile=index.html\r\nFTPHours=0\r\nFTPMins=1\r\n"
              "APRSuser=CW0001\r\n");
    writeFile(home.filePath("myhtml.html"), "T ~~WEBOUTTEMP~~ H ~~WEBOSHUMID~~ B ~~WEBBAROMTR~~\r\n");
    writeFile(home.filePath("myhtml150.html"), "<p>~~WEBCOMMENT~~</p>\r\n");
    writeFile(home.filePath("ostrelwap.wml"), "<p>~~WEBOUTTEMP~~</p>\r\n");
    writeFile(home.filePath("wxtexttemplate.txt"), "Outside ~~WEBOUTTEMP~~\r\n");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OSTREL_HOME", home.path());
    env.insert("OSTREL_COM1", link);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TZ", "UTC0");
    env.insert("LC_ALL", "C.UTF-8");  // the pages expected are the C locale's numbers
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(OSTREL_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(HungMs));

    // The first cycle comes on the schedule's fourth counted 10-s tick, the
    // export on TimUI's first minute.
    const QStringList outputs{"osrxauto.html", "index150.html", "wx.wml",     "ostrelraw.txt", "OstrelData.txt",
                              "OstrelData.csv", "wxtext.txt",    "ostrelUI.txt", "APRS.txt"};
    const bool all = QTest::qWaitFor([&] {
        for (const QString& name : outputs)
            if (!QFile::exists(home.filePath(name)))
                return false;
        return true;
    }, 100000);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(HungMs));
    QStringList missing;
    for (const QString& name : outputs)
        if (!QFile::exists(home.filePath(name)))
            missing << name;
    ASSERT_TRUE(all) << "missing: " << missing.join(", ").toStdString() << "\n"
                     << readFile(home.filePath("osrprog.log")).toStdString();

    // The main window's boxes show "-3.2 °C", "71 %" and "998 hPa"; the files are 8-bit text.
    EXPECT_EQ(readFile(home.filePath("osrxauto.html")), "T -3.2 \xB0" "C H 71 % B 998 hPa\r\n");
    EXPECT_EQ(readFile(home.filePath("index150.html")), "<p>Roof station</p>\r\n");
    EXPECT_EQ(readFile(home.filePath("wx.wml")), "<p>-3.2 Deg.C</p>\r\n");
    EXPECT_EQ(readFile(home.filePath("wxtext.txt")), "Outside -3.2 \xB0" "C\r\n");
    const QList<QByteArray> raw = readFile(home.filePath("ostrelraw.txt")).chopped(2).split('|');
    ASSERT_EQ(raw.size(), 39);
    EXPECT_EQ(raw[5], "-3.2");
    EXPECT_EQ(raw[6], "71");
    EXPECT_EQ(raw[37], raw[2] + " UTC");  // station time and UTC agree in UTC0
    const QList<QByteArray> data = readFile(home.filePath("OstrelData.txt")).chopped(2).split(',');
    ASSERT_EQ(data.size(), 34);
    EXPECT_EQ(data[0], "-3.2");
    EXPECT_EQ(data[4], "998");
    EXPECT_EQ(readFile(home.filePath("OstrelData.csv")), readFile(home.filePath("OstrelData.txt")));
    const QByteArray ui = readFile(home.filePath("ostrelUI.txt"));
    EXPECT_TRUE(ui.contains("090/004g005t026") && ui.contains("b09980h71OTL")) << ui.toStdString();
    const QByteArray aprs = readFile(home.filePath("APRS.txt"));
    EXPECT_TRUE(aprs.startsWith("CW0001>APRS,TCPXX*,qAX,CW0001:@")) << aprs.toStdString();
    EXPECT_TRUE(aprs.contains("z5130.50N/00007.65W_090/004g005t026")) << aprs.toStdString();
}

}  // namespace
