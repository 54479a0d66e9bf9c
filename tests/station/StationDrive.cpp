/*
 * Puts the station dispatch in the state the serial event would leave it in. setUnits turns unit
 * labels into the flags that takeUnits reads, then derives the unit texts. feed loads a raw
 * record, its first byte as hex and the working flag, then calls the wind or the main handler.
 * fillDigits writes each of a block's five groups into its digit buffer as hex characters.
 */
#include "station/StationDrive.h"

#include "core/ConfigLoad.h"
#include "station/Dispatch.h"
#include "station/WireFormat.h"

namespace stationtest {

void setUnits(UnitState& u, const QString& wind, const QString& bar, const QString& rain, const QString& temp)
{
    // Each flag is true only for an exact label match, so an unknown label leaves every flag of
    // its group false.
    takeUnits(u, {.fBarhpa = bar == "hPa", .fBarinhg = bar == "In.Hg", .fBarmb = bar == "mB",
                  .fRainin = rain == "In.", .fRainmm = rain == "mm", .fTempC = temp == "C", .fTempF = temp == "F",
                  .fWindknots = wind == "KT", .fWindkph = wind == "km/h", .fWindmph = wind == "MPH",
                  .fWindms = wind == "m/S"});
    // Must run after takeUnits so the derived texts come from the new flags.
    deriveUnits(u);
}

void feed(StationContext& s, const QByteArray& bytes, bool wind, bool endPass)
{
    s.control.link.RawBlock = bytes;
    // An empty record gives empty start characters instead of reading byte 0.
    s.control.link.startchars = bytes.isEmpty() ? QString() : wire::byteHex(quint8(bytes[0]));
    s.control.link.dworkingb = true;
    wind ? docfgroup(s) : domaingroup(s);
    if (endPass)
        s.control.link.dworkingb = false;
}

void fillDigits(StationLinkState& link, const QByteArray& block)
{
    link.RawBlock = block;
    GroupDigits& d = link.digits;
    auto fill = [&](char* out, int offset, int n) {
        static const char hex[] = "0123456789ABCDEF";
        for (int k = 0; k < n; ++k) {
            // Each byte becomes two uppercase hex characters at 2k+1 and 2k+2; index 0 is never
            // written. The offsets and lengths are those of Block's five groups.
            const quint8 v = quint8(link.RawBlock[offset + k]);
            out[2 * k + 1] = hex[v >> 4];
            out[2 * k + 2] = hex[v & 15];
        }
    };
    fill(d.g8F, 0, 35);
    fill(d.g9F, 35, 34);
    fill(d.gAF, 69, 31);
    fill(d.gBF, 100, 14);
    fill(d.gCF, 114, 27);
}

}  // namespace stationtest
