// The UTC instant of a local time, with the offset kept for its hour, against
// the conversion Qt makes each time: the same instant for every reading,
// across daylight-saving changes (both readings of the repeated hour), a
// change of offset within an hour and a change of TZ.
#include "platform/TimeZone.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <time.h>

namespace {

class TzScope {
public:
    explicit TzScope(const char* tz) : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~TzScope()
    {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved_;
    bool had_;
};

// Readings every step from the first instant on, each made as the station's
// decoder makes it (from the date and time) and as a conversion from UTC
// makes it (which sets either reading of a repeated hour).
void expectSameInstants(const QDateTime& fromUtc, int readings, qint64 stepMs)
{
    for (int i = 0; i < readings; ++i) {
        const QDateTime converted = QDateTime::fromMSecsSinceEpoch(fromUtc.toMSecsSinceEpoch() + i * stepMs);
        const QDateTime built(converted.date(), converted.time());
        for (const QDateTime& t : {converted, built}) {
            if (!t.isValid())
                continue;
            ASSERT_EQ(platform::utcMSecs(t), t.toMSecsSinceEpoch())
                << qPrintable(t.toString(Qt::ISODateWithMs)) << " daylight " << t.isDaylightTime();
        }
    }
}

TEST(UtcMSecs, SameInstantAsQtAcrossOffsetChanges)
{
    const struct {
        const char* tz;
        QDateTime fromUtc;
    } cases[] = {
        {"Europe/London", QDateTime(QDate(2026, 10, 24), QTime(22, 0), Qt::UTC)},         // autumn: 01:xx twice
        {"Europe/London", QDateTime(QDate(2026, 3, 28), QTime(22, 0), Qt::UTC)},          // spring: 01:xx skipped
        {"America/New_York", QDateTime(QDate(2026, 11, 1), QTime(3, 0), Qt::UTC)},
        {"Australia/Lord_Howe", QDateTime(QDate(2026, 4, 4), QTime(13, 0), Qt::UTC)},     // half an hour back
        {"Asia/Kolkata", QDateTime(QDate(2026, 12, 31), QTime(16, 0), Qt::UTC)},          // half-hour offset
        {"Asia/Pyongyang", QDateTime(QDate(2015, 8, 14), QTime(12, 0), Qt::UTC)},         // 23:30-23:59 twice, no DST
        {"Africa/Monrovia", QDateTime(QDate(1972, 1, 6), QTime(22, 0), Qt::UTC)},         // -0:44:30 to UTC
        {"UTC0", QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        TzScope tz(c.tz);
        expectSameInstants(c.fromUtc, 6 * 60, 37 * 1000 + 13);           // forward, every 37 s for 3.7 hours
        expectSameInstants(c.fromUtc.addSecs(5 * 3600), 200, -61 * 1000);  // backward over the change again
    }
}

TEST(UtcMSecs, AnotherZoneIsNotServedTheOffsetKeptForTheFirst)
{
    const QDate day(2026, 7, 1);
    qint64 london = 0;
    {
        TzScope tz("Europe/London");
        london = platform::utcMSecs(QDateTime(day, QTime(12, 0)));
        EXPECT_EQ(platform::utcMSecs(QDateTime(day, QTime(12, 30))), london + 30 * 60 * 1000);
    }
    TzScope tz("America/New_York");
    EXPECT_EQ(platform::utcMSecs(QDateTime(day, QTime(12, 30))), london + (5 * 60 + 30) * 60 * 1000);
}

TEST(UtcMSecs, OtherKindsOfTimeAsQtGivesThem)
{
    TzScope tz("Europe/London");
    const QDate day(2026, 7, 1);
    for (const QDateTime& t : {QDateTime(day, QTime(12, 0), Qt::UTC), QDateTime(day, QTime(12, 0), Qt::OffsetFromUTC, 3600),
                               QDateTime(QDate(1969, 7, 1), QTime(12, 0)), QDateTime(QDate(2150, 7, 1), QTime(12, 0))})
        EXPECT_EQ(platform::utcMSecs(t), t.toMSecsSinceEpoch()) << qPrintable(t.toString(Qt::ISODate));
}

}  // namespace
