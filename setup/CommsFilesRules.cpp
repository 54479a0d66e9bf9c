/*
 * Holds the rules behind the Comms/Files dialog's controls, acting on the comms settings and the
 * dialog state. The setters change a value only when it differs and then run the matching click
 * rule, which may undo the change; the second setter call finds the value equal and stops. The
 * network check uses an injectable probe, falling back to an IPv4 interface test.
 */
#include "setup/CommsFilesRules.h"

#include "core/OutputTimers.h"
#include "setup/SetupContext.h"
#include "platform/CommPort.h"
#include "platform/MessageBoxes.h"
#include "platform/NetInterfaces.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <algorithm>

namespace {

std::function<bool()>& networkProbe()
{
    // Empty until setNetworkProbe gives it a function; an empty probe sends the check to the
    // interface test.
    static std::function<bool()> probe;
    return probe;
}

void message(const QString& text)
{
    platform::boxes().show(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                           QStringLiteral("Ostrel"));
}

const QString NoNetwork = QStringLiteral("Networking does not appear to be installed on this machine.");

}  // namespace

bool Form2_IsNetworkInstalled()
{
    if (networkProbe())
        return networkProbe()();
    return platform::ipv4InterfaceUp();
}

void setNetworkProbe(std::function<bool()> probe)
{
    networkProbe() = std::move(probe);
}

bool Form2_IsIP(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

int firstRunPort(const std::function<bool(int)>& named, const std::function<bool(int)>& present)
{
    // Takes the first port whose device is named, else the first whose device path exists, else
    // port 1.
    for (const auto& found : {named, present})
        for (int n = 1; n <= 4; ++n)
            if (found(n))
                return n;
    return 1;
}

int Form2_firstRunPort()
{
    return firstRunPort(platform::commDeviceNamed,
                        [](int n) { return QFileInfo::exists(platform::commDevicePath(n)); });
}

void Form2_Form_Activate(SetupContext& p)
{
    // Output timers are stopped before the client rule runs.
    stopOutputTimers(p.settings.internet, p.outputTimers);
    Form2_ClientRule(p);
}

void Form2_ClientRule(SetupContext& p)
{
    CommsSettings& c = p.settings.comms;
    // Client mode unticks broadcasting, turns the data log off and locks editing.
    if (c.fromnet) {
        Form2_setCheck1(p, false);
        c.fwrtlog = false;
        p.commsDialog.EditEnabled = false;
    } else {
        p.commsDialog.EditEnabled = true;
    }
}

void Form2_setCheck1(SetupContext& p, bool ticked)
{
    if (p.settings.comms.bcastnet == ticked)
        return;
    p.settings.comms.bcastnet = ticked;
    Form2_Check1_Click(p);
}

void Form2_setCheck2(SetupContext& p, bool ticked)
{
    if (p.settings.comms.fromnet == ticked)
        return;
    p.settings.comms.fromnet = ticked;
    Form2_Check2_Click(p);
}

void Form2_Check1_Click(SetupContext& p)
{
    if (p.settings.comms.bcastnet && !Form2_IsNetworkInstalled()) {
        message(NoNetwork);
        // The setter sees a change and calls this rule once more, which does nothing now that
        // bcastnet is false.
        Form2_setCheck1(p, false);
    }
}

void Form2_Check2_Click(SetupContext& p)
{
    if (p.settings.comms.fromnet && !Form2_IsNetworkInstalled()) {
        message(NoNetwork);
        Form2_setCheck2(p, false);
        return;
    }
    Form2_ClientRule(p);
}

void Form2_Command2_Click(SetupContext& p)
{
    CommsDialogState& d = p.commsDialog;
    const QString typed = d.txtIP.trimmed();
    // Only the trimmed text is checked; an address already in the list is added again, and the box
    // is cleared in either case.
    if (Form2_IsIP(typed)) {
        p.settings.comms.iplist << typed;
    } else {
        message(QStringLiteral("The IP address appears to be invalid.\r\nUse the format nnn.nnn.nnn.nnn"));
    }
    d.txtIP.clear();
}

void Form2_Command3_Click(SetupContext& p)
{
    CommsDialogState& d = p.commsDialog;
    QStringList& list = p.settings.comms.iplist;
    // An index outside the list is ignored; after a removal no row stays selected.
    if (d.IPListIndex < 0 || d.IPListIndex >= list.size())
        return;
    list.removeAt(d.IPListIndex);
    d.IPListIndex = -1;
}

namespace {

// The data log's interval, minutes.
constexpr int LeastLogMinutes = 1, MostLogMinutes = 60;

}  // namespace

QStringList Form2_logMinutesTexts()
{
    QStringList texts;
    for (int v = LeastLogMinutes; v <= MostLogMinutes; ++v)
        texts << QString::number(v);
    return texts;
}

void Form2_setVScroll1(SetupContext& p, int value)
{
    // Clamped to 1..60 before the settings' LogMin text is updated.
    value = std::clamp(value, LeastLogMinutes, MostLogMinutes);
    if (p.commsDialog.VScroll1 == value)
        return;
    p.commsDialog.VScroll1 = value;
    Form2_setTxtLogMins(p, QString::number(value));
}

void Form2_setTxtLogMins(SetupContext& p, const QString& text)
{
    if (p.settings.comms.LogMin == text)
        return;
    p.settings.comms.LogMin = text;
    // A new interval resets LogMinCount to 0, so counting toward the next entry starts afresh.
    p.dataLog.LogMinCount = 0;
}
