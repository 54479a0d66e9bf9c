/*
 * Judges, on the client's clock, whether the station PC's almanac may be missing because it has
 * just been archived. The clock is shifted back 9 hours and forward 15 hours, or back 10 and
 * forward 14 with optonehour, and the day of month is checked against the roll-over options.
 */
#include "lan/AlmanacArchiveRule.h"

namespace lan {

bool almanacJustArchived(const QDateTime& now, const AlmanacRuleInputs& in)
{
    const qint64 a = in.optonehour ? -600 : -540;
    const qint64 b = in.optonehour ? 840 : 900;
    auto dayAt = [&](qint64 minutes) { return now.addSecs(minutes * 60).date().day(); };
    const int today = now.date().day();

    if (in.tnineam == QLatin1String("False") && today == 1)
        return true;
    if (in.OptFirst && ((today == 2 && dayAt(a) == 1) || (today == 1 && dayAt(b) == 2)))
        return true;
    if (in.OptLast && ((today == 1 && dayAt(-1440) == dayAt(a)) || dayAt(b) == 1))
        return true;
    return false;
}

}  // namespace lan
