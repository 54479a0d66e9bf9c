#include "netservices/InternetSettingsLoad.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "netservices/FtpKeys.h"
#include "netservices/FtpSection.h"
#include "netservices/NetUrl.h"
#include "platform/CodePage.h"

#include <QRegularExpression>
#include <algorithm>

namespace netservices {
namespace {

const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

// More mail times than minutes in a day can only come from a damaged file.
constexpr int kMostMailTimes = 1440;

class Loader {
public:
    Loader(const clsIniFile& ini, const InternetLoadEnv& env) : ini_(ini), env_(env) {}

    QString get(const QString& key, const QString& def) const
    {
        return ini_.GetSetting(kFtpSection, key, def);
    }
    // The key's text, or the table's default.
    QString get(const char* key) const
    {
        return get(QLatin1String(key), ftpDefault(key));
    }

    void notUsable(const QString& key, const QString& used) const
    {
        if (env_.log)
            env_.log(QStringLiteral(" Internet settings: [FTP] ") + key + QStringLiteral(" is not valid; ")
                     + used + QStringLiteral(" is used"));
    }

    // A whole number of a picker: the stored text (either decimal point) rounded
    // with halves to even and kept in lo..hi; text that is not a number gives def.
    int picker(const char* key, int lo, int hi) const
    {
        const int def = ftpDefault(key).toInt();
        const std::optional<double> v = num::parse(get(key).trimmed());
        if (!v) {
            notUsable(QLatin1String(key), QString::number(def));
            return def;
        }
        const double r = num::roundHalfEven(*v);
        if (r < lo || r > hi) {
            const int limit = r < lo ? lo : hi;
            notUsable(QLatin1String(key), QString::number(limit));
            return limit;
        }
        return int(r);
    }

    // A password stored scrambled: the clear text, or empty (with a log line)
    // when the stored bytes cannot be unscrambled. The bytes are read as
    // they are, so a password reads whatever code page the computer that
    // saved it had; one saved by an earlier version on a Chinese or Korean
    // computer holds the Greek capitals Alpha, Beta and Gamma of that code
    // page where the others hold bytes 0xC0 to 0xC2.
    QString password(const char* key, bool trim) const
    {
        const QByteArray stored = ini_.GetBytes(kFtpSection, QLatin1String(key));
        QString clear = helpers::Encrypt(QString::fromLatin1(trim ? stored.trimmed() : stored), 1);
        if (clear.isEmpty() && !stored.isEmpty()) {
            QString greek = platform::fromCodePage(stored);
            if (trim)
                greek = greek.trimmed();
            greek.replace(QChar(0x0391), QChar(0xC0)).replace(QChar(0x0392), QChar(0xC1)).replace(QChar(0x0393), QChar(0xC2));
            clear = helpers::Encrypt(greek, 1);
        }
        if (clear.isEmpty() && !stored.isEmpty())
            notUsable(QLatin1String(key), QStringLiteral("an empty password"));
        return clear;
    }

    // A server as "host" or "host:port"; one that is not usable gives def.
    QString server(const QString& key, const QString& def) const
    {
        const QString v = get(key, def).trimmed();
        if (httpUrl(v, QStringLiteral("/")).isEmpty()) {
            notUsable(key, def);
            return def;
        }
        return v;
    }

private:
    const clsIniFile& ini_;
    const InternetLoadEnv& env_;
};

// "True" ticks, "False" unticks, any other text leaves the box as it was.
template <typename Set>
void twoTests(const QString& text, Set set)
{
    if (text == True)
        set(true);
    else if (text == False)
        set(false);
}

bool isPasscode(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,5}$"));
    return re.match(text).hasMatch();
}

void loadMailTimes(const clsIniFile& ini, const Loader& l, QStringList& list)
{
    const QString countText = l.get("numofentries");
    const std::optional<double> v = num::parse(countText.trimmed());
    double n = v ? num::roundHalfEven(*v) : 0;
    if (!v || n < 0 || n > kMostMailTimes) {
        n = std::clamp(v ? n : 0.0, 0.0, double(kMostMailTimes));
        l.notUsable(QStringLiteral("numofentries"), QString::number(int(n)));
    }
    list = ini.GetList(kFtpSection, QStringLiteral("MailList("), int(n));
    for (QString& entry : list)
        if (entry.startsWith(QLatin1String("*C")))
            entry = QStringLiteral("*CHANGE*");
    // The list keeps itself in text order, whatever order the file holds.
    std::sort(list.begin(), list.end());
}

}  // namespace

void writeFtpAfterChangeoverChange(const clsIniFile& ini, const InternetSettings& s,
                                   const UploadCredentials& copies)
{
    writeFtpKeys(ini, FtpWriter::ChangeoverRewrite, s, copies);
}

InternetLoadResult getFTP(const clsIniFile& ini, InternetSettings& live, InternetEnables& enables,
                          UploadCredentials& copies, const InternetLoadEnv& env)
{
    InternetLoadResult r;
    InternetRules rules(live, enables);
    rules.fullystarted = env.fullystarted;
    rules.aprsIntervalNotice = env.aprsIntervalNotice;
    FtpSettings& f = live.ftp;
    MailSettings& m = live.mail;
    WeatherNetSettings& w = live.weathernet;

    if (env.lanClient) {
        // A client takes no internet settings: fixed pickers, no FTP, no upload.
        r.stopTimerFTP = true;
        f.FTPHours = QStringLiteral("0");
        f.FTPMins = QStringLiteral("2");
        f.FTPact = false;
        rules.setChkWU(false);
        r.PassiveMode = false;
        rules.setNetworkInterval(10);
        return r;
    }

    const Loader l(ini, env);
    auto key = [&](const char* k) { return l.get(k); };

    twoTests(key("FTPen"), [&](bool on) { rules.setChkEnableFTP(on); });
    f.FTPServer = key("FTPServer");
    f.FTPRemDir = key("FTPRemDir");
    f.FTPRemoteFile = key("FTPRemoteFile");
    f.FTPUser = key("FTPUser");
    f.FTPPass = l.password("FTPPass", false);
    const int hours = l.picker("FTPHours", 0, 24);
    const int minutes = l.picker("FTPMins", 0, 59);
    const FtpInterval interval = ftpInterval(hours, minutes);
    f.FTPHours = QString::number(interval.hours);
    f.FTPMins = QString::number(interval.minutes);

    twoTests(key("EMailEn"), [&](bool on) { rules.setChkSendMail(on); });
    m.MailServer = key("MailServer");
    m.MailTo = key("MailTo");
    m.MailAttach = key("MailAttach");
    m.MailMyAddr = key("MailMyAddr");
    loadMailTimes(ini, l, m.MailList);
    live.dialup.Hangup = key("Hangup") == True;
    rules.setChkDial(key("Dial") == True);
    rules.setChkDoEmailToo(key("EMailToo") == True);
    m.MailTitle = key("MailTitle");
    f.FTPact = key("FTPact") == True;
    r.PassiveMode = !f.FTPact;
    m.Mailcc = key("Mailcc");
    m.MailBcc = key("MailBcc");

    rules.setChkWU(key("WUactive") == True);
    rules.setNetworkInterval(l.picker("WUmins", NetworkIntervalBar::Min, NetworkIntervalBar::Max));
    w.WUuser = key("WUuser");
    copies.wunderuser = w.WUuser;
    w.WUpass = l.password("WUpass", true);
    copies.wunderpass = w.WUpass;
    rules.setChkHW(key("HWactive") == True);
    w.HWuser = key("HWuser");
    copies.HWuser = w.HWuser;
    w.HWpass = l.password("HWpass", true);
    copies.HWpass = w.HWpass;
    twoTests(key("APRSactive"), [&](bool on) { rules.setChkAPRS(on); });
    w.APRSuser = key("APRSuser").trimmed();
    QString passcode = key("APRSpass").trimmed();
    if (!isPasscode(passcode)) {
        l.notUsable(QStringLiteral("APRSpass"), QStringLiteral("-1"));
        passcode = QStringLiteral("-1");
    }
    copies.APRSpass = passcode;
    putFtp(ini, QStringLiteral("APRSpass"), passcode);

    twoTests(key("LocalSave"), [&](bool on) { f.LocalSave = on; });
    if (!f.LocalSave && !f.FTPen)
        r.stopTimerFTP = true;
    f.LocalPath = l.get(QStringLiteral("LocalPath"), defaultLocalSaveFolder()).trimmed();
    twoTests(key("LogFTPResponses"), [&](bool on) { f.LogFTPResponses = on; });
    f.Additional_Files = key("Additional_Files").trimmed();
    f.UploadCount = QString::number(l.picker("UploadCount", 1, 1440));

    const WeatherNetSettings netDefaults;
    w.WUhost = l.server(QStringLiteral("WUhost"), netDefaults.WUhost);
    w.HWhost = l.server(QStringLiteral("HWhost"), netDefaults.HWhost);
    live.dialup.NetCheckHost = l.server(QStringLiteral("NetCheckHost"), DialUpSettings().NetCheckHost);

    if (env.cochanged && *env.cochanged) {
        // The mail times belong to the old changeover mode: cleared once.
        m.MailList.clear();
        rules.setChkSendMail(false);
        writeFtpAfterChangeoverChange(ini, live, copies);
        *env.cochanged = false;
        r.rewritten = true;
    }

    if (!live.dialup.Dial) {
        live.dialup.Hangup = false;
        enables.ChkHangup = false;
    } else {
        enables.ChkHangup = true;
    }
    return r;
}

}  // namespace netservices
