#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "station/RainLastHour.h"

#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "core/ValueHelpers.h"
#include "station/StationText.h"

using namespace stext;

void showRainLastHour(StationDecoding& p, StationDisplaySink& show)
{
    RainLastHourRing& ring = p.rainRing;
    const float total = ring.rgTotalRain;
    const bool inches = p.units.rain == RainUnit::in;
    const double shown = inches ? round(total * 0.0393700787401575, 2) : total;
    const Precision precision = inches ? Precision::Double : Precision::Single;
    ring.RainLastHour = plain(shown, precision) + QLatin1Char(' ') + p.units.runit;
    show.big.DisRainLH = QStringLiteral("Rainfall in the last hour\r\n") + ring.RainLastHour;
    ring.mlRainLH = ring.RainLastHour;
    p.cc.TxtRainLH.Text = p.cc.Text2[ValueBox::RainLastHour].Text = ring.RainLastHour;
    p.cc.Text2Number[ValueBox::RainLastHour] = num::Shown::of(shown, precision, num::localePoint());
}

void CalcRainLastHour(StationDecoding& p, StationDisplaySink& show)
{
    RainRingPosition& acc = p.rain;
    RainLastHourRing& ring = p.rainRing;
    CurrentConditions& c = p.cc;
    const QString& runit = p.units.runit;
    acc.rgcount = 60;
    const double counter = p.decoded.rainTotalMM;
    if (acc.rgsamples == 0) {
        // The first run only takes the baseline.
        ring.rgrainstart = counter;
        acc.rgsamples = 1;
        ring.rgTotalRain = 0;
        c.TxtRainLH.Text = c.Text2[ValueBox::RainLastHour].Text = QStringLiteral("0 ") + runit;
        c.Text2Number[ValueBox::RainLastHour] = {};
        ring.RainLastHour = QStringLiteral("0");
        acc.rguirainstr = QStringLiteral("r000");
        return;
    }
    if (counter < ring.rgrainstart)
        ring.rgrainstart = 0;  // the station's counter was reset
    ring.rgHourRain = counter - ring.rgrainstart;
    if (acc.rgsamples < 1 || acc.rgsamples > 60)
        acc.rgsamples = 1;  // a slot position from elsewhere that is out of the ring
    ring.RainLHRing[acc.rgsamples] = qint16(ring.rgHourRain);
    ++acc.rgsamples;
    ring.rgrainstart = counter;
    float total = 0;
    for (int i = 1; i <= 61; ++i)
        total += ring.RainLHRing[i];
    ring.rgTotalRain = total;
    if (acc.rgsamples > acc.rgcount)
        acc.rgsamples = 1;
    ring.rawrainlh = dotted(total, Precision::Single);
    ring.rawrainlhNumber = num::shownValue(total, Precision::Single);
    showRainLastHour(p, show);

    // APRS: hundredths of an inch, three digits.
    ring.rgtmprain = helpers::roundnst(double(total) * 0.0393700787401575 * 100);
    QString hundredths = QString::number(qint64(ring.rgtmprain)).trimmed();
    if (hundredths.size() < 3)
        hundredths = QString(3 - hundredths.size(), QLatin1Char('0')) + hundredths;
    ring.trgrainstr = hundredths;
    // Ten inches or more in the hour do not fit the three digits: the field
    // says the most it can (r999) rather than the amount's first digits.
    acc.rguirainstr = QStringLiteral("r") + (hundredths.size() > 3 ? QStringLiteral("999") : hundredths);
}
