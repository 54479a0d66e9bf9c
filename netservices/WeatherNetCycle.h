#pragma once
// The weather-network upload cycle `wunderground`: one GET to Weather
// Underground and one to Weatherforyou with the latest reading, then the
// APRS-IS session; and timWU's minute count that starts it.
#include "core/Settings.h"
#include "netservices/DialUp.h"
#include "netservices/NetDesk.h"
#include "netservices/UploadCredentials.h"
#include "netservices/WeatherNetQuery.h"
#include "publish/UiWeather.h"
#include "publish/UtcTexts.h"
#include "station/StationReading.h"
#include "station/StationState.h"

#include <QString>
#include <functional>

namespace platform {
class Inet;
}

namespace netservices {

// The program's flags the cycle reads and writes (references to its fields).
struct WeatherNetFlags {
    const bool& fullystarted;
    const bool& ProgramClosing;
    const bool& lanClient;  // Form2.Check2
    bool& wubusy;
    bool& revisitwu;
    const bool& changebusy;
    const bool& ForceUpload;
    const bool& uloadftpbusy;
    const bool& emailbusy;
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
    WeatherNetFlags flags;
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
    // The APRS-IS session of the cycle.
    std::function<void()> APRSupload;
    // How long one request may take, and the cycle's closing wait.
    int requestTimeoutMs = 10000;
};

namespace wutext {
inline const QString ForcedUpload = QStringLiteral("Performing forced Weather Undergound/Weatherforyou upload\r\n"
                                                   "Please wait until the upload completes\r\n"
                                                   "and the Internet Settings window re-appears.");
}  // namespace wutext

class WeatherNetCycle {
public:
    explicit WeatherNetCycle(WeatherNetContext c) : c_(std::move(c)) {}

    // Form1.timWU_Timer: counts minutes and runs a cycle every txtWUmins.
    void timWU_Timer();
    // One cycle.
    void wunderground();

    WeatherNetState& state() { return c_.state; }
    // How long one request may take (10 s), and the cycle's closing wait.
    int requestTimeout() const { return c_.requestTimeoutMs; }
    void setRequestTimeout(int ms) { c_.requestTimeoutMs = ms; }

private:
    // The cycle's work from the connection on.
    void cycle();
    bool anyUpload() const;
    bool connect();
    void takeValues(bool forced);
    void send(Network n, const QString& id, const QString& password);

    WeatherNetContext c_;
};

}  // namespace netservices
