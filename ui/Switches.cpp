/*
 * Handles the menu's on/off switches. Each switch plays the click sound and flips its settings
 * field; then it either writes just its own [Main] key or pops up a notice that describes the new
 * state and rewrites the whole configuration. The graph switches delegate the flip to the graphs
 * code and then save and redraw the panels. The two pop-up switches also close a sensor-error
 * window that is open.
 */
#include "ui/Switches.h"

#include "core/ConfigWriter.h"
#include "graphs/Graphs.h"
#include "core/UtilityModules.h"
#include "core/WindowActions.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Click, flip the mark, store its own key.
bool ownKeySwitch(SwitchesContext& p, bool& mark, const char* key)
{
    ModPlaySound::Click();
    mark = !mark;
    p.IniFile.SaveSetting(QStringLiteral("Main"), QString::fromLatin1(key),
                          mark ? QStringLiteral("True") : QStringLiteral("False"));
    return mark;
}

// Click, flip the mark, say what it means now, store the whole [Main] section.
void noticeSwitch(SwitchesContext& p, bool& mark, const QString& title, const QString& whenOff,
                  const QString& whenOn)
{
    ModPlaySound::Click();
    mark = !mark;
    // The notice is anchored at the wind-chill box and closes itself after 5 s; its text is chosen
    // from the state after the flip.
    raiseNotice(p.windows, QStringLiteral("TxtWindChill"), title, mark ? whenOn : whenOff, QStringLiteral("i"), 5000);
    // Rewrites the full configuration, so any other unsaved setting changes are written too.
    WrtCfg(p.IniFile, p.settings, p.policy, p.fields);
}

void hideSensorWindow(SwitchesContext& p)
{
    // Hides only a window that is showing; this happens on either direction of the switch.
    if (p.windows.isVisible(Form::OstrelSensor))
        p.windows.hide(Form::OstrelSensor);
}

}  // namespace

void mnuHide_Click(SwitchesContext& p)
{
    ownKeySwitch(p, p.settings.display.Hide, "Hide");
}

void mnusystray_Click(SwitchesContext& p)
{
    const bool on = ownKeySwitch(p, p.settings.display.MinSysTray, "MinSysTray");
    // Only done when a tray icon exists; otherwise the stored key alone records the choice.
    if (p.TrayIcon)
        p.TrayIcon->setMinimizeMode(on ? 3 : 0);
}

void mnuCpop_Click(SwitchesContext& p)
{
    ownKeySwitch(p, p.settings.display.Cpop, "Cpop");
}

void mnuNoErrorPop_Click(SwitchesContext& p)
{
    ownKeySwitch(p, p.settings.display.ErrorPop, "ErrorPop");
    hideSensorWindow(p);
}

void mnuNoCCPop_Click(SwitchesContext& p)
{
    ownKeySwitch(p, p.settings.display.CCPop, "CCPop");
    hideSensorWindow(p);
}

void mnulogFTP_Click(SwitchesContext& p)
{
    noticeSwitch(p, p.settings.log.mlogftp, QStringLiteral("FTP Event Logging"),
                 QStringLiteral("FTP event logging is now OFF.") + CrLf
                     + QStringLiteral("FTP failure events will continue to be logged."),
                 QStringLiteral("FTP event logging is now ON.") + CrLf + QStringLiteral("All FTP events will be logged."));
}

void mnulogMail_Click(SwitchesContext& p)
{
    noticeSwitch(p, p.settings.log.mlogmail, QStringLiteral("Email Event Logging"),
                 QStringLiteral("Email success event logging is now OFF.") + CrLf
                     + QStringLiteral("Email failures will continue to be logged."),
                 QStringLiteral("Email event logging is now ON.") + CrLf
                     + QStringLiteral("All email events will be logged."));
}

void mnuLogWU_Click(SwitchesContext& p)
{
    noticeSwitch(p, p.settings.log.WUactive, QStringLiteral("Weather Underground Logging"),
                 QStringLiteral("Weather Underground event logging is now OFF."),
                 QStringLiteral("Weather Underground event logging is now ON.") + CrLf
                     + QStringLiteral("All events will be logged."));
}

void mnuLogHW_Click(SwitchesContext& p)
{
    noticeSwitch(p, p.settings.log.HWactive, QStringLiteral("Weatherforyou/Hamweather Logging"),
                 QStringLiteral("Weatherforyou event logging is now OFF."),
                 QStringLiteral("Weatherforyou event logging is now ON.") + CrLf
                     + QStringLiteral("All events will be logged."));
}

void mnuLogAPRS_Click(SwitchesContext& p)
{
    noticeSwitch(p, p.settings.log.LogAPRS, QStringLiteral("APRS Logging"),
                 QStringLiteral("APRS upload event logging is now OFF."),
                 QStringLiteral("APRS upload event logging is now ON.") + CrLf
                     + QStringLiteral("All events will be logged."));
}

void mnuNoFTPPop_Click(SwitchesContext& p)
{
    // When the mark is set, the pop-ups are suppressed, so the "on" text describes what is hidden.
    noticeSwitch(p, p.settings.display.NoFTPop, QStringLiteral("FTP Pop-ups"),
                 QStringLiteral("All FTP pop-up messages will be displayed."),
                 QStringLiteral("FTP success pop-up messages will NOT be displayed.") + CrLf
                     + QStringLiteral("FTP failure message will continue to be displayed."));
}

void mnuNoMailPop_Click(SwitchesContext& p)
{
    noticeSwitch(p, p.settings.display.NoMailPop, QStringLiteral("Email Pop-ups"),
                 QStringLiteral("All Email pop-up messages will be displayed."),
                 QStringLiteral("Email success pop-up messages will NOT be displayed.") + CrLf
                     + QStringLiteral("Email failure messages will continue to be displayed."));
}

void mnuDisableGraphs_Click(SwitchesContext& p)
{
    ModPlaySound::Click();
    // This calls the graphs overload of the same name, which does the flip; the configuration is
    // then saved and the panels redrawn to match.
    mnuDisableGraphs_Click(p.graphs);
    WrtCfg(p.IniFile, p.settings, p.policy, p.fields);
    refreshGraphPanels(p.graphs);
}

void mnuInGraphs_Click(SwitchesContext& p)
{
    ModPlaySound::Click();
    // When the graphs code reports nothing changed, the configuration is not written and the
    // panels are not redrawn.
    if (!mnuInGraphs_Click(p.graphs))
        return;
    WrtCfg(p.IniFile, p.settings, p.policy, p.fields);
    refreshGraphPanels(p.graphs);
}

void mnuResetGraphs_Click(SwitchesContext& p)
{
    ModPlaySound::Click();
    // Resetting writes no configuration and does not refresh the panels here.
    ResetGraphs(p.graphs);
}
