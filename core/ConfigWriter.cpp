/*
 * Stores the [Main] section from the settings. Three builders list flag keys with their state;
 * WrtCfg takes all of them before its first write, then writes flags, the IP list, comments, port
 * and roll-over values in a fixed order. Flags are written as True or False, the texts exactTrue
 * and notFalse read back. The comment keys and FTPPort read their stored values first, and
 * nothing, not even alRollInterval, changes when the policy reports an error.
 */
#include "core/ConfigWriter.h"


namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

// Unit keys come from the one chosen unit per group, so at most one key of each group is written
// True.
FlagKeys mainDialogFlags(const ProgramSettings& s)
{
    const UnitSettings& u = s.units;
    return {
        {"fcom1", s.comms.fcom1},
        {"fcom2", s.comms.fcom2},
        {"fcom3", s.comms.fcom3},
        {"fcom4", s.comms.fcom4},
        {"bcastnet", s.comms.bcastnet},
        {"fromnet", s.comms.fromnet},
        {"fwrtlog", s.comms.fwrtlog},
        {"fBarhpa", u.pressure == PressureUnit::hpa},
        {"fBarinhg", u.pressure == PressureUnit::inhg},
        {"fBarmb", u.pressure == PressureUnit::mb},
        {"fRainin", u.rain == RainUnit::in},
        {"fRainmm", u.rain == RainUnit::mm},
        {"fTempC", u.temp == TempUnit::C},
        {"fTempF", u.temp == TempUnit::F},
        {"fWindknots", u.wind == WindUnit::knots},
        {"fWindkph", u.wind == WindUnit::kph},
        {"fWindmph", u.wind == WindUnit::mph},
        {"fWindms", u.wind == WindUnit::ms},
        {"tmidnight", s.changeover.tmidnight},
        {"tnineam", s.changeover.tnineam},
    };
}

FlagKeys mainMenuFlags(const ProgramSettings& s)
{
    return {
        {"mlogftp", s.log.mlogftp},
        {"mlogmail", s.log.mlogmail},
        {"InGraphs", s.display.InGraphs},
        {"NoFTPop", s.display.NoFTPop},
        {"NoMailPop", s.display.NoMailPop},
    };
}

FlagKeys mainGraphAndUploadLogFlags(const ProgramSettings& s)
{
    return {
        {"DrwGrafs", s.display.DrwGrafs},
        {"WUactive", s.log.WUactive},
        {"HWactive", s.log.HWactive},
    };
}

void WrtCfg(const clsIniFile& ini, const ProgramSettings& s, const ErrorPolicyHost& policy, MainFields& fields)
{
    if (policy.HaveError())
        return;
    const QString Main = QStringLiteral("Main");
    auto put = [&](const QString& key, const QString& value) { ini.SaveSetting(Main, key, value); };

    // Every flag is taken from the controls before the first write.
    const FlagKeys dialogFlags = mainDialogFlags(s);
    const FlagKeys menuFlags = mainMenuFlags(s);
    FlagKeys lateFlags = mainGraphAndUploadLogFlags(s);
    lateFlags.emplace_back("newchill", s.units.newchill);

    put(QStringLiteral("ErrorPop"), flag(s.display.ErrorPop));
    for (const auto& [key, on] : dialogFlags)
        put(QString::fromLatin1(key), flag(on));
    put(QStringLiteral("LogMin"), s.comms.LogMin);

    // The count is written before the entries: two addresses give numofentries 2, iplist(0) and
    // iplist(1).
    put(QStringLiteral("numofentries"), QString::number(s.comms.iplist.size()));
    for (int i = 0; i < s.comms.iplist.size(); ++i)
        put(QStringLiteral("iplist(%1)").arg(i), s.comms.iplist[i]);

    for (const auto& [key, on] : menuFlags)
        put(QString::fromLatin1(key), flag(on));

    const QString empty = QStringLiteral("<!--empty-->");
    const std::pair<QString, QString> comments[] = {
        {QStringLiteral("WebComment"), s.comments.WebComment},
        {QStringLiteral("WebComment2"), s.comments.WebComment2},
    };
    // Each comment's stored value is read with the marker as default; an empty comment is written
    // as the marker only if that read gives the marker, else the text is written as it is, even
    // empty.
    for (const auto& [key, text] : comments) {
        const QString stored = ini.GetSetting(Main, key, empty);
        put(key, text.isEmpty() && stored == empty ? empty : text);
    }

    // A stored port of 21 is kept whatever the field holds; any other stored port is replaced by
    // the field, so stored 2121 with a field of 990 writes 990.
    const QString storedPort = ini.GetSetting(Main, QStringLiteral("FTPPort"), QStringLiteral("21"));
    put(QStringLiteral("FTPPort"), storedPort != QLatin1String("21") ? fields.FTPPort : QStringLiteral("21"));

    for (const auto& [key, on] : lateFlags)
        put(QString::fromLatin1(key), flag(on));
    fields.alRollInterval = s.changeover.OptFirst ? 5 : 1445;
    put(QStringLiteral("alRoll"), QString::number(fields.alRollInterval));
    put(QStringLiteral("AddOneHour"), flag(s.changeover.AddOneHour));
    put(QStringLiteral("LogAPRS"), flag(s.log.LogAPRS));
}
