#pragma once
// The weather networks' upload request: its pieces from the latest reading,
// the rain of the last hour from the network's own rain ring, the query with
// every value percent-encoded, and what a reply means.
#include <QString>

#include <optional>

namespace platform {
struct InetReply;
}

namespace netservices {

enum class Network { WeatherUnderground, Weatherforyou };

// "Weather Underground" or "Weatherforyou", as the log lines name them.
QString networkName(Network n);

// The query's values (decoded). An empty winddir, baromin or humidity leaves
// its piece out; humidity and dewptf go together; tempf and rainin are
// always sent, with an empty value on a sensor error or in a forced cycle.
struct WeatherNetPieces {
    QString wudateutc;  // "YYYY-MM-DD HH:MM:SS", UTC of the reading
    QString winddir;    // "005"
    QString windspeed = QStringLiteral("0");
    QString windgust = QStringLiteral("0");
    QString tempf;
    QString rainin;
    QString baromin;
    QString dewptf;
    QString humidity;
};

// Path and query of one upload, for example
// "/weatherstation/updateweatherstation.php?action=updateraw&ID=..&PASSWORD=..&dateutc=..";
// the keys in their fixed order, each value percent-encoded.
QString weatherNetQuery(Network n, const QString& id, const QString& password, const WeatherNetPieces& p);

// The rain of the last hour as the networks get it: a ring of per-interval
// increments of the station's rain counter, whole mm. Slots 1 to
// Int(60 / interval) hold the last hour; index 0 is not used.
struct WeatherNetRain {
    qint16 WeatherNetRainRing[15] = {};
    int wuloadcount = 0;  // uploads per hour
    int wuloadsdone = 0;  // the next slot; 0 until the baseline is taken
    double wurainstart = 0;
    double wuhourrain = 0;
    float wuTotalRain = 0;
    float wutmprain = 0;
    int ringLoadCount = 0;  // the wuloadcount the slots were filled with
};

// One timed cycle's step of the ring for the counter (mm) and the interval
// (minutes, held to 5..60); returns the inches of the hour. The first call
// only takes the baseline (none). A counter below the baseline (a station reset)
// adds nothing and becomes the new baseline. A change of the interval starts
// the ring afresh, so the hour never mixes slots of two lengths.
std::optional<float> advanceRainRing(WeatherNetRain& r, double counterMm, int intervalMinutes);

// The interval of the networks: txtWUmins as a whole number held to 5..60
// (10 for a text that is not a number).
int networkInterval(const QString& txtWUmins);

// What a reply means.
struct ReplyVerdict {
    bool ok = false;
    bool timedOut = false;
    QString varmsg;  // "OK", or what went wrong, naming the status
};
ReplyVerdict classifyReply(Network n, const platform::InetReply& reply);

}  // namespace netservices
