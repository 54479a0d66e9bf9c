#pragma once
// A program without widgets in a fresh program folder, with a scripted serial
// port and the platform doubles.
#include "station/StationRecords.h"
#include "support/FakeCommPort.h"
#include "support/RaisedNotices.h"
#include "support/TestEnv.h"

#include "app/Program.h"

#include <memory>

class ProgramTest : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file ("[Main]\r\n..." text, CR LF added to bare LF).
    void writeIni(const QByteArray& text);
    QString ini(const QString& section, const QString& key) const;
    // Lines of osrprog.log.
    QStringList logLines() const;
    // The Comms/Files dialog shown on a first run (or after a port error) is
    // answered with Done after act() has run.
    void answerCommsDialog(std::function<void()> act = {});
    // Runs the main window's load.
    void load();
    // A new program on the program folder, with a fresh port, loaded.
    void startLoaded();
    // A loaded program ends as the desktop closes it and starts again on the
    // same program folder.
    void restartLoaded();
    // The block through the serial port with the station's clock (and the
    // computer's) at t.
    void receiveAt(const QDateTime& t, stationtest::Block b);

    // Every notice p raised (recorded again by a test that makes p anew).
    RaisedNotices raised;
    std::unique_ptr<Program> p;
    FakeCommPort* port = nullptr;
};
