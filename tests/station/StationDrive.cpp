#include "station/StationDrive.h"

#include "core/ConfigLoad.h"
#include "station/Dispatch.h"
#include "station/WireFormat.h"

namespace stationtest {

void setUnits(UnitState& u, const QString& wind, const QString& bar, const QString& rain, const QString& temp)
{
    auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    u.fWindms = flag(wind == "m/S");
    u.fWindkph = flag(wind == "km/h");
    u.fWindmph = flag(wind == "MPH");
    u.fWindknots = flag(wind == "KT");
    u.fBarmb = flag(bar == "mB");
    u.fBarhpa = flag(bar == "hPa");
    u.fBarinhg = flag(bar == "In.Hg");
    u.fRainmm = flag(rain == "mm");
    u.fRainin = flag(rain == "In.");
    u.fTempC = flag(temp == "C");
    u.fTempF = flag(temp == "F");
    deriveUnits(u);
}

void feed(StationContext& s, const QByteArray& bytes, bool wind, bool endPass)
{
    s.link.RawBlock = bytes;
    s.link.startchars = bytes.isEmpty() ? QString() : wire::byteHex(quint8(bytes[0]));
    s.busy.dworkingb = true;
    wind ? docfgroup(s) : domaingroup(s);
    if (endPass)
        s.busy.dworkingb = false;
}

}  // namespace stationtest
