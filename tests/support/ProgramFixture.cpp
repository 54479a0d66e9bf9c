/*
 * Test fixture around a Program built with a FakeCommPort. SetUp and startLoaded make the program
 * on the fixture's Ostrel.ini and record its notices. port is a non-owning pointer to the fake
 * that the program owns. restartLoaded unloads and destroys the program, then builds and loads it
 * again on the same folder. Other helpers write and read the settings file and the log, and feed
 * blocks through the fake port at a set clock time.
 */
#include "support/ProgramFixture.h"
#include "support/ProgramLog.h"

#include "app/MainLoad.h"
#include "setup/CommsFiles.h"

void ProgramTest::SetUp()
{
    TestEnv::SetUp();
    auto fake = std::make_unique<FakeCommPort>();
    // The pointer is taken before the move because the program owns the port afterwards; port is
    // valid only while p lives.
    port = fake.get();
    p = std::make_unique<Program>(nullptr, std::move(fake));
    p->IniFile.File = file("Ostrel.ini");
    raised.record(p->windows());
    // The output timers that every block starts get the intervals the main
    // window's load gives them, so a test that yields does not run their jobs
    // on every pass (a timer without an interval fires at once).
    p->publishing.TimerFTP.setInterval(10000);
    p->publishing.TimUI.setInterval(60000);
    p->netServices.timWU.setInterval(60000);
}

void ProgramTest::TearDown()
{
    p.reset();
    TestEnv::TearDown();
}

void ProgramTest::writeIni(const QByteArray& text)
{
    QByteArray t = text;
    // CR LF becomes LF first so the second replace does not double it: "a\r\nb\n" ends as
    // "a\r\nb\r\n".
    t.replace("\r\n", "\n").replace("\n", "\r\n");
    write("Ostrel.ini", t);
}

QString ProgramTest::ini(const QString& section, const QString& key) const
{
    // A missing key reads as "<missing>", which tells it apart from an empty value.
    return p->IniFile.GetSetting(section, key, QStringLiteral("<missing>"));
}

QStringList ProgramTest::logLines() const
{
    return logLinesOf(read("osrprog.log"));
}

void ProgramTest::answerCommsDialog(std::function<void()> act)
{
    // This replaces any earlier onShow handler; only Form2 is answered.
    p->windows().onShow = [this, act](Form f) {
        if (f != Form::Form2)
            return;
        if (act)
            act();
        Form2_Command1_Click(p->setup);
    };
}

void ProgramTest::load()
{
    Form_Load(*p);
}

void ProgramTest::restartLoaded()
{
    // The unload runs before the reset, as when the desktop closes the program.
    p->desktop.calls.Form_Unload();
    p.reset();
    startLoaded();
}

void ProgramTest::startLoaded()
{
    auto fake = std::make_unique<FakeCommPort>();
    port = fake.get();
    p = std::make_unique<Program>(nullptr, std::move(fake));
    p->IniFile.File = file("Ostrel.ini");
    raised.record(p->windows());
    load();
}

void ProgramTest::receiveAt(const QDateTime& t, stationtest::Block b)
{
    clock.time = t;
    const QTime h = t.time();
    // The block carries t's day, month and time of day; the year is not passed on.
    port->receive(b.date(t.date().day(), t.date().month()).time(h.hour(), h.minute(), h.second()).bytes());
}
