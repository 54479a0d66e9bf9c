/*
 * Handles the Units dialog's Done. writeMain stores the dialog's part of [Main] through IniFile.
 * frmSetupUnits_Command1_Click then sets a station PC's rain captions and hides the dialog.
 * writeMain reads its three flag sets before settling the roll-over, the dialog flags before the
 * enable states change.
 */
#include "setup/UnitsSave.h"

#include "core/ConfigWriter.h"
#include "setup/SetupContext.h"
#include "core/UtilityModules.h"
#include "records/RainCaptions.h"
#include "setup/UnitsRules.h"

namespace {

QString flag(bool on)
{
    // Writes "True"/"False", the same spelling the changeover rules compare the loaded values
    // with.
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

void writeMain(SetupContext& p)
{
    const ProgramSettings& s = p.settings;
    const UnitSettings& u = s.units;
    const ChangeoverSettings& c = s.changeover;
    UnitsDialogState& d = p.unitsDialog;
    const QString Main = QStringLiteral("Main");
    auto put = [&](const char* key, const QString& value) {
        p.IniFile.SaveSetting(Main, QString::fromLatin1(key), value);
    };

    // The flags as the controls hold them now.
    const FlagKeys dialogFlags = mainDialogFlags(s);
    if (c.tmidnight)
        d.OptFirstEnabled = d.OptLastEnabled = false;
    if (c.tnineam)
        d.OptFirstEnabled = d.OptLastEnabled = true;
    const FlagKeys menuFlags = mainMenuFlags(s);
    const FlagKeys lateFlags = mainGraphAndUploadLogFlags(s);

    // The almanac roll-over for the changeover mode.
    if (c.tmidnight) {
        frmSetupUnits_selectRollover(p, true);  // the first-day guard may refuse
        d.OptFirstEnabled = d.OptLastEnabled = false;
    } else if (c.tnineam) {
        d.OptFirstEnabled = d.OptLastEnabled = true;
    }
    // This is worked out after the guard above, so a first day that was refused stores 1445.
    p.fields.alRollInterval = c.OptFirst ? 5 : 1445;

    put("ErrorPop", flag(s.display.ErrorPop));
    put("AddOneHour", flag(c.AddOneHour));
    for (const auto& [key, on] : dialogFlags)
        put(key, flag(on));
    put("LogMin", s.comms.LogMin);
    put("numofentries", QString::number(s.comms.iplist.size()));
    for (int i = 0; i < s.comms.iplist.size(); ++i)
        p.IniFile.SaveSetting(Main, QStringLiteral("iplist(%1)").arg(i), s.comms.iplist[i]);
    for (const auto& [key, on] : menuFlags)
        put(key, flag(on));

    // A stored "<!--empty-->" stays; the comment editors write the comments.
    const QString empty = QStringLiteral("<!--empty-->");
    const std::pair<const char*, QString> comments[] = {
        {"WebComment", s.comments.WebComment},
        {"WebComment2", s.comments.WebComment2},
    };
    for (const auto& [key, text] : comments) {
        // A missing key defaults to the marker, so it gets the marker. A stored marker is written
        // again. Any other stored value is replaced by the current comment.
        const QString stored = p.IniFile.GetSetting(Main, QString::fromLatin1(key), empty);
        put(key, stored == empty ? empty : text);
    }

    const QString storedPort = p.IniFile.GetSetting(Main, QStringLiteral("FTPPort"), QStringLiteral("21"));
    // A stored port of 21, or a missing one, which defaults to 21, is kept. Any other stored value
    // is replaced by the field.
    put("FTPPort", storedPort == QLatin1String("21") ? storedPort : p.fields.FTPPort);

    for (const auto& [key, on] : lateFlags)
        put(key, flag(on));
    put("newchill", flag(u.newchill));
    put("alRoll", QString::number(p.fields.alRollInterval));
}

}  // namespace

void frmSetupUnits_Command1_Click(SetupContext& p)
{
    ModPlaySound::Click();
    p.unitsChange.UnitsChanged = true;
    // When the policy reports an error nothing is written, but the captions are still set and the
    // dialog still hides.
    if (!p.policy.HaveError())
        writeMain(p);
    const ChangeoverSettings& c = p.settings.changeover;
    if (!p.settings.comms.fromnet) {
        if (c.tmidnight)
            setRainCaptionsFor(p.rainCaptions, QStringLiteral("Midnight"));
        else
            setRainCaptionsFor(p.rainCaptions, QStringLiteral("9:00 am"));
        // With nine am and the offset, this second call sets "10:00 am" after the "9:00 am" call
        // above.
        if (c.AddOneHour && !c.tmidnight)
            setRainCaptionsFor(p.rainCaptions, QStringLiteral("10:00 am"));
    }
    p.windows.hide(Form::frmSetupUnits);
}
