/*
 * Runs the internet dialog's control rules on the live settings. Each check-box setter returns
 * early when its value is unchanged, so boxes that change each other stop after one nested call.
 * The network interval is snapped by its bar and written back as text. The mail-time helpers build
 * an entry from two-digit picker texts and insert it in sorted position.
 */
#include "netservices/InternetDialogRules.h"

#include "core/NumberText.h"

#include <algorithm>

namespace netservices {

FtpInterval ftpInterval(int hours, int minutes)
{
    // Example: 30 hours and 75 minutes clamp to 24:59, and the next line turns that into 24:00.
    FtpInterval i{std::clamp(hours, 0, 24), std::clamp(minutes, 0, 59)};
    if (i.hours == 24)
        i.minutes = 0;
    if (i.hours == 0 && i.minutes == 0)
        i.minutes = 1;
    return i;
}

void NetworkIntervalBar::set(int minutes)
{
    value_ = std::clamp(minutes, Min, Max);
    // Values 6..20 keep their value with step 5, and 5 keeps the previous step. For example, 25
    // snaps to 30 with step 10 and 45 snaps to 60 with step 30, so arrows from 20 jump to 30.
    if (value_ >= 6 && value_ <= 20) {
        step_ = 5;
    } else if (value_ >= 21 && value_ <= 30) {
        value_ = 30;
        step_ = 10;
    } else if (value_ >= 31) {
        value_ = 60;
        step_ = 30;
    }
}

InternetRules::InternetRules(InternetSettings& s, InternetEnables& e) : s_(s), e_(e)
{
    // Text that does not parse leaves the bar at its default of 10 without touching WUmins.
    if (const auto v = num::parse(s.weathernet.WUmins))
        bar_.set(int(num::roundHalfEven(*v)));
}

void InternetRules::setChkEnableFTP(bool on)
{
    // The unchanged-value return ends the calls between this setter and setChkDoEmailToo. Turning
    // FTP on clears EMailToo, whose setter then takes no further step.
    if (s_.ftp.FTPen == on)
        return;
    s_.ftp.FTPen = on;
    if (on)
        setChkDoEmailToo(false);
}

void InternetRules::setChkDoEmailToo(bool on)
{
    if (s_.mail.EMailToo == on)
        return;
    s_.mail.EMailToo = on;
    if (on)
        setChkEnableFTP(false);
}

void InternetRules::setChkSendMail(bool on)
{
    if (s_.mail.EMailEn == on)
        return;
    s_.mail.EMailEn = on;
    if (!on)
        setChkDoEmailToo(false);
    // Email-too can be ticked only while mail sending is on; turning mail off unticks it first.
    e_.ChkDoEmailToo = on;
}

void InternetRules::setChkDial(bool on)
{
    if (s_.dialup.Dial == on)
        return;
    s_.dialup.Dial = on;
    // Hangup can stay ticked only while dialling is on.
    if (!on)
        s_.dialup.Hangup = false;
    e_.ChkHangup = on;
}

void InternetRules::setChkWU(bool on)
{
    if (s_.weathernet.WUactive == on)
        return;
    s_.weathernet.WUactive = on;
    e_.txtWUuser = e_.txtWUpass = on;
}

void InternetRules::setChkHW(bool on)
{
    if (s_.weathernet.HWactive == on)
        return;
    s_.weathernet.HWactive = on;
    e_.txtHWUser = e_.txtHWpass = on;
}

void InternetRules::setChkAPRS(bool on)
{
    if (s_.weathernet.APRSactive == on)
        return;
    s_.weathernet.APRSactive = on;
    e_.txtAPRSID = on;
    aprsNotice();
}

void InternetRules::setNetworkInterval(int minutes)
{
    // The text is compared so that a snapped value equal to the old one shows no notice. For
    // example, 25 with WUmins already "30" stores 30 again silently.
    const QString before = s_.weathernet.WUmins;
    bar_.set(minutes);
    s_.weathernet.WUmins = QString::number(bar_.value());
    if (s_.weathernet.WUmins != before)
        aprsNotice();
}

void InternetRules::aprsNotice()
{
    // The notice needs start-up to be complete and a handler to be set, so loading at start-up
    // stays quiet.
    if (bar_.value() < 10 && fullystarted && s_.weathernet.APRSactive && aprsIntervalNotice)
        aprsIntervalNotice();
}

int changeoverHour(const ChangeoverSettings& co)
{
    if (co.tnineam)
        return co.AddOneHour ? 10 : 9;
    if (co.tmidnight)
        return 0;
    return -1;
}

QString pickerText(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString mailTimeEntry(const QString& H, const QString& M, const ChangeoverSettings& co)
{
    const int hour = changeoverHour(co);
    if (hour >= 0) {
        const double minutes = num::val(M);
        // (hour + 23) % 24 is the hour before the changeover. At midnight that is 23, so
        // 23:55..23:59 and 00:00..00:05 give *CHANGE*.
        const bool before = H == pickerText((hour + 23) % 24) && minutes >= 55;
        const bool after = H == pickerText(hour) && minutes <= 5;
        if (before || after)
            return QStringLiteral("*CHANGE*");
    }
    const QString entry = (H + QLatin1Char(':') + M).trimmed();
    // With two-digit picker texts the entry has 5 characters; only shorter text, such as a lone
    // ":" when both are empty, adds nothing.
    return entry.size() < 4 ? QString() : entry;
}

void addMailTime(QStringList& list, const QString& entry)
{
    if (entry.isEmpty())
        return;
    // upper_bound places a duplicate after its equal entries, so the list stays in text order.
    const auto at = std::upper_bound(list.begin(), list.end(), entry);
    list.insert(at, entry);
}

}  // namespace netservices
