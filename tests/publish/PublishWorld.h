#pragma once
// The program state the publishing reads, filled with one plausible reading,
// today's and yesterday's extremes, in a metric or an imperial unit set.
#include "publish/PublishState.h"
#include "publish/TagContext.h"
#include "station/StationReading.h"
#include "support/LocaleScope.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

struct PublishWorld {
    StationClock clock;
    StationReading decoded;
    CurrentConditions cc;
    SensorStatus sensors;
    AlarmState alarm;
    DayExtremes ext;
    SunTimes sun;
    GraphState graph;
    RainAccounting rain;
    RainLastHourRing ring;
    UnitState units;
    QString months[13];
    ProgramSettings settings;
    UploadState upload;
    publish::PublishState state;
    QString folder;
    const publish::MailBuild* mail = nullptr;

    publish::TagContext context() const
    {
        return publish::TagContext{clock, cc, alarm, ext, sun, rain, ring, units, months, settings, upload, state.utc,
                                   graph, folder, mail};
    }

    enum class Units { Metric, Imperial };
    explicit PublishWorld(Units u = Units::Metric) { fill(u); }

    void fill(Units u);
    // The outdoor temperature and humidity sensors and the wind sensor failed.
    void sensorErrors();
};

// Pins the language (and restores it) for number and month texts: US
// English unless named.
class PublishLocale : public LocaleScope {
public:
    explicit PublishLocale(const QLocale& l = QLocale(QLocale::English, QLocale::UnitedStates)) : LocaleScope(l) {}
};

// Sets TZ (and restores it) for the conversions of local times.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* tz);
    ~TimeZoneScope();

private:
    QByteArray saved_;
    bool had_;
};

// The bytes of a test data file of tests/publish/data.
QByteArray testData(const QString& name);
// Compares with the golden file; with OSTREL_UPDATE_GOLDEN set the golden
// file is rewritten instead.
void expectGolden(const QString& name, const QByteArray& actual);
