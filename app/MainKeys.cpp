/*
 * Holds the [Main] key table and reads it one load step at a time. Each row gives the key, its
 * default, its rule, a pointer to its MainStored field and its step. readMainKeys walks the whole
 * table and reads only the rows of the given step, in table order. readKey fetches the stored
 * text, or the default when the key is missing, and applies the rule. Most rules keep the stored
 * text and only log the value the load will use; Coordinate returns the default instead, and
 * TrimmedSaved writes the trimmed text back.
 */
#include "app/MainKeys.h"

#include "core/ConfigLoad.h"
#include "core/NumberText.h"
#include "core/ProgramLog.h"

#include <cmath>

namespace {

using S = MainStored;
using R = KeyRule;
using St = MainStep;

// The section name and the flag texts; QString equality is case-sensitive, so "true" does not
// match True.
const QString Main = QStringLiteral("Main");
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

// clang-format off
const MainKey kKeys[] = {
    {"HasRun", "False", R::FlagOnUnless, &S::HasRun, St::FirstRun},

    {"fcom1", "True", R::Flag, &S::fcom1, St::CommsAndUnits},
    {"fcom2", "False", R::Flag, &S::fcom2, St::CommsAndUnits},
    {"fcom3", "False", R::Flag, &S::fcom3, St::CommsAndUnits},
    {"fcom4", "False", R::Flag, &S::fcom4, St::CommsAndUnits},
    {"bcastnet", "False", R::Flag, &S::bcastnet, St::CommsAndUnits},
    {"fromnet", "False", R::Flag, &S::fromnet, St::CommsAndUnits},
    {"fwrtlog", "False", R::Flag, &S::fwrtlog, St::CommsAndUnits},
    {"fBarhpa", "False", R::Flag, &S::fBarhpa, St::CommsAndUnits},
    {"fBarinhg", "False", R::Flag, &S::fBarinhg, St::CommsAndUnits},
    {"fBarmb", "True", R::Flag, &S::fBarmb, St::CommsAndUnits},
    {"fRainin", "False", R::Flag, &S::fRainin, St::CommsAndUnits},
    {"fRainmm", "True", R::Flag, &S::fRainmm, St::CommsAndUnits},
    {"fTempC", "True", R::Flag, &S::fTempC, St::CommsAndUnits},
    {"fTempF", "False", R::Flag, &S::fTempF, St::CommsAndUnits},
    {"fWindknots", "False", R::Flag, &S::fWindknots, St::CommsAndUnits},
    {"fWindkph", "True", R::Flag, &S::fWindkph, St::CommsAndUnits},
    {"fWindmph", "False", R::Flag, &S::fWindmph, St::CommsAndUnits},
    {"fWindms", "False", R::Flag, &S::fWindms, St::CommsAndUnits},
    {"tmidnight", "False", R::Flag, &S::tmidnight, St::CommsAndUnits},
    {"tnineam", "True", R::Flag, &S::tnineam, St::CommsAndUnits},
    {"LogMin", "15", R::Text, &S::LogMin, St::CommsAndUnits},        // checked where it is applied
    {"numofentries", "0", R::Text, &S::numofentries, St::CommsAndUnits},  // checked where it is applied

    {"ErrorPop", "False", R::FlagOnUnless, &S::ErrorPop, St::Popups},
    {"CCPop", "False", R::FlagOnUnless, &S::CCPop, St::Popups},
    {"AddOneHour", "False", R::FlagOnUnless, &S::AddOneHour, St::Popups},
    {"LogAPRS", "False", R::FlagOnUnless, &S::LogAPRS, St::Popups},
    {"Hide", "False", R::FlagOnUnless, &S::Hide, St::Popups},
    {"MinSysTray", "False", R::FlagOnUnless, &S::MinSysTray, St::Popups},
    {"Cpop", "True", R::FlagOnUnless, &S::Cpop, St::Popups},

    {"Latitude", "999", R::Coordinate, &S::Latitude, St::Location, 90},
    {"Longitude", "999", R::Coordinate, &S::Longitude, St::Location, 180},

    {"APRSserver", "cwop.aprs.net", R::TrimmedSaved, &S::APRSserver, St::Aprs},
    {"APRSport", "23", R::TrimmedSaved, &S::APRSport, St::Aprs},
    {"APRS_server_responds", "yes", R::TrimmedSaved, &S::APRS_server_responds, St::Aprs},
    {"APRS2server", "rotate.aprs.net", R::TrimmedSaved, &S::APRS2server, St::Aprs},
    {"APRS2port", "23", R::TrimmedSaved, &S::APRS2port, St::Aprs},
    {"APRS_2server_responds", "yes", R::TrimmedSaved, &S::APRS_2server_responds, St::Aprs},

    {"mlogftp", "False", R::Flag, &S::mlogftp, St::Logging},
    {"mlogmail", "False", R::Flag, &S::mlogmail, St::Logging},
    {"InGraphs", "True", R::Flag, &S::InGraphs, St::Logging},
    {"NoFTPop", "False", R::Flag, &S::NoFTPop, St::Logging},
    {"NoMailPop", "False", R::Flag, &S::NoMailPop, St::Logging},
    // The comment editors' boxes take the stored comments, "<!--empty-->" included.
    {"WebComment", "<!--empty-->", R::Text, &S::WebComment, St::Logging},
    {"WebComment2", "<!--empty-->", R::Text, &S::WebComment2, St::Logging},
    {"FTPPort", "21", R::Port, &S::FTPPort, St::Logging},
    {"DrwGrafs", "False", R::Flag, &S::DrwGrafs, St::Logging},
    {"WUactive", "False", R::Flag, &S::WUactive, St::Logging},
    {"HWactive", "False", R::Flag, &S::HWactive, St::Logging},
    {"newchill", "True", R::Flag, &S::newchill, St::Logging},

    {"alRoll", "5", R::Rollover, &S::alRoll, St::Rollover},
};
// clang-format on

// A text within the key's limit, or "999" (no location).
bool coordinateUsable(const QString& v, double limit)
{
    // For example, "45.5" with limit 90 is usable, "-181" with limit 180 is not, and a text
    // num::parse rejects fails unless it is exactly "999".
    const auto n = num::parse(v);
    return v == QLatin1String("999") || (n && std::isfinite(*n) && std::fabs(*n) <= limit);
}

// The stored text, or the key's default, after its rule; the value used
// instead of one the rule does not accept is logged.
QString readKey(const clsIniFile& ini, const MainKey& k, const QDateTime& dtvar)
{
    const QString key = QLatin1String(k.key);
    const QString dflt = QLatin1String(k.dflt);
    const QString v = ini.GetSetting(Main, key, dflt);
    // Logs the stored text v together with the value that the load will use in its place.
    auto bad = [&](const QString& used) { logBadSetting(dtvar, key, v, used); };
    switch (k.rule) {
    case R::Text:
        return v;
    case R::Flag:
    case R::FlagOnUnless:
        // Under Flag, "true" logs False, because only an exact "True" is on. Under FlagOnUnless it
        // logs True, because anything but an exact "False" is on.
        if (v != True && v != False)
            bad((k.rule == R::FlagOnUnless ? notFalse(v) : exactTrue(v)) ? True : False);
        // The stored text is returned even when it was logged; the load turns it on or off by the
        // same rule.
        return v;
    case R::Coordinate:
        if (coordinateUsable(v, k.limit))
            return v;
        // This is the only rule that returns the default in place of a bad stored text.
        bad(dflt);
        return dflt;
    case R::TrimmedSaved: {
        const QString t = v.trimmed();
        // The text is written back on every read, even when trimming changed nothing, so from then
        // on the file holds the trimmed form.
        ini.SaveSetting(Main, key, t);
        return t;
    }
    case R::Port:
        // A port that is not valid logs the default "21", but the stored text is still returned.
        if (!ftpPortValue(v))
            bad(dflt);
        return v;
    case R::Rollover: {
        const double days = num::val(v);
        // Only exactly 5 or 1445 passes. A text such as "30" logs "1445", not the key's default
        // "5".
        if (days != 5 && days != 1445)
            bad(QStringLiteral("1445"));
        return v;
    }
    }
    // Reached only for a rule value outside the enum's listed cases.
    return v;
}

}  // namespace

std::span<const MainKey> mainKeys()
{
    return kKeys;
}

std::optional<int> ftpPortValue(const QString& stored)
{
    // The text is trimmed, parsed and rounded half to even: "80.5" gives 80, while "0.4" rounds to
    // 0 and "65535.5" rounds to 65536, and both of those fail.
    const auto v = num::parse(stored.trimmed());
    // -1 stands for a text that is not a number, so the range check below rejects it as well.
    const double r = v ? num::roundHalfEven(*v) : -1;
    if (!v || r < 1 || r > 65535)
        return std::nullopt;
    return int(r);
}

void readMainKeys(const clsIniFile& ini, MainStep step, MainStored& out, const QDateTime& dtvar)
{
    // Each call scans every row and skips other steps, so reading a step twice rereads and relogs
    // its keys.
    for (const MainKey& k : kKeys)
        if (k.step == step)
            out.*k.field = readKey(ini, k, dtvar);
}
