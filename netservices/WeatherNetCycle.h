#pragma once
// The weather-network upload cycle `wunderground`: one GET to Weather
// Underground and one to Weatherforyou with the latest reading, then the
// APRS-IS session; and timWU's minute count that starts it.
#include "core/Job.h"
#include "core/JobRules.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "netservices/DialUp.h"
#include "netservices/NetDesk.h"
#include "netservices/UploadCredentials.h"
#include "netservices/WeatherNetQuery.h"
#include "publish/UiWeather.h"
#include "publish/UtcTexts.h"
#include "station/StationReading.h"
#include "station/StationState.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Inet;
struct InetReply;
}

namespace netservices {

// What the cycle reads of the program's run: its life cycle, whether it is a
// LAN client, and the other long jobs (the hang-up waits for them).
struct WeatherNetRun {
    const RunState& run;     // fullystarted, ProgramClosing
    const bool& lanClient;   // Form2.Check2
    const JobRules& jobs;
};

// The latest reading and the checks run on it before its values are taken.
struct WeatherNetReading {
    const StationReading& decoded;
    const StationClock& clock;
    CurrentConditions& cc;  // wupeakgust is reset by the cycle; the dew point
    const SensorStatus& sensors;
    publish::SensorCheckCalls checks;
};

// What the cycle keeps between runs (the program owns it; the main
// window's load starts it afresh).
struct WeatherNetState {
    int wundercount = 0;
    WeatherNetRain rain;
    WeatherNetPieces pieces;  // of the last cycle
    QString RetString;        // the last reply's first 50 characters
    QString varmsg;
};

struct WeatherNetContext {
    WeatherNetRun flags;
    WeatherNetReading data;
    const InternetSettings& net;       // the dialog's live settings
    const UploadCredentials& creds;    // what the queries send
    const ProgramLogSettings& logs;    // WUactive, HWactive: the log switches
    const LocationSettings& location;
    publish::UtcTexts& utc;            // refreshed before the query
    NetDesk& desk;
    Connection& connection;
    platform::Inet& Inet1;
    WeatherNetState& state;
    // The APRS-IS session of the cycle (netservices/AprsSession.h), a
    // sub-job; null: none.
    Job* aprs = nullptr;
    // How long one request may take.
    int requestTimeoutMs = 10000;
};

namespace wutext {
inline const QString ForcedUpload = QStringLiteral("Performing forced Weather Undergound/Weatherforyou upload\r\n"
                                                   "Please wait until the upload completes\r\n"
                                                   "and the Internet Settings window re-appears.");
}  // namespace wutext

// The cycle as a job: wunderground() (or start()) starts it and it goes on
// from the status window's closing, the reachability test's answer, each
// reply and the APRS session's end. It ends at once when it is refused; it
// waits for no other job (core/JobRules.h). Any error inside it (a
// connection that throws ...) ends it without a message. Abandoned (the
// program is closing): the request cancelled, nothing reported.
class WeatherNetCycle : public Job {
    Q_OBJECT
public:
    explicit WeatherNetCycle(WeatherNetContext c);

    // Form1.timWU_Timer: counts minutes and runs a cycle every txtWUmins.
    void timWU_Timer();
    // One cycle (nothing while one runs); forced: "Force Upload Now".
    // Job::start() starts a timed one.
    void wunderground(bool forced = false);

    WeatherNetState& state() { return c_.state; }
    // How long one request may take (10 s).
    int requestTimeout() const { return c_.requestTimeoutMs; }
    void setRequestTimeout(int ms) { c_.requestTimeoutMs = ms; }

protected:
    void run() override;
    void ending(Outcome outcome) override;

private:
    void proceed();
    bool anyUpload() const;
    void connectThenSend();
    void offline();
    void sendAll();
    void sendNext();
    void takeValues(bool forced);
    void send(Network n);
    void replied(const platform::InetReply& reply);
    // hangUp: the hang-up of a cycle that sent (a failed connection has had its own).
    void finishCycle(bool hangUp = true);

    WeatherNetContext c_;
    bool forcedNext_ = false;  // the next run is a forced one
    bool forced_ = false;
    QList<Network> sends_;      // the requests still to make
    bool aprsDue_ = false;      // the APRS session follows them
    bool sending_ = false;      // a request of this cycle is out
    Network current_ = Network::WeatherUnderground;
};

}  // namespace netservices
