#include "station/Dispatch.h"

#include "core/ErrorPolicy.h"
#include "core/NumberText.h"
#include "station/StationContext.h"
#include "station/Decoders.h"
#include "station/ProcessBlock.h"
#include "station/WireFormat.h"

namespace {

// The value of one hexadecimal digit, -1 for any other character.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9' ? u - '0' : u >= 'A' && u <= 'F' ? u - 'A' + 10 : u >= 'a' && u <= 'f' ? u - 'a' + 10 : -1;
}

int firstByteValue(const StationLinkControl& p)
{
    const QString& s = p.link.startchars;
    // The framing's usual one or two digits without the general reading.
    if (s.size() == 2 && hexDigit(s[0]) >= 0 && hexDigit(s[1]) >= 0)
        return hexDigit(s[0]) * 16 + hexDigit(s[1]);
    bool ok = false;
    const int v = s.toInt(&ok, 16);
    return ok ? v : (p.link.RawBlock.isEmpty() ? 0 : quint8(p.link.RawBlock[0]));
}

// A hook at one point of the decoding, under the policy and name of the
// decoder it follows (a failure is reported as that decoder's).
template <typename Hook, typename Arg>
void handOn(StationLinkControl& p, const Hook& hook, const Arg& arg, const QString& ending)
{
    if (!hook)
        return;
    Routine r(p.policy, ending);
    r.step([&] { hook(arg); });
}

// Tells the windows at the end of a record's pass, whichever way it ends.
struct TellWindows {
    ReadingEvents& events;
    ~TellWindows() { events.tell(); }
};

// A bad record: dropped without a report. What the port delivered after it
// is the next record's: it stays with the framing.
void dropRecord(StationLinkControl& p)
{
    p.link.goodatab = false;
    p.link.dworkingb = false;
}

}  // namespace

void docfgroup(StationContext& station)
{
    StationLinkControl& p = station.control;
    StationDecoding& decoding = station.decoding;
    if (!p.link.fulldataprocessed)
        return;  // wind records count only after the first complete block
    const TellWindows tell{station.sink.events};
    try {
        Routine r(p.policy, QStringLiteral(" encountered in docfgroup."));
        bool good = false;
        GroupDigits digits;
        r.step([&] {
            const QByteArray& raw = p.link.RawBlock;
            good = raw.size() == wire::WindRecordLength
                   && wire::checksumOk(raw, 0, wire::WindRecordLength, firstByteValue(p));
            if (good) {
                digits = p.link.digits;
                wire::fillDigits(digits.gWR, raw, 0, wire::WindRecordLength);
                good = wire::windRecordMonthsValid(digits);
            }
        });
        if (!good) {
            dropRecord(p);
        } else {
            p.link.goodatab = true;
            p.link.digits = digits;
            p.link.digits.windRecordFilled = true;
            r.step([&] { DecodeWindValues(decoding); });
            const WindRecordWind wind =
                p.link.fullstartup ? DoWGGroup(decoding, station.sink) : WindRecordWind::NotStarted;
            if (wind == WindRecordWind::Applied) {
                handOn(p, p.hooks.afterWindRecord, decoding.decoded, QStringLiteral(" encountered in WG group."));
                DoWGChill(decoding, station.sink);
            }
            if (wind != WindRecordWind::NotStarted)
                p.link.dworkingb = false;
        }
        r.complete();
    } catch (const RoutineAborted&) {
    }
}

void domaingroup(StationContext& station)
{
    StationLinkControl& p = station.control;
    StationDecoding& decoding = station.decoding;
    StationDisplaySink& show = station.sink;
    const TellWindows tell{show.events};
    try {
        Routine r(p.policy, QStringLiteral(" encountered in domaingroup."));
        bool good = false;
        GroupDigits digits;
        r.step([&] {
            const QByteArray& raw = p.link.RawBlock;
            good = raw.size() == wire::BlockLength && wire::checksumOk(raw, wire::Off8F, wire::Len8F, firstByteValue(p))
                   && wire::checksumOk(raw, wire::Off9F, wire::Len9F, quint8(raw[wire::Off9F]))
                   && wire::checksumOk(raw, wire::OffAF, wire::LenAF, quint8(raw[wire::OffAF]))
                   && wire::checksumOk(raw, wire::OffBF, wire::LenBF, quint8(raw[wire::OffBF]))
                   && wire::checksumOk(raw, wire::OffCF, wire::LenCF, quint8(raw[wire::OffCF]));
            if (good) {
                digits = p.link.digits;
                wire::fillDigits(digits.g8F, raw, wire::Off8F, wire::Len8F);
                wire::fillDigits(digits.g9F, raw, wire::Off9F, wire::Len9F);
                wire::fillDigits(digits.gAF, raw, wire::OffAF, wire::LenAF);
                wire::fillDigits(digits.gBF, raw, wire::OffBF, wire::LenBF);
                wire::fillDigits(digits.gCF, raw, wire::OffCF, wire::LenCF);
                // A month nibble of 13 to 15 names no month: the record is
                // not usable.
                good = wire::blockMonthsValid(digits);
            }
        });
        if (!good) {
            dropRecord(p);
            return;
        }
        p.link.goodatab = true;
        p.link.digits = digits;
        p.link.digits.blockFilled = true;
        r.step([&] { DecodeGroupValues(decoding); });
        Do8FGroup(decoding, show);
        if (!decoding.clock.HaveValidDate) {
            p.link.dworkingb = false;
            return;
        }
        handOn(p, p.hooks.afterStationTime, decoding.clock, QStringLiteral(" encountered in 8F group."));
        Do8FHumidity(decoding, show);
        Do9FGroup(decoding, show);
        DoAFGroup(decoding, show);
        DoBFGroup(decoding, show);
        if (DoBlockCFGroup(decoding, show))
            p.link.fulldataprocessed = true;
        // The block's processing; a failure in it is reported under the wind
        // group's name.
        Routine after(p.policy, QStringLiteral(" encountered in CF Group."));
        after.step([&] { ProcessBlock(station); });
    } catch (const RoutineAborted&) {
    }
}
